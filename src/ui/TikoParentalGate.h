#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ISystem.h"
#include "platform/Component.h"

namespace Platform {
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
/// the chosen language ("seven times four"), answered with two digits on a keypad: a grown-up passes
/// at once, a small child tapping at random almost never does. A right answer opens the link; a wrong
/// one, or the close button, closes the gate and opens nothing.
///
/// It lives for the whole app as a system of the engine, so every opener finds it with Open.
class TikoParentalGate : public Platform::Component, public Velto::ISystem {
  public:
    static constexpr int kMinFactor = 2;
    static constexpr int kMaxFactor = 9;

    // --- configured
    /// Everything that shows while the gate asks; inactive otherwise.
    Platform::Node* panel = nullptr;
    Platform::Text* txtQuestion = nullptr;
    /// The digits typed so far.
    Platform::Text* txtAnswer = nullptr;
    /// keys[d] types digit d.
    std::vector<Velto::TwoDee::VTappableUI*> keys;
    Velto::TwoDee::VTappableUI* btnClose = nullptr;
    std::string sfxTap = "tap";

    /// A right answer opened this address.
    Velto::Event<const std::string&> OnOpened;
    /// The gate closed without opening anything.
    Velto::Event<> OnClosed;

    void InitSystem() override;
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float) override {}

    /// Hooks the keys and hides the gate; texts come from `locale` when given.
    void InitGate(Velto::VLocale* locale, Velto::Audio::VSfxManager* sfx);

    /// Asks a new question for `url`. False, showing nothing, when the address is not a plain http or
    /// https one or the gate is already asking.
    bool Ask(const std::string& url);
    void Press(int digit);
    void Close();

    bool IsShowing() const;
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
    void Hide();

    Velto::VLocale* _locale = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::string _url;
    std::string _typed;
    int _a = 0;
    int _b = 0;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko
