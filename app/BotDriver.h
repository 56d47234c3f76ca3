#pragma once

#include <filesystem>
#include <optional>

#include "CommandLine.h"
#include "bot/Player.h"
#include "platform/App.h"
#include "platform/render/Renderer.h"

/// The play-through bot: it plays through the same input queue, and the run keeps the pictures it
/// asks for once the frame has been drawn.
struct BotDriver {
    std::optional<Bot::Player> player;
    std::filesystem::path dir;
    bool saidNoPictures = false;
    bool pictureFailed = false;

    /// Starts the bot when --autoplay asked for it.
    void Attach(const CommandLine& cl, Platform::App& app);

    void BeforeFrame();

    /// Keeps the picture the bot asked for in this frame, drawn by renderer.
    void AfterFrame(Platform::IRenderer& renderer);

    bool Over() const;

    /// The run's exit code as far as the bot goes, with what happened printed.
    int Finish(long frames) const;
};
