/*
 * Loads one model of addresses and serves it to the rest of the game. InitSystem has to run before
 * StartSystem, which passes the loaded privacy address on to the settings view. Other code reaches
 * the model through Find and tests an address with IsOpenable before offering it.
 */
#include "shell/TikoLinks.h"

#include "core/JsonDataSerializer.h"
#include "core/VEngine.h"
#include "locale/TikoSettings.h"
#include "locale/TikoSettingsView.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/WebUrl.h"
#include "ui/TikoParentalGate.h"

namespace Tiko {

void TikoLinks::InitSystem() {
    _model = {};
    if (!file.empty()) {
        // The addresses are used as written or not at all.
        Velto::Serialization::JsonDataSerializer serializer({.salvageDamaged = false});
        // A file that fails to load leaves the model empty; the shipped resource is not tried in
        // its place.
        if (auto loaded = serializer.Load<TikoLinksModel>(file)) _model = std::move(*loaded);
        return;
    }
    const auto text = Platform::Resources::LoadText(kResource);
    if (!text) return;
    if (auto parsed = Parse(text->text))
        _model = std::move(*parsed);
    else
        Platform::Log::Error("Links: data/links.json is not a links document; no links");
}

void TikoLinks::StartSystem(Velto::VEngine& engine) {
    auto* settings = engine.GetSystem<TikoSettings>(false);
    if (!settings || !settings->view) return;
    settings->view->urlPrivacyPolicy = _model.privacyPolicy;
    // Captures nothing, so the stored function does not depend on this object's lifetime.
    settings->view->openLink = [](const std::string& url) { TikoParentalGate::Open(url); };
}

TikoPlatformDependentString TikoLinks::RateUsUrl() const {
    return {_model.rateUs.ios, _model.rateUs.google, _model.rateUs.amazon};
}

const TikoLinks* TikoLinks::Find() {
    auto* engine = Velto::VEngine::Instance();
    return engine ? engine->GetSystem<TikoLinks>(false) : nullptr;
}

std::optional<TikoLinksModel> TikoLinks::Parse(std::string_view text) {
    const auto document = Velto::Serialization::JsonDataSerializer::Parse(text);
    TikoLinksModel model;
    Velto::Serialization::ReadReport report;
    // Only an unreadable document gives no model. Members of the wrong type are merely logged, and
    // the rest is still returned.
    if (!document || !Velto::Serialization::FromJson(*document, model, report)) return std::nullopt;
    if (!report.IsClean()) Platform::Log::Warn("Links: members of the wrong type were left out");
    return model;
}

bool TikoLinks::IsOpenable(std::string_view url) {
    // Normalize serves as a test here; its result is dropped and callers keep the address as
    // written.
    return !url.empty() && Platform::WebUrl::Normalize(url).has_value();
}

}  // namespace Tiko
