#pragma once

#include <filesystem>

#include "CommandLine.h"
#include "platform/render/Renderer.h"

enum class PictureSaved { Yes, CannotWrite, NothingDrawn };

/// Writes the frame the renderer drew last into file as a PNG; NothingDrawn when the renderer draws
/// no pixels (a build without the SDL backend, or a page that shows its own).
PictureSaved SavePicture(Platform::IRenderer& renderer, const std::filesystem::path& file);

/// --screenshot: the last frame, when one was asked for; false, with the reason printed, when it
/// could not be kept.
bool SaveScreenshot(const CommandLine& cl, Platform::IRenderer& renderer);
