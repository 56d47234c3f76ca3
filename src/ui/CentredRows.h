#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "platform/base/Math.h"
#include "platform/scene/Node.h"

namespace Tiko {

/// The layout of a page of strip items: rows of at most maxColumnCount (all in one row when it is 0 or
/// less), each row centred on the page's origin and the rows centred around it, the first on top. All
/// items are taken to be the size of the first, which sizeOf reports.
struct CentredRows {
    /// One row at height y: item k at x0 + k * (w + spacing), with the row centred on x = 0.
    template <class Item, class SizeOf>
    static void AlignRow(std::span<Item* const> items, float y, float spacing, Platform::Vec2 offset,
                         SizeOf sizeOf) {
        if (items.empty()) return;
        const float w = sizeOf(*items.front()).x;
        const float m = static_cast<float>(items.size());
        const float x0 = w / 2 - (m * w + (m - 1) * spacing) / 2;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const float x = x0 + static_cast<float>(k) * (w + spacing) + offset.x;
            items[k]->GetNode().SetLocalPosition({x, y + offset.y, 0});
        }
    }

    template <class Item, class SizeOf, class Align>
    static void LayOut(std::span<Item* const> all, int maxColumnCount, float spacing, SizeOf sizeOf,
                       Align alignRow) {
        if (all.empty()) return;
        if (maxColumnCount <= 0) {
            alignRow(all, 0.0f);
            return;
        }
        const std::size_t columns = static_cast<std::size_t>(maxColumnCount);
        const std::size_t rows = (all.size() + columns - 1) / columns;
        const float rowStep = sizeOf(*all.front()).y + spacing;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t first = r * columns;
            const std::size_t count = std::min(columns, all.size() - first);
            const float y = static_cast<float>(rows - 1) * rowStep / 2 - static_cast<float>(r) * rowStep;
            alignRow(all.subspan(first, count), y);
        }
    }
};

}  // namespace Tiko
