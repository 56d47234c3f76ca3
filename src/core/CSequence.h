#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace Velto {

/// Matches an expected sequence one element at a time; a wrong element starts it over.
template <class T>
class CSequence final {
  public:
    CSequence() = default;
    explicit CSequence(std::vector<T> sequences) { AddSequences(std::move(sequences)); }

    void AddSequence(T sequence) {
        _initialSequences.push_back(sequence);
        _sequences.push_back(std::move(sequence));
    }

    void AddSequences(std::vector<T> sequences) {
        _initialSequences = std::move(sequences);
        ResetSequences();
    }

    const std::vector<T>& ResetSequences() {
        _sequences.assign(_initialSequences.begin(), _initialSequences.end());
        return _initialSequences;
    }

    void ClearAll() {
        _sequences.clear();
        _initialSequences.clear();
    }

    std::size_t Count() const { return _sequences.size(); }

    static bool Compare(const T& x, const T& y) { return x == y; }

    /// A mismatch restarts the expectation but is not tried again against the new front: the
    /// player has to begin the sequence afresh with the next input.
    bool MatchesPeek(const T& seq) {
        if (_sequences.empty()) return false;
        if (Compare(seq, _sequences.front())) {
            _sequences.pop_front();
            return true;
        }
        ResetSequences();
        return false;
    }

    T DequeueSequence() {
        if (_sequences.empty()) return T{};
        T front = std::move(_sequences.front());
        _sequences.pop_front();
        return front;
    }

    const std::vector<T>& GetInitialSequences() const { return _initialSequences; }

  private:
    std::deque<T> _sequences;
    std::vector<T> _initialSequences;
};

}  // namespace Velto
