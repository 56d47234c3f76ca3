/*
 * Runs the play-through bot alongside the frame loop and turns its result into an exit code.
 * Everything hangs on the optional player: without one, the frame calls do nothing, Over stays
 * false and Finish returns 0. Attach comes first, then BeforeFrame ahead of each step and
 * AfterFrame once the picture is drawn, until Over tells the loop to stop.
 */
#include "BotDriver.h"

#include <cstdio>

#include "Screenshots.h"
#include "bot/Stages.h"

void BotDriver::Attach(const CommandLine& cl, Platform::App& app) {
    if (!cl.autoplay) return;
    dir = cl.screenshotDir;
    player.emplace(app, Bot::PlayThroughFrom(cl.scene, cl.games));
}

void BotDriver::BeforeFrame() {
    if (player) player->BeforeFrame();
}

void BotDriver::AfterFrame(Platform::IRenderer& renderer) {
    if (!player) return;
    const auto shot = player->TakeShot();
    if (!shot || dir.empty()) return;
    switch (SavePicture(renderer, dir / *shot)) {
        case PictureSaved::Yes:
            return;
        case PictureSaved::CannotWrite:
            std::fprintf(stderr, "icecream: --screenshot-dir: cannot write %s\n",
                         (dir / *shot).string().c_str());
            // A lost picture does not stop the play; the flag is kept so that Finish returns 1
            // even after a full play-through.
            pictureFailed = true;
            return;
        case PictureSaved::NothingDrawn:
            break;
    }
    // Said once per run, since each later shot would end here too.
    if (!saidNoPictures)
        std::fprintf(stderr,
                     "icecream: --screenshot-dir: this build draws nothing, so the bot keeps no pictures\n");
    saidNoPictures = true;
}

bool BotDriver::Over() const {
    return player && (player->Finished() || player->Failed());
}

int BotDriver::Finish(long frames) const {
    if (!player) return 0;
    if (player->Failed()) {
        std::fprintf(stderr, "icecream: --autoplay: %s\n", player->Failure().c_str());
        return 1;
    }
    // Being cut short, for example by --frames, is not a failure.
    if (!player->Finished()) {
        std::printf("icecream: --autoplay: stopped after %ld frames, during stage '%s'\n", frames,
                    player->CurrentStage().c_str());
        return 0;
    }
    if (dir.empty())
        std::printf("icecream: --autoplay: played to the end in %ld frames\n", frames);
    else
        std::printf("icecream: --autoplay: played to the end in %ld frames (%d pictures in %s)\n", frames,
                    player->ShotCount(), dir.string().c_str());
    return pictureFailed ? 1 : 0;
}
