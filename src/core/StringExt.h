#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto {

/// String helpers. Where a string may be missing (as opposed to empty) it is a std::optional; plain
/// strings, literals and views are accepted everywhere.
struct StringExt {
    using MaybeText = std::optional<std::string_view>;

    /// Missing or empty.
    static bool IsEmpty(const MaybeText& s) { return !s || s->empty(); }

    /// Ids written by hand in scene data differ in case and stray spaces: trimmed of surrounding
    /// white space and lower-cased. Missing and empty strings come back unchanged.
    template <class S>
    requires std::convertible_to<const S&, std::string_view>
    static std::string Standardize(const S& s) { return StandardizeText(std::string_view(s)); }
    static std::optional<std::string> Standardize(const MaybeText& s) {
        if (!s) return std::nullopt;
        return StandardizeText(*s);
    }

    /// Standardized equality; a missing string equals only a missing string.
    static bool CompareStandard(const MaybeText& a, const MaybeText& b) {
        if (!a || !b) return !a && !b;
        return EqualsStandard(*a, *b);
    }

    /// The part after the last separator, or the whole string when there is none.
    static std::string LastSplit(std::string_view s, std::string_view separator);
    static std::string LastSplit(std::string_view s, char separator) {
        return LastSplit(s, std::string_view(&separator, 1));
    }

    /// The strings with separator between them.
    static std::string Flatten(const std::vector<std::string>& strings, std::string_view separator);

  private:
    static std::string StandardizeText(std::string_view s);
    // Pools compare ids on every release: no copies made.
    static bool EqualsStandard(std::string_view a, std::string_view b);
};

}  // namespace Velto
