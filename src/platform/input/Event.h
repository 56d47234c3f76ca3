#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

namespace detail {
struct EventBase {
    virtual ~EventBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// A handle to one subscription. Copyable and inert: it does not unsubscribe by itself.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventBase> event, std::uint64_t id)
        : _event(std::move(event)), _id(id) {}

    /// Removes the callback from its event; safe when the event is already gone.
    void Unsubscribe() {
        if (auto e = _event.lock()) e->Remove(_id);
        _event.reset();
        _id = 0;
    }
    bool Valid() const { return _id != 0 && !_event.expired(); }
    std::uint64_t Id() const { return _id; }

  private:
    std::weak_ptr<detail::EventBase> _event;
    std::uint64_t _id = 0;
};

/// A subscription that ends when this object is destroyed. Listeners keep theirs as members.
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : _sub(std::move(s)) {}  // NOLINT: implicit on purpose
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& o) noexcept : _sub(std::exchange(o._sub, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            _sub.Unsubscribe();
            _sub = std::exchange(o._sub, {});
        }
        return *this;
    }
    ~ScopedSubscription() { _sub.Unsubscribe(); }

    void Reset() { _sub.Unsubscribe(); }
    bool Valid() const { return _sub.Valid(); }

  private:
    Subscription _sub;
};

/// Multicast callback. Raised in subscription order; raising with no subscriber does nothing.
/// A callback may subscribe or unsubscribe (even destroy the event's owner) while the event is
/// being raised: callbacks added during a raise wait for the next one, callbacks removed during a
/// raise are not called any more.
template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            Release();
            _impl = std::move(o._impl);
        }
        return *this;
    }
    ~Event() { Release(); }

    Subscription operator+=(Callback cb) { return Subscribe(std::move(cb)); }
    void operator-=(Subscription& s) { s.Unsubscribe(); }
    void operator-=(Subscription&& s) { s.Unsubscribe(); }

    Subscription Subscribe(Callback cb) {
        if (!cb) return {};
        if (!_impl) _impl = std::make_shared<Impl>();
        auto id = ++_impl->nextId;
        _impl->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(cb), true}));
        return Subscription(_impl, id);
    }

    void operator()(Args... args) const { Raise(args...); }

    void Raise(Args... args) const {
        if (!_impl || _impl->entries.empty()) return;
        // A callback may destroy the event's owner; the state then keeps itself alive until this
        // raise ends (see Release), which costs nothing on the common path.
        Impl& impl = *_impl;
        ++impl.raising;
        const std::size_t count = impl.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = impl.entries[i].get();
            if (e->alive) e->fn(args...);
        }
        if (--impl.raising > 0) return;
        if (impl.self) {
            auto doomed = std::move(impl.self);
            return;
        }
        if (impl.dirty) impl.Compact();
    }

    bool HasSubscribers() const {
        if (!_impl) return false;
        for (auto& e : _impl->entries)
            if (e->alive) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        if (_impl)
            for (auto& e : _impl->entries) n += e->alive ? 1 : 0;
        return n;
    }
    explicit operator bool() const { return HasSubscribers(); }

    void Clear() {
        if (!_impl) return;
        for (auto& e : _impl->entries) e->alive = false;
        _impl->dirty = true;
        if (_impl->raising == 0) _impl->Compact();
    }

  private:
    void Release() {
        if (_impl && _impl->raising > 0) _impl->self = std::move(_impl);
        _impl.reset();
    }

    struct Entry {
        std::uint64_t id;
        Callback fn;
        bool alive;
    };
    struct Impl : detail::EventBase {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;
        std::shared_ptr<Impl> self;  // set when the event died during a raise
        void Remove(std::uint64_t id) override {
            for (auto& e : entries)
                if (e->id == id && e->alive) {
                    e->alive = false;
                    dirty = true;
                    break;
                }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<Impl> _impl;
};

}  // namespace Platform
