#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

/// The parts joined with '/': a separator is added only where neither side has one (the separators
/// either side of a seam become one), and empty parts are skipped, so a missing prefix leaves the bare
/// name. Used for asset paths and addresses alike.
std::string JoinPath(std::initializer_list<std::string_view> parts);

}  // namespace Platform
