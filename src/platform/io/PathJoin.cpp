#include "platform/io/PathJoin.h"

namespace Platform {

std::string JoinPath(std::initializer_list<std::string_view> parts) {
    std::string path;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        if (!path.empty()) {
            // The separators either side of the seam become one.
            while (path.ends_with("//")) path.pop_back();
            while (part.starts_with('/')) part.remove_prefix(1);
            if (path.back() != '/') path += '/';
        }
        path.append(part);
    }
    return path;
}

}  // namespace Platform
