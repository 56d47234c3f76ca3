#pragma once

#include <functional>
#include <string>

#include "core/VTaskQueue.h"

namespace Velto {

class VEngine;

/// Scene changes expressed as task batches for a queue (the scene loader shows its cover meanwhile).
/// A namespace rather than a class so that the audio library can add its shortcuts to it.
namespace VCoreExt {
void LoadScene(Tasks::VTaskQueue& taskLoader, const std::string& sceneName,
               std::function<void()> act = nullptr);
void LoadPrevScene(Tasks::VTaskQueue& taskLoader, const VEngine& engine, std::function<void()> act = nullptr);
void RestartScene(Tasks::VTaskQueue& taskLoader, std::function<void()> act = nullptr);
}  // namespace VCoreExt

}  // namespace Velto
