/*
 * Puts a multiplication question between a link and its opening. Ask stores the address and draws
 * two factors, the key handlers build up the typed digits, and PressOk compares them with the
 * product, then opens the address, closes the gate or starts the rest. A non-empty _url means a
 * question awaits its answer: the key handlers do nothing without it, so the keypad is dead while
 * the padlock shows. UpdateSystem has to keep running for a rest to end.
 */
#include "ui/TikoParentalGate.h"

#include <algorithm>
#include <array>
#include <functional>

#include "audio/VAudioSystem.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/MathExtensions.h"
#include "core/VEngine.h"
#include "input/VTappableUI.h"
#include "locale/VLocaleSystem.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebUrl.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Tiko {
namespace {

constexpr std::array<const char*, 13> kEnglishNumbers = {"zero", "one",    "two",   "three", "four",
                                                         "five", "six",    "seven", "eight", "nine",
                                                         "ten",  "eleven", "twelve"};

// Leaves the text as it is when the placeholder is missing; a translation may also put {1} before
// {0}.
void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

void TikoParentalGate::InitSystem() {
    InitGate(nullptr, nullptr);
}

// InitGate overwrites both services, so this has to come after it. Either may be null: the texts
// are then English, or the taps silent.
void TikoParentalGate::StartSystem(Velto::VEngine& engine) {
    _locale = engine.GetSystem<Velto::VLocaleSystem>(false);
    if (auto* audio = engine.GetSystem<Velto::Audio::VAudioSystem>(false))
        _sfx = audio->GetManager<Velto::Audio::VSfxManager>();
}

void TikoParentalGate::InitGate(Velto::VLocale* locale, Velto::Audio::VSfxManager* sfx) {
    _locale = locale;
    _sfx = sfx;
    // Drops the handlers of an earlier call, so that a second InitGate does not make one tap count
    // twice.
    _subscriptions.clear();
    auto hook = [this](Velto::TwoDee::VTappableUI* key, std::function<void()> press) {
        if (!key) return;
        key->InitTappable(nullptr);
        key->AddScaleListener(0.95f, 1.0f);
        _subscriptions.push_back(key->OnEndInside += [press](const Platform::PointerEvent&) { press(); });
    };
    _places.clear();
    _order.clear();
    for (std::size_t d = 0; d < keys.size() && d < 10; ++d) {
        hook(keys[d], [this, d] { Press(static_cast<int>(d)); });
        const Platform::UIRect* rect = keys[d] ? keys[d]->GetNode().Rect() : nullptr;
        _places.push_back(rect ? rect->AnchoredPosition() : Platform::Vec2{});
        _order.push_back(static_cast<int>(d));
    }
    hook(keyOk, [this] { PressOk(); });
    hook(keyBack, [this] { PressBack(); });
    hook(btnClose, [this] { Close(); });
    Hide();
}

void TikoParentalGate::UpdateSystem(float dt) {
    if (_restLeft <= 0) return;
    // Stops at exactly 0, which is what IsResting tests; with 45 of 60 seconds left the ring
    // stands at 0.75.
    _restLeft = std::max(0.0f, _restLeft - dt);
    if (VELTO_CONFIGURED(restTimer)) restTimer->fillAmount = _restLeft / kRestSeconds;
    // Rested while showing the padlock: the next link asks again.
    if (_restLeft <= 0) _wrong = 0;
}

bool TikoParentalGate::Ask(const std::string& url) {
    if (IsShowing() || url.empty() || !Platform::WebUrl::Normalize(url)) return false;
    _showing = true;
    if (VELTO_CONFIGURED(panel)) panel->SetActive(true);
    if (IsResting()) {
        ShowResting();
        return true;
    }
    _url = url;
    _typed.clear();
    // The upper bound is passed as one past the largest factor. Factors of 2 to 12 give products
    // from 4 to 144, which fit in kMaxDigits.
    _a = Velto::MathExtensions::RandomBetween(kMinFactor, kMaxFactor + 1);
    _b = Velto::MathExtensions::RandomBetween(kMinFactor, kMaxFactor + 1);
    ShuffleKeys();
    if (VELTO_CONFIGURED(txtQuestion)) txtQuestion->text = Question();
    if (VELTO_CONFIGURED(askingLook)) askingLook->SetActive(true);
    if (VELTO_CONFIGURED(restingLook)) restingLook->SetActive(false);
    ShowTyped();
    return true;
}

void TikoParentalGate::ShuffleKeys() {
    // Fisher-Yates over the seeded random numbers, from the order they were built in, so the same draws
    // give the same keypad.
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<int>(i);
    for (std::size_t i = _order.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(Velto::MathExtensions::RandomBetween(0, static_cast<int>(i)));
        std::swap(_order[i - 1], _order[j]);
    }
    // _order[place] is the digit that stands there: if _order[0] is 7, key 7 moves to where key 0
    // was built.
    for (std::size_t place = 0; place < _order.size(); ++place) {
        auto* key = keys[static_cast<std::size_t>(_order[place])];
        if (auto* rect = key ? key->GetNode().Rect() : nullptr) rect->SetAnchoredPosition(_places[place]);
    }
}

void TikoParentalGate::ShowResting() {
    _url.clear();
    _typed.clear();
    if (VELTO_CONFIGURED(askingLook)) askingLook->SetActive(false);
    if (VELTO_CONFIGURED(restingLook)) restingLook->SetActive(true);
    if (VELTO_CONFIGURED(restTimer)) restTimer->fillAmount = _restLeft / kRestSeconds;
}

void TikoParentalGate::Press(int digit) {
    if (_url.empty() || digit < 0 || digit > 9) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    if (_typed.size() >= static_cast<std::size_t>(kMaxDigits)) return;
    _typed += static_cast<char>('0' + digit);
    ShowTyped();
}

void TikoParentalGate::PressBack() {
    if (_url.empty()) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    if (!_typed.empty()) _typed.pop_back();
    ShowTyped();
}

void TikoParentalGate::PressOk() {
    if (_url.empty() || _typed.empty()) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    // Compared as text, so for 7 times 12 only "84" is right and "084" counts as wrong.
    const bool right = _typed == std::to_string(_a * _b);
    const std::string url = std::move(_url);
    if (!right) {
        // The first two misses in a row close the gate. The third leaves the panel up with the
        // padlock, and OnClosed waits until Close.
        if (++_wrong >= kMaxWrong) {
            // Rests from now on: the padlock shows at once, so the one tapping sees why nothing opens.
            _restLeft = kRestSeconds;
            ShowResting();
            return;
        }
        Hide();
        OnClosed();
        return;
    }
    _wrong = 0;
    // Hidden before the event fires, so a listener that calls Ask is not refused as already
    // asking. Hide clears _url, hence the local copy of the address.
    Hide();
    Platform::UrlOpener::Open(url);
    OnOpened(url);
}

// Tests _showing and not _url, so the close button also works on the padlock. A running rest goes
// on counting down afterwards.
void TikoParentalGate::Close() {
    if (!IsShowing()) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    Hide();
    OnClosed();
}

bool TikoParentalGate::IsShowing() const {
    return _showing;
}

std::string TikoParentalGate::Question() const {
    std::string text = "{0} times {1}?";
    if (_locale)
        if (auto localized = _locale->GetText("gate_question")) text = *localized;
    ReplaceFirst(text, "{0}", NumberWord(_a));
    ReplaceFirst(text, "{1}", NumberWord(_b));
    return text;
}

// Each word falls back to English by itself when its translation is missing; a number outside 0 to
// 12 is written in digits.
std::string TikoParentalGate::NumberWord(int n) const {
    if (n < 0 || n >= static_cast<int>(kEnglishNumbers.size())) return std::to_string(n);
    if (_locale)
        if (auto word = _locale->GetText("gate_number_" + std::to_string(n))) return *word;
    return kEnglishNumbers[static_cast<std::size_t>(n)];
}

void TikoParentalGate::ShowTyped() {
    VELTO_REQUIRE(txtAnswer);
    // Nothing typed yet shows a question mark.
    std::string shown(_typed.empty() ? 1 : _typed.size() * 2 - 1, '?');
    for (std::size_t i = 0; i < _typed.size(); ++i) {
        // Digits take the even positions and spaces the odd ones: "12" starts as three characters
        // and becomes "1 2".
        shown[i * 2] = _typed[i];
        if (i > 0) shown[i * 2 - 1] = ' ';
    }
    txtAnswer->text = std::move(shown);
}

void TikoParentalGate::Hide() {
    _showing = false;
    _url.clear();
    _typed.clear();
    if (VELTO_CONFIGURED(panel)) panel->SetActive(false);
}

// True means the gate came up, with a question or the padlock, not that the link was opened.
bool TikoParentalGate::Open(const std::string& url) {
    auto* engine = Velto::VEngine::Instance();
    auto* gate = engine ? engine->GetSystem<TikoParentalGate>(false) : nullptr;
    return gate && gate->Ask(url);
}

}  // namespace Tiko
