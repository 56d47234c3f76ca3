#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Text;
}

namespace Tiko {

/// A caption that rises into its home position while it fades out: the name of the ingredient the
/// player just picked.
class TikoTextInfo : public Platform::Component {
  public:
    Platform::Text* txt = nullptr;
    Platform::Color colStart = Platform::Color::White();
    Platform::Color colEnd = Platform::Color::White();
    /// How far below its home the caption starts, in canvas units.
    float offsetY = 0;
    float durationShow = 1;

    /// Remembers the caption's home position.
    void Init();
    /// Shows text in capitals; an absent or empty text shows nothing. Replaces a caption still on
    /// screen.
    void Show(std::optional<std::string_view> text);
    void UpdateTxtInfo(float dt);

    bool IsShowing() const { return _tw.has_value(); }

    /// Capitals of the Latin letters our languages use; other characters are kept as they are.
    static std::string ToUpper(std::string_view text);

  private:
    void Apply(float t);

    Platform::Vec2 _initPos;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
};

}  // namespace Tiko
