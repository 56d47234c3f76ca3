/*
 * Turns strings, numbers and whole Json trees into JSON text by appending to a string the caller
 * owns. A tree is walked recursively, with names and strings going through the string writer and
 * numbers through the overload for their stored type. The record templates in the header end in
 * these same writers, so a record and a tree kept among its unknown members come out in one style.
 * Nothing is remembered between calls, and text already in the buffer is left as it was.
 */
#include "core/JsonRecord.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Velto::Serialization {

// `at` must lie inside `text`, as the lead byte is read before any length check. An ASCII lead
// also gives 0, so callers handle bytes below 0x80 themselves.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;   // allowed range of the second byte; it rules out overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
    // Starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of ASCII. A stray
    // continuation byte (0x80 to 0xBF) matches no branch and gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be U+D800, the first surrogate, so the second byte must stop at 0x9F.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below: a sequence cut off by the end of the text, such as a final E2
    // 82, is refused here instead of being read past.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

namespace {

template <class Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer it returns sets the length.
    out.append(buffer, result.ptr);
}

template <class Floating>
void AppendFloating(std::string& out, Floating value) {
    // JSON has no spelling for these values. FromJson counts the null as a mismatch for a
    // floating-point member, which then keeps its default.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // This C++ library (the browser's) cannot write floating point with to_chars: the shortest
    // printf form that reads back as the same value instead.
    char buffer[64];
    // Seventeen significant digits are enough for any double, so the loop ends with an exact form.
    // Comparing in the member's own type keeps floats short: 0.1f stops at one digit, "0.1".
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Floating>(std::strtod(buffer, nullptr)) == value) break;
    }
    out += buffer;
#else
    AppendNumber(out, value);
#endif
}

}  // namespace

void WriteJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. Bytes that need no change only advance `i`, and the run is
    // appended in one go before the next escape or at the end: for a"b, "a" is copied at index 1,
    // the escape follows, and `plainFrom` becomes 2.
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text, i)) {
                i += length;
                continue;
            }
        }
        out.append(text.data() + plainFrom, i - plainFrom);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c >= 0x80) {
                    // Replaces one byte at a time, so a truncated E2 82 becomes two U+FFFD
                    // characters.
                    out += "\xEF\xBF\xBD";
                } else {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                }
                break;
        }
        plainFrom = ++i;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
    out += '"';
}

void WriteJsonNumber(std::string& out, double value) {
    AppendFloating(out, value);
}
// Kept apart from the double overload so that the shortest digits are chosen at float precision.
void WriteJsonNumber(std::string& out, float value) {
    AppendFloating(out, value);
}
void WriteJsonNumber(std::string& out, std::int64_t value) {
    AppendNumber(out, value);
}
void WriteJsonNumber(std::string& out, std::uint64_t value) {
    AppendNumber(out, value);
}

// Recurses once per nesting level without a limit of its own, so stack use follows the depth of
// the tree. `level` is the depth of the line holding the opening bracket; children are indented
// one deeper.
void WriteJsonValue(std::string& out, const Json& value, int indent, int level) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                detail::NewLine(out, indent, level + 1);
                WriteJsonString(out, name);
                out += indent > 0 ? ": " : ":";
                WriteJsonValue(out, member, indent, level + 1);
            }
            // An empty object skips this and stays "{}" even when indenting.
            if (!first) detail::NewLine(out, indent, level);
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                detail::NewLine(out, indent, level + 1);
                WriteJsonValue(out, element, indent, level + 1);
            }
            if (!first) detail::NewLine(out, indent, level);
            out += ']';
            break;
        }
        case Json::value_t::string:
            WriteJsonString(out, value.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            WriteJsonNumber(out, value.get<std::int64_t>());
            break;
        // Separate from the signed case so that values above the int64 maximum keep their value.
        case Json::value_t::number_unsigned:
            WriteJsonNumber(out, value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float: {
            // An offset, not a pointer, since appending may reallocate the buffer. 5.0 is written
            // as "5" and becomes "5.0", while "1e+20" already reads back as floating point and
            // "null" must stay as it is.
            const std::size_t from = out.size();
            WriteJsonNumber(out, value.get<double>());
            // Keep it a fraction when read back, as it was in the file.
            const std::string_view written(out.data() + from, out.size() - from);
            if (written != "null" && written.find_first_of(".e") == std::string_view::npos) out += ".0";
            break;
        }
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out += "null";
            break;
    }
}

}  // namespace Velto::Serialization
