#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTemplate.h"

namespace Tiko {

/// Copies of one template under one parent, reused: Release puts an item to use, Retain takes every
/// item in use back.
template <class TComponent>
class TikoCacheGO {
  public:
    using Each = std::function<void(TComponent&)>;

    TikoCacheGO(Platform::NodeTemplate tmpl, Platform::Node& parent)
        : _template(std::move(tmpl)), _parent(&parent) {}

    /// Raised for every new copy.
    Velto::Event<TComponent&> OnCreate;
    std::vector<TComponent*> ActiveItems;

    /// Makes count copies ready for use, so that later ones cost no node building.
    void Reserve(int count, const Each& eachItem = {}) {
        for (int i = 0; i < count; ++i)
            if (TComponent* item = CreateCopy(eachItem)) _poolItems.push_back(item);
    }

    /// The oldest idle item, or else a new copy; nullptr when the template has no TComponent.
    TComponent* GetOrCreate() {
        if (_poolItems.empty()) Reserve(1);
        if (_poolItems.empty()) return nullptr;
        TComponent* item = _poolItems.front();
        _poolItems.pop_front();
        return item;
    }

    /// Puts an item to use and hands it to theItem.
    TComponent* Release(const Each& theItem = {}) {
        TComponent* item = GetOrCreate();
        if (!item) return nullptr;
        ActiveItems.push_back(item);
        if (theItem) theItem(*item);
        return item;
    }

    /// Takes every item in use back, in the order they were put to use.
    void Retain(const Each& eachItem = {}) {
        // Taken out first: eachItem may put items to use again while this runs.
        std::vector<TComponent*> items = std::move(ActiveItems);
        ActiveItems.clear();
        for (TComponent* item : items) {
            if (eachItem) eachItem(*item);
            _poolItems.push_back(item);
        }
    }

    std::size_t IdleCount() const { return _poolItems.size(); }

  private:
    TComponent* CreateCopy(const Each& eachItem) {
        Platform::Node& node = _template.Instantiate(*_parent);
        TComponent* item = node.GetComponent<TComponent>();
        if (!item) {
            // A copy nobody can reach would only clutter the scene.
            Platform::Node::Destroy(&node);
            return nullptr;
        }
        OnCreate(*item);
        if (eachItem) eachItem(*item);
        return item;
    }

    std::deque<TComponent*> _poolItems;
    Platform::NodeTemplate _template;
    Platform::Node* _parent;
};

}  // namespace Tiko
