#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bot/Stage.h"

namespace Bot {

/// What a game is to be played like; drawn from the seed before the game starts.
struct GamePlan {
    int number = 1;  // counted from 1
    /// Answer yes when the game offers a second flavour.
    bool secondFlavour = false;
};

/// A stage's name, with the game's number after the first game.
std::string Named(const GamePlan& plan, const std::string& name);
/// An action that taps the node's centre.
std::function<void(const Sight&, Hands&)> TapOn(std::string path);

// The frame around every page (FrameStages.cpp): the game's start, the recipe book, home.
void AddGameStartStages(std::vector<Stage>& stages, const GamePlan& plan);
void AddBookStages(std::vector<Stage>& stages, const GamePlan& plan);
/// Home starts a fresh game: the stage ends when the new one shows.
void AddHomeStages(std::vector<Stage>& stages, const GamePlan& plan);

// The mixing page (MixingStages.cpp): pour, stir, choose, mix, perhaps a second flavour, then on to
// the freezer.
void AddMixingStages(std::vector<Stage>& stages, const GamePlan& plan);

/// Every stage the bot knows, for games in a row, each restarted through the home button.
std::vector<Stage> PlayThrough(int games);

}  // namespace Bot
