#include "locale/TikoSettings.h"

#include "audio/VCoreExtAudio.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "input/VTappableUI.h"
#include "locale/TikoSettingsView.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace Tiko {
namespace {

float VolumeOf(bool on) {
    return on ? 1.0f : 0.0f;
}

}  // namespace

std::filesystem::path TikoSettings::SavePath() const {
    return Platform::PersistentDataPath() / kFileName;
}

void TikoSettings::InitSystem() {
    // An unusable file has been kept aside by the serializer; like a missing one it means defaults.
    bool partial = false;
    if (auto loaded = _serializer.Load<SaveModel>(SavePath(), &partial)) {
        _saveModel = *loaded;
        _onDisk = *loaded;
        if (partial) Save();
    } else {
        _saveModel = SaveModel{};
        Save();
    }
    _loaded = true;
    _isSfxOn.Next(_saveModel.sfxOn);
    _isBgmOn.Next(_saveModel.bgmOn);
}

void TikoSettings::StartSystem(Velto::VEngine& engine) {
    Engine = &engine;
    LocaleSystem = engine.GetSystem<Velto::VLocaleSystem>(true);
    if (LocaleSystem) LocaleSystem->SelectedLang.Next(_saveModel.lang);
    Sfx = Velto::VCoreExt::GetSfxManager(engine);
    if (Sfx) Sfx->SetVolume(VolumeOf(_saveModel.sfxOn));
    // The music channel is silent until this is set: without it the game would have no music at all.
    Bgm = Velto::VCoreExt::GetBgmManager(engine);
    if (Bgm) Bgm->SetVolume(VolumeOf(_saveModel.bgmOn));

    if (view) {
        view->InitView(*this);
        view->Hide();
        _startShow = view->OnStartShow += [this](bool) { PlayTapSound(); };
        _endShow = view->OnEndShow += [this](bool shown) {
            if (!shown) Save();
        };
    }
    if (btnSettings) {
        // The panel is screen-space UI: no camera.
        btnSettings->InitTappable(nullptr);
        btnSettings->AddScaleListener(0.95f, 1.0f);
        _tapSettings = btnSettings->OnEndInside += [this](const Platform::PointerEvent&) { Show(); };
    }
    // A phone kills apps in the background without warning: whatever the player changed with the panel
    // still open must be on disk before that.
    if (auto* app = Platform::App::Current())
        _appPause = app->OnPause += [this](bool paused) {
            if (paused) SaveIfChanged();
        };
}

void TikoSettings::UpdateSystem(float dt) {
    if (VELTO_CONFIGURED(view)) view->UpdateView(dt);
    if (_retry.Due(dt)) Save();
}

void TikoSettings::SetIsSfxOn(bool v) {
    PlayTapSound();
    _saveModel.sfxOn = v;
    if (Sfx) Sfx->SetVolume(VolumeOf(v));
    _isSfxOn.Next(v);
    OnChangeSfx(v);
}

void TikoSettings::SetIsBgmOn(bool v) {
    PlayTapSound();
    _saveModel.bgmOn = v;
    if (Bgm) Bgm->SetVolume(VolumeOf(v));
    _isBgmOn.Next(v);
    OnChangeBgm(v);
}

void TikoSettings::SetLanguage(const std::string& code) {
    PlayTapSound();
    _saveModel.lang = code;
    if (LocaleSystem) LocaleSystem->SelectedLang.Next(code);
}

bool TikoSettings::Save() {
    if (!_serializer.Save(_saveModel, SavePath(), false)) {
        _retry.Failed();
        return false;
    }
    _retry.Succeeded();
    _onDisk = _saveModel;
    return true;
}

void TikoSettings::SaveIfChanged() {
    if (_loaded && _onDisk != _saveModel) Save();
}

void TikoSettings::Show() {
    if (VELTO_CONFIGURED(view)) view->Show(true);
}

void TikoSettings::Hide() {
    if (VELTO_CONFIGURED(view)) view->Show(false);
}

void TikoSettings::PlayTapSound() {
    if (Sfx) Sfx->PlaySound(sfxTap);
}

void TikoSettings::Destroyed() {
    // The end of the run (the window closed) with the panel still open, or a failed save still waiting.
    SaveIfChanged();
    if (_retry.Pending())
        Platform::Log::Error("The game ends without its settings saved: the changes since the last save to " +
                             SavePath().string() + " are lost");
}

}  // namespace Tiko
