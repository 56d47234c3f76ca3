#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "audio/ISettingsProvider.h"
#include "core/Event.h"
#include "core/ISystem.h"
#include "core/JsonDataSerializer.h"
#include "core/VObservable.h"
#include "core/VSaveRetry.h"
#include "platform/scene/Component.h"

namespace Velto {
class VEngine;
class VLocaleSystem;
namespace Audio {
class VSfxManager;
class VBgmManager;
}  // namespace Audio
namespace TwoDee {
class VTappableUI;
}
}  // namespace Velto

namespace Tiko {

class TikoSettingsView;

/// The player's switches: sound effects, music and language. Kept in "<persistent data>/settings.json",
/// applied to the audio managers and the locale system at start and on every change, and edited in the
/// settings panel.
///
/// The file is written on the first run, at the end of every panel hide, and whenever the app goes to
/// the background (or the system ends) with a change not yet written, so a change made with the panel
/// open survives the app being closed from the background.
///
/// The system is also the game's `ISettingsProvider`: scene sound players find it with GetSystem. That is
/// why the sound switches read as observables (`IsSfxOn().Value()` is the switch itself); their writes are
/// SetIsSfxOn and SetIsBgmOn.
class TikoSettings : public Platform::Component,
                     public Velto::ISystem,
                     public Velto::Audio::ISettingsProvider {
  public:
    /// What "settings.json" holds, in file order.
    struct SaveModel {
        bool sfxOn = true;
        bool bgmOn = true;
        std::string lang = "en";
        /// Members of the file this version does not know; written back as they were.
        Velto::Serialization::UnknownMembers unknownMembers;

        bool operator==(const SaveModel&) const = default;

        static constexpr auto Fields() {
            using Velto::Serialization::Field;
            return std::tuple{Field{"sfxOn", &SaveModel::sfxOn}, Field{"bgmOn", &SaveModel::bgmOn},
                              Field{"lang", &SaveModel::lang}};
        }
    };

    static constexpr const char* kFileName = "settings.json";

    /// Raised after the switch changed, with its new state.
    Velto::Event<bool> OnChangeSfx;
    Velto::Event<bool> OnChangeBgm;

    // --- found at start
    Velto::VEngine* Engine = nullptr;
    Velto::VLocaleSystem* LocaleSystem = nullptr;
    Velto::Audio::VSfxManager* Sfx = nullptr;
    Velto::Audio::VBgmManager* Bgm = nullptr;

    // --- configured
    /// The panel; hidden at start.
    TikoSettingsView* view = nullptr;
    /// Played on every settings action.
    std::string sfxTap = "tap";
    /// Opens the panel when tapped.
    Velto::TwoDee::VTappableUI* btnSettings = nullptr;

    /// Loads the file; on the first run (or when the file is unusable) writes the defaults at once.
    void InitSystem() override;
    /// Applies the switches to the locale system and the audio managers and prepares the panel.
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float dt) override;

    const Velto::VObservable<bool>& IsBgmOn() const override { return _isBgmOn; }
    const Velto::VObservable<bool>& IsSfxOn() const override { return _isSfxOn; }
    /// Plays the tap at the loudness in force before the change: switching on is heard, switching off
    /// silences the tap at once. None of the setters writes the file.
    void SetIsSfxOn(bool v);
    /// Mutes or restores the music channel; the track keeps running either way.
    void SetIsBgmOn(bool v);
    const std::string& Language() const { return _saveModel.lang; }
    /// Switches every subscribed text to the language at once.
    void SetLanguage(const std::string& code);

    const SaveModel& Model() const { return _saveModel; }
    std::filesystem::path SavePath() const;
    /// Writes the switches over the file. Returns whether they reached the disk.
    bool Save();
    /// Entry points for the settings button and the panel's close button.
    void Show();
    void Hide();
    void PlayTapSound();

  protected:
    void Destroyed() override;

  private:
    void SaveIfChanged();

    SaveModel _saveModel;
    Velto::Serialization::JsonDataSerializer _serializer;
    Velto::VObservable<bool> _isBgmOn{true};
    Velto::VObservable<bool> _isSfxOn{true};
    /// What the file holds as far as this run knows; none until it was read or written.
    std::optional<SaveModel> _onDisk;
    /// Nothing is written for a system that never loaded the file: it would overwrite the player's.
    bool _loaded = false;
    Velto::ScopedSubscription _startShow;
    Velto::ScopedSubscription _endShow;
    Velto::ScopedSubscription _tapSettings;
    Velto::ScopedSubscription _appPause;
    /// A failed save is tried again within seconds.
    Velto::Serialization::VSaveRetry _retry;
};

}  // namespace Tiko
