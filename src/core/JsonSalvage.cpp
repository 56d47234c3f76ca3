/*
 * Recovers what it can from a damaged JSON text in one forward pass by recursive descent.
 * SalvageJsonObject runs a Salvager, whose readers share one cursor and call each other from the
 * root object down to strings and numbers. Each reader hands back an Outcome, and the container
 * above uses it to keep the value, drop it and go on, or stop. A stop travels up through all the
 * open containers, each deciding on the way whether what it holds so far is still worth keeping.
 */
#include "core/JsonSalvage.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

namespace Velto::Serialization {
namespace {

/// How a value read: whole; damaged (left out, reading goes on after it); or the text broke off inside
/// it (reading stops). An array that broke off still holds its whole elements, so it may be `usable`.
struct Outcome {
    // With both flags false, as in a plain {}, the value is damaged but the cursor is already past
    // it, so the caller may go on to the next comma.
    bool usable = false;
    bool cut = false;
};

class Salvager {
  public:
    Salvager(std::string_view text, int maxDepth) : _t(text), _maxDepth(maxDepth) {
        // A UTF-8 byte order mark is stepped over, since the root must otherwise begin with a
        // brace after plain white space.
        if (_t.starts_with("\xEF\xBB\xBF")) _at = 3;
    }

    // The Outcome of the root is ignored: whether anything was kept is judged by emptiness alone,
    // so an intact {} also gives none. Text after the root's closing brace is not looked at.
    std::optional<Json> Root() {
        SkipSpace();
        if (!Take('{')) return std::nullopt;
        Json root = Json::object();
        ReadMembers(root, true, 1);
        if (root.empty()) return std::nullopt;
        return root;
    }

  private:
    bool AtEnd() const { return _at >= _t.size(); }
    char Peek() const { return AtEnd() ? '\0' : _t[_at]; }
    bool Take(char c) {
        // Peek gives '\0' both at the end and for a real NUL byte, so the AtEnd test keeps the
        // cursor from passing the end.
        if (Peek() != c || AtEnd()) return false;
        ++_at;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() && (_t[_at] == ' ' || _t[_at] == '\t' || _t[_at] == '\n' || _t[_at] == '\r')) ++_at;
    }

    Outcome Value(Json& out, int depth) {
        SkipSpace();
        switch (Peek()) {
            case '{': {
                // depth is that of the container holding this value, with the root at 1. With
                // maxDepth 2 an object in the root may open, but a container inside that object is
                // refused. The refusal is a cut, because nothing here can skip over an unread
                // container.
                if (depth >= _maxDepth) return {.cut = true};
                ++_at;
                out = Json::object();
                return ReadMembers(out, false, depth + 1);
            }
            case '[': {
                if (depth >= _maxDepth) return {.cut = true};
                ++_at;
                out = Json::array();
                return ReadElements(out, depth + 1);
            }
            case '"': {
                std::string text;
                const Outcome o = String(text);
                if (o.usable) out = std::move(text);
                return o;
            }
            case 't':
                return Literal("true", Json(true), out);
            case 'f':
                return Literal("false", Json(false), out);
            case 'n':
                return Literal("null", Json(nullptr), out);
            default:
                // Anything unexpected lands here too, the end of the text included, and Number
                // turns it into a cut because no digit follows.
                return Number(out);
        }
    }

    Outcome Literal(std::string_view word, Json value, Json& out) {
        if (_t.substr(_at, word.size()) != word) return {.cut = true};
        _at += word.size();
        out = std::move(value);
        return {.usable = true};
    }

    /// Members up to the closing brace. The root leaves a damaged member out and keeps the rest; any
    /// other object is only usable whole.
    Outcome ReadMembers(Json& object, bool root, int depth) {
        // Members are appended straight to the container under the object, so repeated keys have
        // to be caught here through `named`.
        Json::object_t::Container& members = object.get_ref<Json::object_t&>();
        // Maps each kept key to its index in members; an index stays valid when the container
        // grows. For {"a":1,"b":2,"a":3} the second a overwrites slot 0, giving a = 3 ahead of b =
        // 2.
        std::unordered_map<std::string, std::size_t> named;
        bool whole = true;
        SkipSpace();
        if (Take('}')) return {.usable = true};
        for (;;) {
            SkipSpace();
            std::string key;
            // A damaged key does not end the reading: its value is still read, to bring the cursor
            // to the next comma, and then dropped.
            const Outcome k = Peek() == '"' ? String(key) : Outcome{.cut = true};
            if (k.cut) return {.usable = root, .cut = true};
            SkipSpace();
            if (!Take(':')) return {.usable = root, .cut = true};
            Json value;
            const Outcome v = Value(value, depth);
            // A value that broke off is kept only if it is an array, which holds just its finished
            // elements. A damaged repeat of a key fails this test, so the earlier good value
            // stays.
            const bool keep = k.usable && v.usable && (!v.cut || value.is_array());
            if (keep) {
                if (const auto it = named.find(key); it != named.end()) {
                    members[it->second].second = std::move(value);
                } else {
                    // This must come before the append: size() is still the index of the new
                    // member, and key has not been moved from yet.
                    named.emplace(key, members.size());
                    members.emplace_back(std::move(key), std::move(value));
                }
            } else {
                whole = false;
            }
            // Tested after storing, so that a broken-off array is in the root before reading
            // stops. In a nested object the same cut makes the whole object unusable:
            // {"a":{"b":[1, "x loses a.
            if (v.cut) return {.usable = root, .cut = true};
            SkipSpace();
            if (Take(',')) continue;
            // A nested object with a damaged member ends here as damaged but not cut, so its
            // parent drops it and reads on.
            if (Take('}')) return {.usable = root || whole};
            return {.usable = root, .cut = true};
        }
    }

    /// Elements up to the closing bracket; damaged ones are left out.
    Outcome ReadElements(Json& array, int depth) {
        SkipSpace();
        if (Take(']')) return {.usable = true};
        for (;;) {
            Json element;
            const Outcome e = Value(element, depth);
            // Dropped elements leave no gap, so later ones move up: [1, 1e999, 3] becomes [1, 3].
            if (e.usable && (!e.cut || element.is_array())) array.push_back(std::move(element));
            // The array stays usable even if nothing in it was finished, so {"a":[ yields an empty
            // array for a.
            if (e.cut) return {.usable = true, .cut = true};
            SkipSpace();
            if (Take(',')) continue;
            if (Take(']')) return {.usable = true};
            return {.usable = true, .cut = true};
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    /// Four hex digits after "\u"; -1 when they are not.
    long Hex4() {
        if (_at + 4 > _t.size()) return -1;
        long v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(_t[_at + static_cast<std::size_t>(i)]);
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        // The cursor moves only once all four digits have proved good.
        _at += 4;
        return v;
    }

    // Expects a code point that is no surrogate and at most 0x10FFFF, which String ensures. For
    // example, 0x20AC takes the three-byte branch and gives E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    /// A string from its opening quote to its closing one. Damage inside is noted and read past.
    Outcome String(std::string& out) {
        ++_at;  // the opening quote
        // Once false it stays false and the callers discard the text, but scanning goes on to the
        // closing quote so that the next member or element can be found.
        bool whole = true;
        while (!AtEnd()) {
            // Unsigned, so that bytes from 0x80 up do not compare as negative and pass for control
            // characters.
            const auto c = static_cast<unsigned char>(_t[_at]);
            if (c == '"') {
                ++_at;
                return {.usable = whole};
            }
            if (c == '\\') {
                ++_at;
                if (AtEnd()) break;
                const char e = _t[_at++];
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        out += e;
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        long cp = Hex4();
                        // Bad hex digits or an unknown escape stop the reading altogether, while a
                        // lone surrogate only damages this string.
                        if (cp < 0) return {.cut = true};
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            // A high surrogate must be followed by an escaped low one.
                            if (_t.substr(_at, 2) == "\\u") {
                                _at += 2;
                                const long low = Hex4();
                                if (low < 0) return {.cut = true};
                                if (low >= 0xDC00 && low <= 0xDFFF) {
                                    // Each half carries ten bits: D83D and DE00 give 0x10000 +
                                    // 0xF400 + 0x200 = 0x1F600.
                                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                                } else {
                                    whole = false;
                                }
                            } else {
                                whole = false;
                            }
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            whole = false;
                        }
                        if (whole) AppendUtf8(out, static_cast<unsigned long>(cp));
                        break;
                    }
                    default:
                        return {.cut = true};
                }
                continue;
            }
            if (c < 0x20) {
                whole = false;
                ++_at;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(_t, _at);
                if (length == 0) {
                    whole = false;
                    // Only one byte is skipped, so a quote right after a broken lead byte still
                    // closes the string.
                    ++_at;
                    continue;
                }
                out.append(_t.substr(_at, length));
                _at += length;
                continue;
            }
            out += static_cast<char>(c);
            ++_at;
        }
        return {.cut = true};
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    /// A number as JSON writes one; one too large for a double is damage.
    Outcome Number(Json& out) {
        const std::size_t from = _at;
        Take('-');
        if (Take('0')) {
        } else if (Digit(Peek())) {
            while (Digit(Peek())) ++_at;
        } else {
            return {.cut = true};
        }
        bool integer = true;
        if (Take('.')) {
            integer = false;
            if (!Digit(Peek())) return {.cut = true};
            while (Digit(Peek())) ++_at;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integer = false;
            ++_at;
            // At most one sign is taken; a second one fails the digit test below.
            if (!Take('+')) Take('-');
            if (!Digit(Peek())) return {.cut = true};
            while (Digit(Peek())) ++_at;
        }
        const std::string_view text = _t.substr(from, _at - from);
        if (integer) {
            // Negative numbers are read as signed and the others as unsigned, so whole numbers up
            // to 18446744073709551615 stay exact. Beyond either range from_chars reports an error
            // and the number falls through to the double below.
            if (text.front() == '-') {
                std::int64_t v = 0;
                const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
                    out = v;
                    return {.usable = true};
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
                    out = v;
                    return {.usable = true};
                }
            }
        }
        // Too long for a whole number, or a fraction: as a double, as the strict reader does.
        const std::string copy(text);
        // strtod needs a terminated string, which a view into the middle of the text is not.
        const double v = std::strtod(copy.c_str(), nullptr);
        // 1e999 overflows to infinity and is reported as damaged, not cut, since the cursor
        // already stands after its last digit.
        if (!std::isfinite(v)) return {};
        out = v;
        return {.usable = true};
    }

    // A view that owns nothing, so the caller's text must outlive the Salvager.
    std::string_view _t;
    std::size_t _at = 0;
    const int _maxDepth;
};

}  // namespace

std::optional<Json> SalvageJsonObject(std::string_view text, int maxDepth) noexcept {
    try {
        return Salvager(text, maxDepth).Root();
    } catch (...) {
        // Any exception, such as running out of memory, gives none, and what was read up to then
        // is lost with it.
        return std::nullopt;
    }
}

}  // namespace Velto::Serialization
