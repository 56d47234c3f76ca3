#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"

namespace Velto::Generic {

/// Assets by path, each loaded once per owner. A miss is not remembered, so an asset that appears
/// later (or a path fixed in the data) is found on the next call.
template <class T>
class VResourcesCache {
  public:
    using Loader = std::function<std::shared_ptr<const T>(std::string_view path)>;

    /// Loads through the platform's resource loader (sprites and text assets).
    VResourcesCache() requires(std::is_same_v<T, Platform::Sprite> || std::is_same_v<T, Platform::TextAsset>)
        : _loader(DefaultLoader()) {}
    /// Loads through loader, for assets the platform does not load by path itself.
    explicit VResourcesCache(Loader loader) : _loader(std::move(loader)) {}

    std::shared_ptr<const T> Load(const std::string& path) {
        if (auto it = _resources.find(path); it != _resources.end()) return it->second;
        std::shared_ptr<const T> asset = _loader ? _loader(path) : nullptr;
        if (asset) _resources.emplace(path, asset);
        return asset;
    }

    /// Load of the parts joined by Platform::JoinPath.
    template <class... P>
    std::shared_ptr<const T> CombinePathAndLoad(const P&... parts) {
        return Load(Platform::JoinPath({std::string_view(parts)...}));
    }

    std::size_t Count() const { return _resources.size(); }

  private:
    static Loader DefaultLoader() {
        if constexpr (std::is_same_v<T, Platform::Sprite>) {
            return [](std::string_view path) { return Platform::Resources::LoadSprite(path); };
        } else if constexpr (std::is_same_v<T, Platform::TextAsset>) {
            return [](std::string_view path) { return Platform::Resources::LoadText(path); };
        } else {
            return {};
        }
    }

    std::unordered_map<std::string, std::shared_ptr<const T>> _resources;
    Loader _loader;
};

}  // namespace Velto::Generic
