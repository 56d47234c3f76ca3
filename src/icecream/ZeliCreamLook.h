#pragma once

#include <string>
#include <string_view>

namespace Tiko::IceCream {

/// How a cream id looks as a scoop or a tub. A recipe id is its own picture; a mix that is no recipe
/// ("watermelon+coconut") is the first flavour's picture with a swirl of the second over it, as the
/// bowl showed it while mixing.
struct ZeliCreamLook {
    static constexpr char kJoin = '+';

    std::string base;
    /// The flavour of the swirl; empty for one picture.
    std::string swirl;

    static ZeliCreamLook Of(std::string_view id) {
        const auto cut = id.find(kJoin);
        if (cut == std::string_view::npos) return {std::string(id), {}};
        const std::string_view rest = id.substr(cut + 1);
        return {std::string(id.substr(0, cut)), std::string(rest.substr(0, rest.find(kJoin)))};
    }
};

}  // namespace Tiko::IceCream
