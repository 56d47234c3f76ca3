#pragma once

namespace Velto {

/// A bounded counter (Cur of Max), used as the progress of batches and step lists.
class CapacityData {
  public:
    explicit CapacityData(int max) : _max(max) {}
    CapacityData(int max, int cur) : _max(max), _cur(cur), _initCur(cur) {}

    int Max() const { return _max; }
    int Cur() const { return _cur; }

    // A zero Max is not guarded: no counter of the game is built empty and then read as a ratio.
    float DecimalPercentage() const { return static_cast<float>(_cur) / static_cast<float>(_max); }
    float Percentage() const { return DecimalPercentage() * 100.0f; }
    bool IsAny() const { return _cur > 0; }
    bool IsFull() const { return _cur == _max; }

    bool Add() {
        if (_cur == _max) return false;
        ++_cur;
        return true;
    }

    bool Remove() {
        const bool had = _cur >= 1;
        _cur = _cur - 1 < 0 ? 0 : _cur - 1;
        return had;
    }

    void Reset() { _cur = _initCur; }

    bool operator==(const CapacityData&) const = default;

  private:
    int _max;
    int _cur = 0;
    int _initCur = 0;
};

}  // namespace Velto
