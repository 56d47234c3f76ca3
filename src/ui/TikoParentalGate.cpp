/*
 * Guards outgoing links with a multiplication question. Ask stores the address and draws two
 * factors, Press collects digits until there are two and then opens the address or reports a
 * refusal, and Close gives up early. A non-empty _url is the sole sign that a question is pending,
 * so Ask refuses to replace one, and Press and Close do nothing without one. InitGate has to run
 * before StartSystem, since it overwrites the locale and sound manager that StartSystem looks up.
 */
#include "ui/TikoParentalGate.h"

#include <algorithm>
#include <array>

#include "audio/VAudioSystem.h"
#include "audio/VSfxManager.h"
#include "core/MathExtensions.h"
#include "core/VEngine.h"
#include "input/VTappableUI.h"
#include "locale/VLocaleSystem.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/UrlOpener.h"
#include "platform/WebUrl.h"

namespace Tiko {
namespace {

constexpr std::array<const char*, 10> kEnglishNumbers = {"zero", "one", "two",   "three", "four",
                                                         "five", "six", "seven", "eight", "nine"};

// Leaves text unchanged when what is not in it, so a translation may omit a placeholder or put {1}
// before {0}.
void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

void TikoParentalGate::InitSystem() {
    InitGate(nullptr, nullptr);
}

void TikoParentalGate::StartSystem(Velto::VEngine& engine) {
    _locale = engine.GetSystem<Velto::VLocaleSystem>(false);
    if (auto* audio = engine.GetSystem<Velto::Audio::VAudioSystem>(false))
        _sfx = audio->GetManager<Velto::Audio::VSfxManager>();
}

void TikoParentalGate::InitGate(Velto::VLocale* locale, Velto::Audio::VSfxManager* sfx) {
    _locale = locale;
    _sfx = sfx;
    // Dropping the old subscriptions first keeps a second InitGate from making one tap type its
    // digit twice.
    _subscriptions.clear();
    for (std::size_t d = 0; d < keys.size() && d < 10; ++d) {
        if (!keys[d]) continue;
        keys[d]->InitTappable(nullptr);
        keys[d]->AddScaleListener(0.95f, 1.0f);
        _subscriptions.push_back(keys[d]->OnEndInside +=
                                 [this, d](const Platform::PointerEvent&) { Press(static_cast<int>(d)); });
    }
    if (btnClose) {
        btnClose->InitTappable(nullptr);
        btnClose->AddScaleListener(0.95f, 1.0f);
        _subscriptions.push_back(btnClose->OnEndInside += [this](const Platform::PointerEvent&) { Close(); });
    }
    Hide();
}

bool TikoParentalGate::Ask(const std::string& url) {
    if (IsShowing() || url.empty() || !Platform::WebUrl::Normalize(url)) return false;
    _url = url;
    _typed.clear();
    // Two factors whose product has two digits, so every answer takes exactly two taps.
    _a = Velto::MathExtensions::RandomBetween(kMinFactor, kMaxFactor + 1);
    // The lower bound is 10 / _a rounded up: _a = 3 gives (10 + 2) / 3 = 4 and a product of at
    // least 12, while _a = 9 gives 2 and at least 18.
    _b = Velto::MathExtensions::RandomBetween(std::max(kMinFactor, (10 + _a - 1) / _a), kMaxFactor + 1);
    if (txtQuestion) txtQuestion->text = Question();
    ShowTyped();
    if (panel) panel->SetActive(true);
    return true;
}

void TikoParentalGate::Press(int digit) {
    if (!IsShowing() || digit < 0 || digit > 9) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    _typed += static_cast<char>('0' + digit);
    ShowTyped();
    if (_typed.size() < 2) return;
    const bool right = _typed == std::to_string(_a * _b);
    // Taken out before Hide clears it, as it is still needed below. Hiding first means that
    // listeners of OnClosed and OnOpened find the gate no longer asking.
    const std::string url = std::move(_url);
    Hide();
    if (!right) {
        OnClosed();
        return;
    }
    Platform::UrlOpener::Open(url);
    OnOpened(url);
}

void TikoParentalGate::Close() {
    if (!IsShowing()) return;
    if (_sfx) _sfx->PlaySound(sfxTap);
    Hide();
    OnClosed();
}

bool TikoParentalGate::IsShowing() const {
    return !_url.empty();
}

std::string TikoParentalGate::Question() const {
    std::string text = "{0} times {1}?";
    if (_locale)
        if (auto localized = _locale->GetText("gate_question")) text = *localized;
    ReplaceFirst(text, "{0}", NumberWord(_a));
    ReplaceFirst(text, "{1}", NumberWord(_b));
    return text;
}

std::string TikoParentalGate::NumberWord(int n) const {
    if (n < 0 || n > 9) return std::to_string(n);
    if (_locale)
        if (auto word = _locale->GetText("gate_number_" + std::to_string(n))) return *word;
    return kEnglishNumbers[static_cast<std::size_t>(n)];
}

void TikoParentalGate::ShowTyped() {
    if (!txtAnswer) return;
    std::string shown;
    // Before the first tap this gives "? ?", and after typing 2 it gives "2 ?".
    for (std::size_t i = 0; i < 2; ++i) {
        if (i > 0) shown += ' ';
        shown += i < _typed.size() ? _typed[i] : '?';
    }
    txtAnswer->text = shown;
}

void TikoParentalGate::Hide() {
    _url.clear();
    _typed.clear();
    if (panel) panel->SetActive(false);
}

bool TikoParentalGate::Open(const std::string& url) {
    auto* engine = Velto::VEngine::Instance();
    auto* gate = engine ? engine->GetSystem<TikoParentalGate>(false) : nullptr;
    // True means only that the question is up; the link opens later, in Press, if the answer is
    // right.
    return gate && gate->Ask(url);
}

}  // namespace Tiko
