#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/CapacityData.h"
#include "core/ISystem.h"
#include "core/Timer.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"

namespace Velto::Tasks {

/// Runs a batch of tasks one after another, each after its start and end delays, and publishes how
/// many of the batch are done. Lives as long as the engine, so a task may load the next scene while
/// the batch goes on.
class VTaskQueue : public Platform::Component, public ISystem {
  public:
    class Task {
      public:
        explicit Task(std::function<void()> c, float startDelay = 0, float endDelay = 0)
            : _callback(std::move(c)), _startDelay(startDelay), _endDelay(endDelay) {}
        float StartDelay() const { return _startDelay; }
        float EndDelay() const { return _endDelay; }
        const std::function<void()>& Callback() const { return _callback; }

      private:
        std::function<void()> _callback;
        float _startDelay;
        float _endDelay;
    };

    /// The delay timer of the front task: first its start delay, then its end delay.
    class TaskTimer {
      public:
        TaskTimer(float start, float end) : _endDelay(end), _timer(Chrono::Timer(start)) {}
        /// True while the task must keep waiting.
        bool Update(float dt);

      private:
        float _endDelay;
        std::optional<Chrono::Timer> _timer;
        bool _isEnd = false;
    };

    /// Starts a batch; each kind of queue presents it its own way and then calls AddTasks.
    virtual void Load(std::vector<Task> tasks) = 0;
    /// Queues a batch; ignored when empty or while another batch is still queued.
    void AddTasks(std::vector<Task> tasks);

    bool IsBusy() const { return _isBusy; }
    /// Tasks done out of the current batch; empty before the first batch.
    VObservable<std::optional<CapacityData>> Progress;

    void InitSystem() override {}
    void StartSystem(VEngine&) override {}
    void UpdateSystem(float dt) override;

  protected:
    bool _isBusy = false;

  private:
    std::deque<Task> _tasks;
    std::optional<TaskTimer> _timer;
};

}  // namespace Velto::Tasks
