/*
 * Looks up, draws, appends, removes, walks and transforms vector elements, answering an empty list
 * or an index out of range with none. The element lookups that take a pointer test it for null,
 * then hand over to the reference overload of the same name. Results are returned by value. For
 * pointer and shared_ptr elements none is null itself, so a stored null cannot be told from a
 * missing element.
 */
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/MathExtensions.h"
#include "core/Maybe.h"

namespace Velto {

/// Operations on lists. A missing list is a null pointer; a missing element is none (see Maybe).
struct ListExt {
    template <class T>
    static Maybe<T> First(const std::vector<T>& list) {
        return list.empty() ? Maybe<T>{} : Maybe<T>(list.front());
    }
    template <class T>
    static Maybe<T> First(const std::vector<T>* list) {
        return list ? First(*list) : Maybe<T>{};
    }

    template <class T>
    static Maybe<T> Last(const std::vector<T>& list) {
        return list.empty() ? Maybe<T>{} : Maybe<T>(list.back());
    }
    template <class T>
    static Maybe<T> Last(const std::vector<T>* list) {
        return list ? Last(*list) : Maybe<T>{};
    }

    template <class T>
    static Maybe<T> TryGet(const std::vector<T>& list, int idx) {
        // Negative idx is refused before the cast to unsigned; with three elements 0 to 2 pass and
        // 3 gives none.
        if (idx < 0 || static_cast<std::size_t>(idx) >= list.size()) return Maybe<T>{};
        return Maybe<T>(list[static_cast<std::size_t>(idx)]);
    }
    template <class T>
    static Maybe<T> TryGet(const std::vector<T>* list, int idx) {
        return list ? TryGet(*list, idx) : Maybe<T>{};
    }

    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    template <class T>
    static bool IsEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }

    template <class T>
    static Maybe<T> PickRandom(const std::vector<T>& list) {
        if (list.empty()) return Maybe<T>{};
        // RandomBetween(0, 1) could give 1, so a single element is not a draw at all.
        if (list.size() == 1) return Maybe<T>(list.front());
        // From two elements up the upper bound is exclusive, so a list of three draws 0, 1 or 2.
        const int idx = MathExtensions::RandomBetween(0, static_cast<int>(list.size()));
        return Maybe<T>(list[static_cast<std::size_t>(idx)]);
    }
    template <class T>
    static Maybe<T> PickRandom(const std::vector<T>* list) {
        return list ? PickRandom(*list) : Maybe<T>{};
    }

    /// Appends item unless an element already satisfies predicate; true when it was appended.
    template <class T, class U, class P>
    static bool AddIfNotExist(std::vector<T>& list, U&& item, P&& predicate) {
        for (const T& e : list)
            if (std::invoke(predicate, e)) return false;
        // item is forwarded only here, so an rvalue stays unmoved when a match was found.
        list.push_back(std::forward<U>(item));
        return true;
    }

    template <class T>
    static Maybe<T> RemoveLast(std::vector<T>& list) {
        if (list.empty()) return Maybe<T>{};
        // The value must be moved out first, because pop_back destroys the element.
        Maybe<T> last(std::move(list.back()));
        list.pop_back();
        return last;
    }

    /// each(item, idx) from index 0 upward.
    template <class T, class F>
    static void Loop(const std::vector<T>& list, F&& each) {
        for (std::size_t i = 0; i < list.size(); ++i) std::invoke(each, list[i], static_cast<int>(i));
    }

    /// each(item, idx, isFirst, isLast) from the last index down to 0; isFirst marks index 0 and isLast
    /// the last index, whatever the walking order.
    template <class T, class F>
    static void LoopReverse(const std::vector<T>& list, F&& each) {
        // A signed count lets an empty list start at -1 and end at once; three elements are
        // visited as 2, 1, 0.
        const int count = static_cast<int>(list.size());
        for (int i = count - 1; i >= 0; --i)
            std::invoke(each, list[static_cast<std::size_t>(i)], i, i == 0, i == count - 1);
    }

    // Results are stored decayed, so an f returning const std::string& yields a vector of separate
    // strings, one per element in list order.
    template <class T, class F>
    static auto Map(const std::vector<T>& list, F&& f) {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        std::vector<R> out;
        out.reserve(list.size());
        for (const T& e : list) out.push_back(std::invoke(f, e));
        return out;
    }

    /// Left fold: reducer(reducer(initial, list[0]), list[1]) ...
    template <class T, class A, class F>
    static A Fold(const std::vector<T>& list, A initial, F&& reducer) {
        // Moving the accumulator through reducer avoids a copy per step; adding 1, 2, 3 to 10
        // gives 11, 13, 16.
        for (const T& e : list) initial = std::invoke(reducer, std::move(initial), e);
        return initial;
    }

    template <class T, std::size_t N>
    static std::vector<T> ToList(const std::array<T, N>& array) {
        return std::vector<T>(array.begin(), array.end());
    }
    template <class T, std::size_t N>
    static std::vector<T> ToList(const T (&array)[N]) {
        return std::vector<T>(std::begin(array), std::end(array));
    }
    // A span may view const elements, which a vector cannot hold, so the qualifier is stripped.
    template <class T>
    static std::vector<std::remove_cv_t<T>> ToList(std::span<T> array) {
        return std::vector<std::remove_cv_t<T>>(array.begin(), array.end());
    }
};

}  // namespace Velto
