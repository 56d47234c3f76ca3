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
    /// Play on past the verdict to the decorate page; otherwise leave through home once the verdict
    /// has shown (the decorate page offers home only after eating, which the bot does not play yet).
    bool toDecorating = true;

    enum class Mode { Make, Decorate };
    Mode mode = Mode::Make;
    /// Starts at the menu; false when the game before ended in restart, which plays the same mode.
    bool fromMenu = true;
    /// Open the recipe book from the menu, and page through it, before choosing.
    bool bookAtMenu = false;
    int scoops = 1;  // one to three
    /// Shake sprinkles on until there is no more room, instead of ending with Next.
    bool sprinklesToTheLimit = false;
    /// Leave the eaten ice cream through restart rather than home.
    bool restart = false;
    /// Drawn from the seed for the cone, flavours and toppings.
    unsigned picks = 0;
};

/// A stage's name, with the game's number after the first game.
std::string Named(const GamePlan& plan, const std::string& name);
/// An action that taps the node anywhere on what it shows, at a spot drawn from the seed.
std::function<void(const Sight&, Hands&)> TapOn(std::string path);

// The frame around every page (FrameStages.cpp): the menu's make entry, the game's start, the
// recipe book, home.
void AddMenuStages(std::vector<Stage>& stages, const GamePlan& plan);
void AddGameStartStages(std::vector<Stage>& stages, const GamePlan& plan);
void AddBookStages(std::vector<Stage>& stages, const GamePlan& plan);
/// Home leads back to the menu: the stage ends when it shows.
void AddHomeStages(std::vector<Stage>& stages, const GamePlan& plan);

// The mixing page (MixingStages.cpp): pour, stir, choose, mix, perhaps a second flavour, then on to
// the freezer.
void AddMixingStages(std::vector<Stage>& stages, const GamePlan& plan);

// The freezing page (FreezingStages.cpp): the switch, the verdict, then OK when there is one and on
// to decorating, or home.
void AddFreezingStages(std::vector<Stage>& stages, const GamePlan& plan);

// The menu (MenuStages.cpp): how the games of a run are played, what the menu shows, the book from
// it, and the make or decorate entry.
std::vector<GamePlan> PlanGames(int games);
void AddMenuChoiceStages(std::vector<Stage>& stages, const GamePlan& plan);
/// The gallery from the menu: opened, its newest picture looked at large when there is one, closed.
void AddGalleryStages(std::vector<Stage>& stages, const GamePlan& plan);

// The decorate page (DecorateStages.cpp): cone, scoops, syrup and sprinkles, eating, then restart or
// home.
void AddDecorateStages(std::vector<Stage>& stages, const GamePlan& plan);

/// The panels a child may leave open over the game (the parental gate, the settings and their privacy
/// page, the help, the recipe book), topmost first, each closed through its own button.
std::vector<Overlay> GameOverlays();
/// Every stage the bot knows, for games in a row, from the menu or through restart, with the panels it
/// closes on the way.
Script PlayThrough(int games);

// The kitchen (KitchenStages.cpp): both foods chopped, the dish grated full, the dough rolled and
// carried off, the pan filled on a lit stove, then Next back to the board.
void AddKitchenStages(std::vector<Stage>& stages);
/// What a run started in this scene plays: the kitchen's own stages, or the game's.
Script PlayThroughFrom(const std::string& scene, int games);

}  // namespace Bot
