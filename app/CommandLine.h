#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the player (or a test, or the play-through bot) asked for on the command line.
struct CommandLine {
    std::string dataDir;  // empty: the platform's own persistent directory
    bool headless = false;
    long frames = -1;      // run this many frames then exit; -1: until the window closes
    float dt = 0;          // fixed frame time; 0: real time
    bool unpaced = false;  // a window's frames as fast as they are drawn, on the frames' own time
    int width = 1136;
    int height = 640;
    bool sizeGiven = false;
    float dpi = 0;
    std::string device;  // "phone" or "tablet" presets
    std::string screenshot;
    std::string assetDir;
    std::string scene;                  // empty: the first scene
    std::string mode;                   // "make" or "decorate"; empty: the game's default
    std::optional<std::uint32_t> seed;  // none: a fresh random sequence every run
    std::string record;                 // write every pointer event the game receives here
    std::string replay;                 // feed these pointer events back at their frames
    bool autoplay = false;              // the play-through bot plays the game
    int games = 1;                      // games the bot plays in a row
    std::string screenshotDir;          // the bot keeps a picture of each stage here
    std::string verdicts;               // write each new recipe the verdict announces here
    long monkey = 0;                    // random pointer events on every scene and page; 0: none
    bool memoryReport = false;          // at exit, print peak resident memory and what held it
    bool help = false;
};

/// Parses argv; on error returns nullopt and writes the message into error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();
