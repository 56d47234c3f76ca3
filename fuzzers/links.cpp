// The links file (data/links.json, or a file on disk): a file that cannot be used gives no link at all,
// and every address the game could offer a grown-up is a plain web address or is never opened.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebUrl.h"
#include "shell/TikoIconMoreGames.h"
#include "shell/TikoLinks.h"

namespace {

using Tiko::TikoLinks;
using Tiko::TikoLinksModel;

bool NoLinks(const TikoLinksModel& m) {
    return m.privacyPolicy.empty() && m.rateUs.ios.empty() && m.rateUs.google.empty() &&
           m.rateUs.amazon.empty() && m.apps.empty() && m.promoServer.baseUrl.empty();
}

bool PlainWebAddress(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

/// Every address of the model a button could hand to the parental gate and then to the system.
std::vector<std::string> Offered(const TikoLinksModel& m) {
    std::vector<std::string> urls = {m.privacyPolicy, m.rateUs.ios, m.rateUs.google, m.rateUs.amazon};
    for (const auto& app : m.apps) {
        urls.push_back(app.iosUrl);
        urls.push_back(app.googleUrl);
        urls.push_back(app.amazonUrl);
    }
    return urls;
}

void CheckOffered(const TikoLinksModel& model) {
    for (const std::string& url : Offered(model)) {
        const std::size_t before = Platform::UrlOpener::Opened().size();
        const bool openable = TikoLinks::IsOpenable(url);
        const bool opened = Platform::UrlOpener::Open(url);
        const auto& log = Platform::UrlOpener::Opened();
        Fuzz::Check(opened == openable, "an address opens exactly when a button may offer it");
        Fuzz::Check(log.size() == before + (opened ? 1 : 0), "an address is opened once or not at all");
        if (!opened) continue;
        Fuzz::Check(PlainWebAddress(log.back()), "only a plain http or https address reaches the system");
        Fuzz::Check(Platform::WebUrl::Normalize(log.back()).has_value(), "what is opened is still allowed");
    }
}

/// A running engine whose links system reads links.json of the scratch folder, as the game's does.
struct Rig {
    explicit Rig(const Fuzz::Scratch& scratch) : file(scratch.Path() / "links.json") {
        Fuzz::WriteFile(file, "{}");
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dataDir = scratch.Path(), .assetDir = scratch.Path()});
        app->Scenes().Register(
            {"Scene", [this](Platform::World& w) {
                 w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
                     {"TikoLinks", [this](Platform::Node& n) { n.AddComponent<TikoLinks>().file = file; }}};
             }});
        app->Boot();
        app->Step(1.0f / 60);
        links = Velto::VEngine::Instance()->GetSystem<TikoLinks>();
    }
    std::filesystem::path file;
    std::unique_ptr<Platform::App> app;
    TikoLinks* links = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::Scratch scratch;
    scratch.Clear();
    // A fresh headless opener, so its list of opened addresses holds this input's only.
    Platform::UrlOpener::Set(nullptr);
    const std::string text = Fuzz::Bytes(data, size);
    const auto document = Velto::Serialization::JsonDataSerializer::Parse(text);
    const bool usable = document && document->is_object();

    // The shipped file's reader.
    const std::optional<TikoLinksModel> parsed = TikoLinks::Parse(text);
    Fuzz::Check(parsed.has_value() == usable, "only a JSON object is a links document");
    if (parsed) CheckOffered(*parsed);

    // A file on disk, read by the links system of a running engine as it starts.
    static Rig rig(scratch);
    Fuzz::Check(rig.links != nullptr, "the engine has its links");
    Fuzz::WriteFile(rig.file, text);
    TikoLinks& links = *rig.links;
    links.InitSystem();
    const auto aside = Fuzz::ReadFile(Velto::Serialization::JsonDataSerializer::KeptAsidePath(rig.file, 0));
    if (!usable) {
        Fuzz::Check(NoLinks(links.Model()), "a file that cannot be used gives no link");
        Fuzz::Check(aside == text, "a file that cannot be used is kept aside byte for byte");
    } else {
        Fuzz::Check(Fuzz::ReadFile(rig.file) == text, "reading leaves the file as it was");
        Fuzz::Check(Velto::Serialization::ToText(links.Model()) == Velto::Serialization::ToText(*parsed),
                    "the file on disk reads as the shipped one would");
    }
    CheckOffered(links.Model());

    // The more-games panels show only apps that a tap can open.
    for (const auto& app : Tiko::TikoIconMoreGames::LinkedApps())
        Fuzz::Check(TikoLinks::IsOpenable(app.Url().Get()),
                    "every app the panels show has an address to open");
    return 0;
}
