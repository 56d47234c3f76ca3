/*
 * Plays keyframed clips by sampling their tracks onto nodes and calling event receivers as the
 * playhead moves. Play selects a clip, sorts its data and sets the first pose; each Update then
 * advances the time, applies the new pose and lets Fire deliver the events passed on the way.
 * Handlers run in the middle of an update and may call back in, so _playSerial tells Fire that
 * playback was changed, and _pendingEvents holds added events until the dispatch is over.
 */
#include "platform/render/ClipAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {
namespace {

// Maps 0..1 onto 0..1 with both ends fixed. At t 0.5, EaseIn gives 0.25, EaseOut 0.75 and
// EaseInOut 0.5.
float Ease(ClipEase ease, float t) {
    switch (ease) {
        case ClipEase::Linear:
            return t;
        case ClipEase::EaseIn:
            return t * t;
        case ClipEase::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case ClipEase::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

// Needs at least one key and keys in time order: Apply skips empty tracks and Play sorts. Linear
// keys (0, 0) and (2, 10) at t 0.5 give 0 + 10 * 0.25 = 2.5.
float Sample(const std::vector<ClipKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so the key found has
    // a predecessor and is never end().
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * Ease(a.ease, (t - a.time) / span);
}

void SetAlpha(Node& node, float alpha) {
    if (auto* sr = node.GetComponent<SpriteRenderer>())
        sr->color.a = alpha;
    else if (auto* g = node.GetComponent<Graphic>())
        g->color.a = alpha;
    else if (auto* cg = node.GetComponent<CanvasGroup>())
        cg->alpha = alpha;
}

// Each case replaces one part of the node's present transform, so separate X and Y tracks on one
// node add up instead of undoing each other.
void SetProperty(Node& node, ClipProperty property, float v) {
    Vec3 p = node.LocalPosition();
    Vec3 s = node.LocalScale();
    switch (property) {
        case ClipProperty::PositionX:
            return node.SetLocalPosition({v, p.y, p.z});
        case ClipProperty::PositionY:
            return node.SetLocalPosition({p.x, v, p.z});
        case ClipProperty::PositionZ:
            return node.SetLocalPosition({p.x, p.y, v});
        case ClipProperty::ScaleX:
            return node.SetLocalScale({v, s.y, s.z});
        case ClipProperty::ScaleY:
            return node.SetLocalScale({s.x, v, s.z});
        case ClipProperty::Scale:
            return node.SetLocalScale({v, v, s.z});
        case ClipProperty::Rotation:
            return node.SetLocalRotation(v);
        case ClipProperty::Alpha:
            return SetAlpha(node, v);
    }
}

bool EarlierEvent(const ClipEvent& a, const ClipEvent& b) {
    return a.time < b.time;
}

bool EarlierKey(const ClipKey& a, const ClipKey& b) {
    return a.time < b.time;
}

}  // namespace

const AnimationClip* ClipAnimator::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

AnimationClip* ClipAnimator::Current() {
    return _current < clips.size() ? &clips[_current] : nullptr;
}

const AnimationClip* ClipAnimator::CurrentClip() const {
    return _current < clips.size() ? &clips[_current] : nullptr;
}

bool ClipAnimator::Play(std::string_view name) {
    const AnimationClip* found = FindClip(name);
    if (!found) {
        Log::Warn("ClipAnimator on " + GetNode().Name() + ": no clip named " + std::string(name));
        return false;
    }
    // found points into clips, so the difference is its index. The index stays usable if the
    // vector later moves its storage, which a kept pointer would not.
    _current = static_cast<std::size_t>(found - clips.data());
    AnimationClip& clip = clips[_current];
    // Configured data may come unsorted; sorting once here keeps every update a plain scan.
    if (!std::is_sorted(clip.events.begin(), clip.events.end(), EarlierEvent))
        std::stable_sort(clip.events.begin(), clip.events.end(), EarlierEvent);
    // The stable sort keeps keys of equal time in their configured order, which decides where a
    // jump in value starts and ends.
    for (auto& track : clip.tracks)
        if (!std::is_sorted(track.keys.begin(), track.keys.end(), EarlierKey))
            std::stable_sort(track.keys.begin(), track.keys.end(), EarlierKey);
    _time = 0;
    _playing = true;
    // Events at time 0 are not fired here but left to the next Update, which sees this flag and
    // includes its starting point.
    _fresh = true;
    // Also counts a restart of the same clip, which _current alone would not show to a Fire that
    // is still running.
    ++_playSerial;
    Apply(clip, 0);
    return true;
}

// The nodes keep the pose they last had; only the playback state is reset.
void ClipAnimator::Stop() {
    _playing = false;
    _current = kNone;
    _time = 0;
    ++_playSerial;
}

// upper_bound finds the place behind events of equal time, so those fire in the order they were
// added.
void ClipAnimator::InsertEvent(AnimationClip& clip, ClipEvent event) {
    auto at = std::upper_bound(clip.events.begin(), clip.events.end(), event, EarlierEvent);
    clip.events.insert(at, std::move(event));
}

bool ClipAnimator::AddEvent(std::string_view clipName, ClipEvent event) {
    // Checked before queuing too, so a handler learns at once that the clip does not exist.
    if (!FindClip(clipName)) return false;
    // Inserting now would shift the events a handler is being called with.
    if (_dispatching) {
        // The name is copied because the caller's view may be gone by the time the queue is
        // flushed.
        _pendingEvents.emplace_back(std::string(clipName), std::move(event));
        return true;
    }
    for (auto& c : clips)
        if (c.name == clipName) {
            InsertEvent(c, std::move(event));
            break;
        }
    return true;
}

void ClipAnimator::FlushPendingEvents() {
    if (_pendingEvents.empty()) return;
    // The queue is emptied before the walk, so AddEvent never works on the vector being iterated.
    // An event whose clip has disappeared by now is dropped.
    auto pending = std::move(_pendingEvents);
    _pendingEvents.clear();
    for (auto& [name, event] : pending) AddEvent(name, std::move(event));
}

// Tracks are written in order, so the later of two tracks on the same property wins. Paths are
// looked up on each call, and a track whose node is not found is skipped.
void ClipAnimator::Apply(const AnimationClip& clip, float t) {
    Node& self = GetNode();
    for (auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        Node* target = track.path.empty() ? &self : self.Find(track.path);
        if (target) SetProperty(*target, track.property, Sample(track.keys, t));
    }
}

bool ClipAnimator::Fire(float from, float to, bool includeFrom) {
    const unsigned serial = _playSerial;
    const Node& node = GetNode();
    for (std::size_t i = 0;; ++i) {
        // Looked up anew for each event instead of being held across handler calls.
        const AnimationClip* clip = CurrentClip();
        if (!clip || i >= clip->events.size()) return true;
        const ClipEvent& e = clip->events[i];
        // An event with a negative time counts as being at 0. The list is sorted, so the first one
        // beyond the range ends the walk.
        const float at = std::max(0.0f, e.time);
        if (at > to) return true;
        // After an update that ended at 0.2, the next covers (0.2, 0.5]: an event at 0.2 has fired
        // already and is passed over.
        if (at < from || (at == from && !includeFrom)) continue;
        // Receivers may add components while we walk; index loops keep up.
        for (std::size_t c = 0; c < node.Components().size(); ++c) {
            Component* comp = node.Components()[c].get();
            if (!comp->IsEnabled()) continue;
            if (auto* receiver = dynamic_cast<IClipEventReceiver*>(comp)) {
                _dispatching = true;
                receiver->OnClipEvent(e.functionName, e.stringParameter);
                _dispatching = false;
                // Playback now belongs to whatever the handler started or stopped, so the
                // remaining receivers of this event are left out as well.
                if (_playSerial != serial) return false;
            }
        }
    }
}

void ClipAnimator::Update(float dt) {
    // Written this way round, the test also turns away NaN. A dt of 0 goes through and can still
    // fire events at time 0.
    if (!_playing || !(dt >= 0)) return;
    AnimationClip* clip = Current();
    if (!clip) {
        _playing = false;
        return;
    }
    const float length = std::max(0.0f, clip->length);
    float from = _time;
    float to = _time + dt * std::max(0.0f, speed);
    bool includeFrom = _fresh;
    // Cleared before any handler runs; a Play inside one sets it again, and that must last until
    // the next update.
    _fresh = false;

    // A looping clip of length 0 could never wrap to an end, so it is treated as a single pass.
    if (!clip->loop || length <= 0) {
        if (to < length) {
            _time = to;
            Apply(*clip, to);
            Fire(from, to, includeFrom);
        } else {
            // The end state is stored before Fire, so a handler that calls Play at the clip's end
            // is not overwritten afterwards.
            _time = length;
            _playing = false;
            Apply(*clip, length);
            // Events placed past the end still belong to this pass.
            Fire(from, std::numeric_limits<float>::infinity(), includeFrom);
        }
        FlushPendingEvents();
        return;
    }

    // Where the playhead lands, wrapping; a hitch of many passes replays at most a few of them.
    int wraps = 0;
    // With length 1, from 0.8 and to 2.3, two subtractions land at 0.3 with wraps 2. The passes
    // below then fire (0.8, 1], [0, 1] and [0, 0.3].
    float landing = to;
    while (landing >= length && wraps < 4) landing -= length, ++wraps;
    if (landing >= length) landing = std::fmod(landing, length);
    _time = landing;
    Apply(*clip, landing);
    for (int pass = 0; pass <= wraps; ++pass) {
        const bool last = pass == wraps;
        // Only the last pass stops at the landing point. A false result means a handler changed
        // playback, so the remaining passes no longer apply.
        if (!Fire(from, last ? landing : length, includeFrom)) break;
        from = 0;
        includeFrom = true;
    }
    FlushPendingEvents();
}

// A clip chosen by an earlier Play is kept, even if it has already ended.
void ClipAnimator::Started() {
    if (!defaultClip.empty() && _current == kNone) Play(defaultClip);
}

}  // namespace Platform
