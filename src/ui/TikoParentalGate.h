#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ISystem.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Image;
class Node;
class Text;
}  // namespace Platform
namespace Velto {
class VLocale;
namespace TwoDee {
class VTappableUI;
}
namespace Audio {
class VSfxManager;
}
}  // namespace Velto

namespace Tiko {

/// Stands in front of every link that leaves the game. It asks a multiplication written in words in
/// the chosen language ("seven times twelve"), answered on a keypad and handed in with the tick key: a
/// grown-up passes at once, a small child tapping at random almost never does. Answers have one, two or
/// three digits, so counting taps tells nothing, and the digits sit in another order at every question
/// (drawn from the seeded random numbers, so a seeded run repeats), so a child cannot learn where to
/// tap. A right answer opens the link; a wrong one, or the close button, closes the gate and opens
/// nothing. After kMaxWrong wrong answers in a row the gate rests for kRestSeconds: asked meanwhile, it
/// shows a shut padlock whose ring empties as the time passes, and no link opens.
///
/// It lives for the whole app as a system of the engine, so every opener finds it with Open.
class TikoParentalGate : public Platform::Component, public Velto::ISystem {
  public:
    static constexpr int kMinFactor = 2;
    static constexpr int kMaxFactor = 12;
    static constexpr int kMaxDigits = 3;
    static constexpr int kMaxWrong = 3;
    static constexpr float kRestSeconds = 60;

    // --- configured
    /// Everything that shows while the gate asks; inactive otherwise.
    Platform::Node* panel = nullptr;
    Platform::Text* txtQuestion = nullptr;
    /// The digits typed so far.
    Platform::Text* txtAnswer = nullptr;
    /// keys[d] types digit d. Their places are shuffled among the places they were built at.
    std::vector<Velto::TwoDee::VTappableUI*> keys;
    /// Hands in what was typed.
    Velto::TwoDee::VTappableUI* keyOk = nullptr;
    /// Takes back the last digit typed.
    Velto::TwoDee::VTappableUI* keyBack = nullptr;
    Velto::TwoDee::VTappableUI* btnClose = nullptr;
    /// What shows while asking (question, answer, keys), and what shows while the gate rests.
    Platform::Node* askingLook = nullptr;
    Platform::Node* restingLook = nullptr;
    /// A radial fill that empties over the rest.
    Platform::Image* restTimer = nullptr;
    std::string sfxTap = "tap";

    /// A right answer opened this address.
    Velto::Event<const std::string&> OnOpened;
    /// The gate closed without opening anything.
    Velto::Event<> OnClosed;

    void InitSystem() override;
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float dt) override;

    /// Hooks the keys and hides the gate; texts come from `locale` when given.
    void InitGate(Velto::VLocale* locale, Velto::Audio::VSfxManager* sfx);

    /// Asks a new question for `url`. False, showing nothing, when the address is not a plain http or
    /// https one or the gate is already asking.
    /// While the gate rests it shows the padlock instead, and true.
    bool Ask(const std::string& url);
    void Press(int digit);
    void PressBack();
    void PressOk();
    void Close();

    bool IsShowing() const;
    bool IsResting() const { return _restLeft > 0; }
    float RestLeft() const { return _restLeft; }
    int WrongInARow() const { return _wrong; }
    /// The digit whose key stands at each of the keypad's places, in the order they were built.
    const std::vector<int>& KeyOrder() const { return _order; }
    int FactorA() const { return _a; }
    int FactorB() const { return _b; }
    const std::string& Typed() const { return _typed; }
    /// The question as the grown-up reads it.
    std::string Question() const;

    /// Asks the live engine's gate; without a gate nothing ever opens.
    static bool Open(const std::string& url);

  private:
    std::string NumberWord(int n) const;
    void ShowTyped();
    void ShowResting();
    void ShuffleKeys();
    void Hide();

    Velto::VLocale* _locale = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::string _url;
    std::string _typed;
    int _a = 0;
    int _b = 0;
    int _wrong = 0;
    float _restLeft = 0;
    bool _showing = false;
    std::vector<Platform::Vec2> _places;
    std::vector<int> _order;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko
