#pragma once

#include <optional>
#include <string_view>

#include "core/JsonRecord.h"

namespace Velto::Serialization {

/// Reads what is whole of a damaged JSON document, for a save file that no longer parses: a byte that
/// is not UTF-8 in one recipe id, or one number too large for any float, must not cost every other
/// discovery.
///
/// The entries of a document are the elements of its arrays and the members of its root object. An
/// entry holding a damaged value (a string that is not UTF-8 or holds raw control characters or lone
/// surrogates, a number beyond the largest double) is left out whole, and reading goes on after it.
/// Where the text stops making sense at all (cut short, a stray character), reading stops there: the
/// entries finished before are kept, the one under way is left out. Objects other than the root are
/// kept only when every member of theirs is whole, since a record missing a member would read as
/// another one. A member named twice keeps its last value, as the strict reader does.
///
/// None when the text does not start as an object or nothing of it is whole. Never throws; nests no
/// deeper than `maxDepth`.
std::optional<Json> SalvageJsonObject(std::string_view text, int maxDepth) noexcept;

}  // namespace Velto::Serialization
