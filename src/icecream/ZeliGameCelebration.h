#pragma once

#include <string>
#include <vector>

#include "food/IGameElement.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Node;
class Text;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}
namespace Velto::TwoDee {
class VParticlePool;
}

namespace Tiko::IceCream {

/// The "all gone!" moment when the last bite is eaten: a burst of confetti and stars over the plate,
/// a banner that pops up and stays, a fanfare and a cheer; then the buttons that lead on (play again,
/// home) pulse to say what comes next. Once per game.
class ZeliGameCelebration : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    static constexpr float kPopDuration = 0.45f;
    /// Seconds after the burst that the buttons start pulsing, and the pulse's period and size.
    static constexpr float kPulseDelay = 1.2f;
    static constexpr float kPulsePeriod = 1.1f;
    static constexpr float kPulseScale = 0.14f;

    // --- configured
    /// The banner, hidden until the burst; it is scaled from nothing to its own size.
    Platform::Node* banner = nullptr;
    /// The words on the banner; may be left out.
    Platform::Text* txtBanner = nullptr;
    /// Pooled effects played at the burst's place.
    std::vector<std::string> particles;
    std::string sfxFanfare;
    std::string sfxCheer;
    /// Seconds between the fanfare and the cheer.
    float cheerDelay = 0.7f;
    /// Nodes that pulse once the burst is over.
    std::vector<Platform::Node*> pulsing;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// Keeps the sound player and the particle pool; hides the banner.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// The banner's pop, the late cheer and the pulse.
    void UpdateGameElement(float dt) override;

    /// The burst at at (world x and y), the banner saying text. Only the first call of a game does
    /// anything.
    void AllGone(Platform::Vec2 at, const std::string& text);

    int Count() const { return _count; }
    bool IsPulsing() const { return _count > 0 && _time >= kPulseDelay; }

  private:
    void PlaySfx(const std::string& name) const;

    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::TwoDee::VParticlePool* _pool = nullptr;
    int _count = 0;
    float _time = 0;  // since the burst
    bool _cheered = false;
};

}  // namespace Tiko::IceCream
