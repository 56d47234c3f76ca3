#include "core/VTaskQueue.h"

namespace Velto::Tasks {

bool VTaskQueue::TaskTimer::Update(float dt) {
    if (!_timer) return false;
    if (_timer->UpdateTimer(dt)) return true;
    if (_isEnd) {
        _timer.reset();
        return false;
    }
    _isEnd = true;
    _timer = Chrono::Timer(_endDelay);
    return true;
}

void VTaskQueue::AddTasks(std::vector<Task> tasks) {
    if (tasks.empty() || !_tasks.empty()) return;
    for (auto& t : tasks) _tasks.push_back(std::move(t));
    Progress.Next(CapacityData(static_cast<int>(_tasks.size())));
    _isBusy = true;
}

void VTaskQueue::UpdateSystem(float dt) {
    if (_tasks.empty()) return;
    const Task& front = _tasks.front();
    if (!_timer) {
        // The frame that meets a task only sets up its timer; its dt is not counted.
        _timer.emplace(front.StartDelay(), front.EndDelay());
        return;
    }
    if (_timer->Update(dt)) return;
    // The task stays at the front while its callback runs, so a batch queued from inside it is
    // ignored like any batch given while busy.
    auto callback = front.Callback();
    if (callback) callback();
    _timer.reset();
    _tasks.pop_front();
    auto progress = Progress.Value();
    if (progress) progress->Add();
    Progress.Next(progress);
    if (_tasks.empty()) _isBusy = false;
}

}  // namespace Velto::Tasks
