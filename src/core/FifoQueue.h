#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Velto {

/// A first-in, first-out queue over one vector that keeps its memory: once it has held its largest
/// number of items, pushing and popping never allocate (pools cycle objects every few frames).
template <class T>
class FifoQueue {
  public:
    void push_back(T v) {
        if (_head == _items.size()) {
            _items.clear();
            _head = 0;
        } else if (_head >= 16 && _head * 2 >= _items.size()) {
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        _items.push_back(std::move(v));
    }
    T& front() { return _items[_head]; }
    const T& front() const { return _items[_head]; }
    void pop_front() {
        if (++_head == _items.size()) {
            _items.clear();
            _head = 0;
        }
    }
    bool empty() const { return _head == _items.size(); }
    std::size_t size() const { return _items.size() - _head; }

  private:
    std::vector<T> _items;
    std::size_t _head = 0;
};

}  // namespace Velto
