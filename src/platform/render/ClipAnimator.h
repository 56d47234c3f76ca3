#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace Platform {

/// What a track animates, on the animator's node or on a node below it.
enum class ClipProperty {
    PositionX = 0,  // local position
    PositionY = 1,
    PositionZ = 2,
    ScaleX = 3,  // local scale
    ScaleY = 4,
    Scale = 5,     // local scale x and y together
    Rotation = 6,  // local rotation, degrees
    Alpha = 7,     // sprite renderer colour, else UI graphic colour, else canvas group alpha
};

/// How the value moves from one key to the next.
enum class ClipEase { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

struct ClipKey {
    float time = 0;
    float value = 0;
    ClipEase ease = ClipEase::Linear;  // of the segment that starts here
};

/// Keys of one property, sorted by time; before the first key and after the last the end values hold.
struct ClipTrack {
    std::string path;  // below the animator's node, names separated by '/'; empty: the node itself
    ClipProperty property = ClipProperty::PositionX;
    std::vector<ClipKey> keys;
};

/// Calls functionName(stringParameter) on the node's receivers when the playhead passes time.
struct ClipEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<ClipEvent> events;
    std::vector<ClipTrack> tracks;
};

/// Components on the animator's node that want its clip events.
class IClipEventReceiver {
  public:
    virtual ~IClipEventReceiver() = default;
    virtual void OnClipEvent(const std::string& functionName, const std::string& stringParameter) = 0;
};

/// Plays keyframed clips on its node and the nodes below, and delivers their timed events to the
/// enabled IClipEventReceiver components of its node.
///
/// An event fires once each time the playhead passes its time: one at 0 on the first update after
/// Play (and at every wrap of a loop), one at the length when the clip ends (or wraps). Events of one
/// update fire in time order, after the pose of that update is applied. A handler may Play or Stop;
/// the rest of that update's events are then dropped.
class ClipAnimator : public Component {
  public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;  // played at the start step when set
    float speed = 1;          // playback rate; negative counts as 0

    /// Starts the clip from its beginning (also when it is the one playing) and applies its first
    /// pose; false, leaving what plays untouched, when no clip has that name.
    bool Play(std::string_view name);
    void Stop();
    /// A clip is playing: looping ones until stopped, others until they reach their length.
    bool IsPlaying() const { return _playing; }
    /// The clip playing, or the one that ended last; nullptr before any Play and after Stop.
    const AnimationClip* CurrentClip() const;
    /// Playhead of the current clip, in seconds within the current pass.
    float Time() const { return _time; }
    const AnimationClip* FindClip(std::string_view name) const;
    /// Adds an event at run time, after the events already at that time; false without such a clip.
    /// Added from inside an event handler, it takes effect once that update's events are done.
    bool AddEvent(std::string_view clipName, ClipEvent event);

  protected:
    void Started() override;
    void Update(float dt) override;

  private:
    AnimationClip* Current();
    void Apply(const AnimationClip& clip, float t);
    /// Fires the current clip's events in (from, to], or [from, to] when includeFrom. False when a
    /// handler started or stopped a clip.
    bool Fire(float from, float to, bool includeFrom);
    void InsertEvent(AnimationClip& clip, ClipEvent event);
    void FlushPendingEvents();

    std::size_t _current = kNone;
    float _time = 0;
    bool _playing = false;
    bool _fresh = false;  // no update since Play: events at the very start are still due
    bool _dispatching = false;
    unsigned _playSerial = 0;
    std::vector<std::pair<std::string, ClipEvent>> _pendingEvents;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

}  // namespace Platform
