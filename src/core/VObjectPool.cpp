/*
 * Moves objects between idle queues, one per id, and a single active list, holding plain pointers
 * throughout. Add initialises an object and queues it, Get takes the front of a queue and
 * activates it, and Release sends it to the back. A drained queue stays in the map, which is how
 * Get tells a known id from an unknown one.
 */
#include "core/VObjectPool.h"

#include <algorithm>

#include "core/StringExt.h"

namespace Velto::Generic {

void VObjectPool::Add(IPoolObject& obj) {
    obj.InitPoolObject(*this);
    _poolObjects[obj.ObjId()].push_back(&obj);
}

IPoolObject* VObjectPool::Get(const std::string& id) {
    auto it = _poolObjects.find(id);
    // An id that was never added ends here without OnPoolEmpty being asked.
    if (it == _poolObjects.end()) return nullptr;
    if (it->second.empty()) {
        if (!OnPoolEmpty || !OnPoolEmpty(id)) return nullptr;
        // Looked up again because OnPoolEmpty may add objects, and inserting a new id can rehash
        // the map and invalidate the iterator.
        it = _poolObjects.find(id);
        if (it == _poolObjects.end() || it->second.empty()) return nullptr;
    }
    IPoolObject* obj = it->second.front();
    it->second.pop_front();
    obj->OnActivated();
    _activeObjects.push_back(obj);
    return obj;
}

void VObjectPool::Release(IPoolObject& obj) {
    const auto active = std::find(_activeObjects.begin(), _activeObjects.end(), &obj);
    if (active == _activeObjects.end()) return;
    auto queue = _poolObjects.find(obj.ObjId());
    if (queue == _poolObjects.end()) return;
    // Leaving the active list first means a hook that releases the same object again does nothing.
    _activeObjects.erase(active);
    obj.OnReleased();
    OnReleased(obj);
    // Queued only after both hooks, so a Get made inside them cannot hand this object out yet. The
    // fresh lookup stays valid even if a hook added ids.
    _poolObjects[obj.ObjId()].push_back(&obj);
}

bool VObjectPool::TryRelease(const std::string& id) {
    for (IPoolObject* obj : _activeObjects)
        if (StringExt::CompareStandard(obj->ObjId(), id)) {
            // Release erases from the list being walked, so the loop must be left right after it.
            Release(*obj);
            return true;
        }
    return false;
}

std::size_t VObjectPool::IdleCount(const std::string& id) const {
    const auto it = _poolObjects.find(id);
    return it == _poolObjects.end() ? 0 : it->second.size();
}

}  // namespace Velto::Generic
