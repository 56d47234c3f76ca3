#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/ISystem.h"
#include "core/JsonRecord.h"
#include "platform/scene/Component.h"
#include "shell/TikoPlatformDependentString.h"

namespace Tiko {

/// One of the maker's other apps, as the cross-promotion panels show it.
struct TikoLinkApp {
    std::string id;
    /// A locale key, or the text itself when no language has such a key.
    std::string desc;
    /// Sprite path of the icon; empty or missing: the placeholder icon.
    std::string icon;
    std::string iosUrl;
    std::string googleUrl;
    std::string amazonUrl;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &TikoLinkApp::id},
                          Field{"desc", &TikoLinkApp::desc},
                          Field{"icon", &TikoLinkApp::icon},
                          Field{"iosUrl", &TikoLinkApp::iosUrl},
                          Field{"googleUrl", &TikoLinkApp::googleUrl},
                          Field{"amazonUrl", &TikoLinkApp::amazonUrl}};
    }
};

/// One address per app market.
struct TikoMarketLinks {
    std::string ios;
    std::string google;
    std::string amazon;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"ios", &TikoMarketLinks::ios}, Field{"google", &TikoMarketLinks::google},
                          Field{"amazon", &TikoMarketLinks::amazon}};
    }
};

/// Where the promotion model comes from; an empty address means the game never asks.
struct TikoPromoServerLinks {
    std::string baseUrl;
    std::string modelName;
    float delayRetry = 60;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"baseUrl", &TikoPromoServerLinks::baseUrl},
                          Field{"modelName", &TikoPromoServerLinks::modelName},
                          Field{"delayRetry", &TikoPromoServerLinks::delayRetry}};
    }
};

/// Every address the game may send a grown-up to, and the promotion server.
struct TikoLinksModel {
    std::string privacyPolicy;
    TikoMarketLinks rateUs;
    std::vector<TikoLinkApp> apps;
    TikoPromoServerLinks promoServer;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"privacyPolicy", &TikoLinksModel::privacyPolicy},
                          Field{"rateUs", &TikoLinksModel::rateUs}, Field{"apps", &TikoLinksModel::apps},
                          Field{"promoServer", &TikoLinksModel::promoServer}};
    }
};

/// The links file, read once when the engine starts its systems. A file that cannot be used means no
/// links at all: every button that would open one hides, and nothing goes online.
class TikoLinks : public Platform::Component, public Velto::ISystem {
  public:
    /// The shipped file, as a text resource.
    static constexpr std::string_view kResource = "data/links";

    /// A links file on disk to read instead of the shipped one (an unusable one is kept aside as
    /// save files are); empty: the shipped resource.
    std::filesystem::path file;

    void InitSystem() override;
    /// Hands the privacy policy's address and the parental gate to the settings panel.
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float) override {}

    const TikoLinksModel& Model() const { return _model; }
    /// The review page in each market.
    TikoPlatformDependentString RateUsUrl() const;
    /// The privacy policy's address; empty when there is none to open.
    const std::string& PrivacyPolicy() const { return _model.privacyPolicy; }

    /// The links of the live engine, or nullptr when it has none.
    static const TikoLinks* Find();
    /// The model of links JSON text; none when the text is not a links document.
    static std::optional<TikoLinksModel> Parse(std::string_view text);
    /// Whether an address is one a button may offer: a plain http or https address.
    static bool IsOpenable(std::string_view url);

  private:
    TikoLinksModel _model;
};

}  // namespace Tiko
