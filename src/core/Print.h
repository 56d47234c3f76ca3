#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#ifdef VELTO_DEBUG
#include "platform/base/Log.h"
#endif

namespace Velto {

/// Developer console output. Only debug builds (VELTO_DEBUG) write anything; shipped builds keep the
/// calls but they do nothing, so no game behaviour may hang on them.
struct Print {
    /// The colour a whole line is written in.
    struct ColorName {
        std::string_view value;
    };

    /// One coloured piece of a line.
    struct Txt {
        std::string Text;
        std::string Color = "white";

        template <class V>
        explicit Txt(const V& text, std::string color = "white")
            : Text(ToText(text)), Color(std::move(color)) {}

        std::string GetText() const { return Format(Color, Text); }
    };

    static std::string Format(std::string_view color, std::string_view text) {
        std::string out;
        out.reserve(color.size() + text.size() + 17);
        out.append("<color=").append(color).append(">").append(text).append("</color>");
        return out;
    }

    /// Any value as the console shows it; bools read True / False.
    template <class V>
    static std::string ToText(const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires(std::ostream & os) { os << value; }) {
            std::ostringstream os;
            os << value;
            return os.str();
        } else {
            return "?";
        }
    }

    /// The message pieces separated by spaces.
    template <class... M>
    static std::string Join(const M&... msg) {
        std::string out;
        bool first = true;
        ((out += first ? "" : " ", out += ToText(msg), first = false), ...);
        return out;
    }

    // Release builds compile the calls away to nothing: not even the message is built.

    template <class... M>
    static void Log([[maybe_unused]] ColorName color, [[maybe_unused]] const M&... msg) {
#ifdef VELTO_DEBUG
        Platform::Log::Info(Format(color.value, Join(msg...)));
#endif
    }
    /// Coloured pieces keep their own colours.
    template <class... T>
    requires(sizeof...(T) > 0 &&
             (std::same_as<T, Txt> && ...)) static void Log([[maybe_unused]] const T&... texts) {
#ifdef VELTO_DEBUG
        Platform::Log::Info(Join(texts.GetText()...));
#endif
    }
    template <class... M>
    requires(sizeof...(M) == 0 || !(std::same_as<M, Txt> && ...)) static void Log(const M&... msg) {
        Log(ColorName{"white"}, msg...);
    }
    template <class... M>
    static void Info([[maybe_unused]] const M&... msg) {
#ifdef VELTO_DEBUG
        Platform::Log::Info(Format("cyan", Join(msg...)));
#endif
    }
    template <class... M>
    static void Warn([[maybe_unused]] const M&... msg) {
#ifdef VELTO_DEBUG
        Platform::Log::Warn(Format("yellow", Join(msg...)));
#endif
    }
    template <class... M>
    static void Error([[maybe_unused]] const M&... msg) {
#ifdef VELTO_DEBUG
        Platform::Log::Error(Format("red", Join(msg...)));
#endif
    }
};

}  // namespace Velto
