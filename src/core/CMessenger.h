#pragma once

#include <algorithm>
#include <vector>

#include "core/IObserver.h"

namespace Velto {

/// Typed broadcast to a set of observers owned elsewhere, in the order they were added.
class CMessenger final {
  public:
    void AddObserver(IObserver<>* observer) {
        if (observer == nullptr || Contains(observer)) return;
        _observers.push_back(observer);
    }

    bool RemoveObserver(IObserver<>* observer) {
        auto it = std::find(_observers.begin(), _observers.end(), observer);
        if (it == _observers.end()) return false;
        _observers.erase(it);
        return true;
    }

    void Clear() { _observers.clear(); }

    /// Observers that do not take T are skipped. An observer may add or remove observers (itself
    /// included) while receiving: the broadcast goes to those present when it began and still
    /// present when their turn comes, so a removed observer is never called after its removal.
    template <class T>
    void BroadcastMessage(const T& msg) {
        const std::vector<IObserver<>*> snapshot = _observers;
        for (IObserver<>* o : snapshot) {
            if (!Contains(o)) continue;
            if (auto* receiver = dynamic_cast<IObserver<T>*>(o)) receiver->ReceiveMessage(msg);
        }
    }

    std::size_t Count() const { return _observers.size(); }

  private:
    bool Contains(IObserver<>* o) const {
        return std::find(_observers.begin(), _observers.end(), o) != _observers.end();
    }

    std::vector<IObserver<>*> _observers;
};

}  // namespace Velto
