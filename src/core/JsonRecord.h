#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Velto::Serialization {

/// Parsed documents keep their members in file order.
using Json = nlohmann::ordered_json;

/// One serialized member of a record: its name in the file and the data member it maps to.
template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};
template <class C, class M>
Field(const char*, M C::*) -> Field<C, M>;

/// A record describes its saved members, in file order, with one static list:
///
///     struct Foo {
///         std::string id;
///         bool isNew = false;
///         static constexpr auto Fields() {
///             return std::tuple{Field{"id", &Foo::id}, Field{"isNew", &Foo::isNew}};
///         }
///     };
///
/// Member types: bool, integers, floating point, enum class (written as its number), std::string,
/// std::vector of any of these, and nested records.
template <class T>
concept Record = requires {
    T::Fields();
};

/// Members of a file that its record does not know: written by a newer version of the game, or
/// misspelled by hand. A record that has a public member `UnknownMembers unknownMembers;` keeps them,
/// in file order, and writes them back unchanged after its own members, so a save never drops what it
/// did not understand. Records without one ignore such members.
struct UnknownMembers {
    std::vector<std::pair<std::string, Json>> members;

    bool empty() const { return members.empty(); }
    bool operator==(const UnknownMembers&) const = default;
};

template <class T>
concept KeepsUnknownMembers = requires(T& record) {
    { record.unknownMembers } -> std::same_as<UnknownMembers&>;
};

/// What a read had to leave out: members whose JSON type did not fit (they keep their defaults) and list
/// elements that did not fit (they are skipped). Missing and unknown members are not counted.
struct ReadReport {
    int mismatches = 0;
    bool IsClean() const { return mismatches == 0; }
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
bool IsFieldName(std::string_view name) {
    return std::apply([&](const auto&... field) { return ((name == field.name) || ...); }, T::Fields());
}
}  // namespace detail

/// A record as a JSON tree (members in declaration order), for embedding it in another document.
/// Save files are written with ToText, which builds no tree.
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson<E>(element));
        return array;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) { (object.emplace(field.name, ToJson(value.*(field.member))), ...); },
            T::Fields());
        if constexpr (KeepsUnknownMembers<T>) {
            // Names are unique already: appending skips the ordered object's linear lookup.
            auto& members = object.template get_ref<Json::object_t&>();
            for (const auto& [name, member] : value.unknownMembers.members)
                if (!detail::IsFieldName<T>(name)) members.Container::emplace_back(name, member);
        }
        return object;
    } else {
        static_assert(detail::kUnsupported<T>, "this member type cannot be saved");
    }
}

/// Length of the valid UTF-8 sequence starting at `at` (a byte >= 0x80), or 0 when it is not one
/// (overlong forms, surrogates and code points above U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
/// Appends JSON text for a string: control characters escaped, UTF-8 kept as it is, and any byte that is
/// not valid UTF-8 replaced by U+FFFD, so what is written always parses.
void WriteJsonString(std::string& out, std::string_view text);
/// Shortest text that reads back as exactly the same value; null for NaN and infinities.
void WriteJsonNumber(std::string& out, double value);
void WriteJsonNumber(std::string& out, float value);
void WriteJsonNumber(std::string& out, std::int64_t value);
void WriteJsonNumber(std::string& out, std::uint64_t value);
/// Appends any JSON value (members and elements in their order), compact or indented like a record.
void WriteJsonValue(std::string& out, const Json& value, int indent = 0, int level = 0);

namespace detail {
inline void NewLine(std::string& out, int indent, int level) {
    if (indent <= 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}
}  // namespace detail

/// Appends the JSON text of `value`: compact when `indent` is 0, else `indent` spaces per level.
template <class T>
void WriteJson(std::string& out, const T& value, int indent = 0, int level = 0) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteJson(out, static_cast<std::underlying_type_t<T>>(value), indent, level);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteJsonNumber(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        WriteJsonNumber(out, static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        WriteJsonNumber(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteJsonString(out, value);
    } else if constexpr (std::is_same_v<T, Json>) {
        WriteJsonValue(out, value, indent, level);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            detail::NewLine(out, indent, level + 1);
            WriteJson<E>(out, element, indent, level + 1);
        }
        if (!first) detail::NewLine(out, indent, level);
        out += ']';
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        auto writeOne = [&](const auto& field) {
            if (!first) out += ',';
            first = false;
            detail::NewLine(out, indent, level + 1);
            WriteJsonString(out, field.name);
            out += indent > 0 ? ": " : ":";
            WriteJson(out, value.*(field.member), indent, level + 1);
        };
        std::apply([&](const auto&... field) { (writeOne(field), ...); }, T::Fields());
        if constexpr (KeepsUnknownMembers<T>) {
            for (const auto& [name, member] : value.unknownMembers.members) {
                if (detail::IsFieldName<T>(name)) continue;  // the record's own value wins
                if (!first) out += ',';
                first = false;
                detail::NewLine(out, indent, level + 1);
                WriteJsonString(out, name);
                out += indent > 0 ? ": " : ":";
                WriteJsonValue(out, member, indent, level + 1);
            }
        }
        if (!first) detail::NewLine(out, indent, level);
        out += '}';
    } else {
        static_assert(detail::kUnsupported<T>, "this member type cannot be saved");
    }
}

/// The save-file text of a record: one compact line, or indented by four spaces.
template <Record T>
std::string ToText(const T& record, bool isPrettyPrint = false) {
    std::string text;
    WriteJson(text, record, isPrettyPrint ? 4 : 0);
    return text;
}

/// Reads `json` into `out`. Returns false, leaving `out` untouched, when the JSON type does not fit T.
/// Inside records and lists, what does not fit is left out and counted in `report`.
template <class T>
bool FromJson(const Json& json, T& out, ReadReport& report) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(!std::is_convertible_v<T, std::underlying_type_t<T>>, "use an enum class");
        std::underlying_type_t<T> number{};
        if (!FromJson(json, number, report)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) return false;
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
        } else {
            const auto v = json.get<std::int64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        const auto v = json.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!json.is_array()) return false;
        T list;
        list.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            if (FromJson(element, item, report)) {
                list.push_back(std::move(item));
            } else {
                ++report.mismatches;
            }
        }
        out = std::move(list);
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) return false;
        std::apply(
            [&](const auto&... field) {
                auto readOne = [&](const auto& f) {
                    const auto it = json.find(f.name);
                    if (it != json.end() && !FromJson(*it, out.*(f.member), report)) ++report.mismatches;
                };
                (readOne(field), ...);
            },
            T::Fields());
        if constexpr (KeepsUnknownMembers<T>) {
            UnknownMembers unknown;
            for (const auto& [name, member] : json.template get_ref<const Json::object_t&>())
                if (!detail::IsFieldName<T>(name)) unknown.members.emplace_back(name, member);
            out.unknownMembers = std::move(unknown);
        }
        return true;
    } else {
        static_assert(detail::kUnsupported<T>, "this member type cannot be loaded");
    }
}

}  // namespace Velto::Serialization
