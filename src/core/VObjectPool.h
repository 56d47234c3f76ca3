#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Event.h"
#include "core/FifoQueue.h"

namespace Velto::Generic {

class VObjectPool;

/// Something a VObjectPool hands out and takes back. The pool never owns it.
class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    /// The pool key of the object.
    virtual std::string ObjId() const = 0;
    virtual void InitPoolObject(VObjectPool& pool) = 0;
    virtual void OnActivated() = 0;
    virtual void OnReleased() = 0;
};

/// Reusable objects by id. Each object is either idle (queued under its id, oldest first) or active
/// (handed out); objects come back first released, first reused. Nothing is created or destroyed
/// here: OnPoolEmpty is how a pool grows.
class VObjectPool {
  public:
    /// Asked when an id's queue has run dry; answers true after adding at least one object of that id.
    std::function<bool(const std::string& id)> OnPoolEmpty;
    /// Raised for every released object.
    Event<IPoolObject&> OnReleased;

    const std::vector<IPoolObject*>& ActiveObjects() const { return _activeObjects; }

    void Add(IPoolObject& obj);
    /// The oldest idle object of id, now active; nullptr for an id never added, or when the queue is
    /// empty and OnPoolEmpty is unset, says no, or says yes without adding one.
    IPoolObject* Get(const std::string& id);
    /// Puts an active object back in its queue. Objects that are not active in this pool are left
    /// alone: queueing one twice would hand it out to two users at once.
    void Release(IPoolObject& obj);
    /// Releases the earliest handed-out object whose id matches by the standard comparison.
    bool TryRelease(const std::string& id);

    /// Idle objects of id (0 for an unknown id).
    std::size_t IdleCount(const std::string& id) const;

  private:
    std::unordered_map<std::string, FifoQueue<IPoolObject*>> _poolObjects;
    std::vector<IPoolObject*> _activeObjects;
};

}  // namespace Velto::Generic
