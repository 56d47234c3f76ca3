/*
 * Normalises and compares text by trimming ASCII white space and folding A to Z, and splits or
 * joins strings. Comparison works on trimmed views, while the other public results are new
 * strings.
 */
#include "core/StringExt.h"

namespace Velto {
namespace {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// ASCII only: the bytes of other UTF-8 characters are left as they are.
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The result points into the caller's text and must not outlive it. For blank text begin reaches
// end, which gives an empty view.
std::string_view Trim(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsSpace(s[begin])) ++begin;
    while (end > begin && IsSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

}  // namespace

std::string StringExt::StandardizeText(std::string_view s) {
    std::string out(Trim(s));
    for (char& c : out) c = Lower(c);
    return out;
}

bool StringExt::EqualsStandard(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    // Lengths are comparable only after trimming: " Ab" and "ab " both come to 2.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string StringExt::LastSplit(std::string_view s, std::string_view separator) {
    // rfind would match an empty separator at the very end and return an empty string.
    if (separator.empty()) return std::string(s);
    const std::size_t at = s.rfind(separator);
    if (at == std::string_view::npos) return std::string(s);
    return std::string(s.substr(at + separator.size()));
}

std::string StringExt::Flatten(const std::vector<std::string>& strings, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(strings[i]);
    }
    return out;
}

}  // namespace Velto
