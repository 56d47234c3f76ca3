/*
 * Raises a caption to its home position while fading it, with its UTF-8 text turned into capitals.
 * Init has to come before the first Show, because the rise is measured from the stored home. Show
 * sets the text and starts a tween from 0 to 1, UpdateTxtInfo advances it, and Apply turns its
 * value into colour, alpha and height. At the end the caption is hidden and the tween dropped,
 * which is what IsShowing reads.
 */
#include "ui/TikoTextInfo.h"

#include "core/Configured.h"
#include "core/NodeExt.h"
#include "core/StringExt.h"
#include "core/UiRectExt.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "tween/Timing.h"

namespace Tiko {

void TikoTextInfo::Init() {
    // Has to run while the caption rests at home: Apply moves this same rect, so a call in
    // mid-rise would store a displaced position.
    if (txt && txt->GetNode().Rect()) _initPos = txt->GetNode().Rect()->AnchoredPosition();
}

void TikoTextInfo::Show(std::optional<std::string_view> text) {
    if (Velto::StringExt::IsEmpty(text)) return;
    Velto::ComponentExt::SetVisible(*this, true);
    if (VELTO_CONFIGURED(txt)) txt->text = ToUpper(*text);

    _tw.emplace(Velto::Tween::Timing(durationShow), 0.0f, 1.0f, true);
    _tw->OnLerp += [this](float t) { Apply(t); };
    _tw->OnDone += [this] {
        Velto::ComponentExt::SetVisible(*this, false);
        _tw.reset();
    };
    // The first step comes a frame later; meanwhile the caption already sits at its start.
    Apply(0);
}

void TikoTextInfo::UpdateTxtInfo(float dt) {
    if (_tw) _tw->Run(dt);
}

void TikoTextInfo::Apply(float t) {
    VELTO_REQUIRE(txt);
    Platform::Color c = Platform::Color::Lerp(colStart, colEnd, t);
    // Overrides the blended alpha, so the alpha of colStart and colEnd has no effect.
    c.a = 1 - t;
    txt->color = c;
    // With a home y of 100 and offsetY 40, y is 60 at t = 0, 80 at 0.5 and 100 at 1.
    if (Platform::UIRect* rect = txt->GetNode().Rect())
        Velto::UiRectExt::SetY(*rect, (_initPos.y - offsetY) + t * offsetY);
}

std::string TikoTextInfo::ToUpper(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 'a' && b <= 'z') {
            out[i] = static_cast<char>(b - ('a' - 'A'));
            continue;
        }
        if (i + 1 >= out.size()) break;
        const auto next = static_cast<unsigned char>(out[i + 1]);
        // U+00E0..U+00FE are the capitals U+00C0..U+00DE plus 0x20, except the division sign.
        if (b == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            out[++i] = static_cast<char>(next - 0x20);
        } else if (b == 0xC3 && next == 0xBF) {  // ÿ -> Ÿ (U+0178)
            out[i] = static_cast<char>(0xC5);
            out[++i] = static_cast<char>(0xB8);
        } else if (b == 0xC4 || b == 0xC5) {
            // Latin Extended-A (Polish, Czech, Turkish...): capitals and small letters alternate.
            const int cp = ((b & 0x1F) << 6) | (next & 0x3F);
            // Small letters are odd in some ranges and even in others, hence the four cases.
            // U+0131 (dotless i) is left alone: its capital is plain I, not U+0130.
            const bool small = (cp >= 0x100 && cp <= 0x137 && cp % 2 == 1 && cp != 0x131) ||
                               (cp >= 0x139 && cp <= 0x148 && cp % 2 == 0) ||
                               (cp >= 0x14A && cp <= 0x177 && cp % 2 == 1) ||
                               (cp >= 0x179 && cp <= 0x17E && cp % 2 == 0);
            const int up = small ? cp - 1 : cp;
            // The lead byte is rebuilt as well because it can change: U+0140 (C5 80) becomes
            // U+013F (C4 BF).
            out[i] = static_cast<char>(0xC0 | (up >> 6));
            out[++i] = static_cast<char>(0x80 | (up & 0x3F));
        } else if (b >= 0xC0) {
            ++i;  // any other two-byte letter stays as it is, its second byte untouched
        }
    }
    return out;
}

}  // namespace Tiko
