#pragma once

#include <compare>

namespace Platform {

/// Where a piece of the world pass lies in drawing order, lowest drawn first. The renderer draws by it
/// and the event system hits by it, highest first, so a finger always touches what is drawn on top.
///
/// A piece under a sorting group sorts at the group's order and tree position, and then by its own
/// order within the group; a piece outside every group sorts at its own order and tree position.
struct SortKey {
    int order = 0;       // the group's sorting order, else the piece's own
    int groupSeq = 0;    // tree position of what sorts: the group's node, else the piece itself
    int innerOrder = 0;  // the piece's own order within its group (0 outside groups)
    int seq = 0;         // the piece's own tree position

    auto operator<=>(const SortKey&) const = default;
};

}  // namespace Platform
