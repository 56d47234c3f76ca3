// The promotion model as the server system fetches it, from a server in this process: a body that is a
// model is published once and as it reads; anything else publishes nothing and is asked for again later.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "ServedApp.h"
#include "platform/scene/Node.h"
#include "shell/TikoServerSystem.h"

namespace {

using Rig = Fuzz::ServedApp;

/// The model a body holds, as any reader of it would see it; none when the body is no model.
std::optional<Tiko::TikoServerModel> ModelOf(const std::string& body) {
    const auto document = Velto::Serialization::JsonDataSerializer::Parse(body);
    if (!document || !document->is_object()) return std::nullopt;
    Tiko::TikoServerModel model;
    Velto::Serialization::ReadReport report;
    if (!Velto::Serialization::FromJson(*document, model, report)) return std::nullopt;
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    const std::string body = rig.Serve(data, size);

    Platform::Node& node = rig.app.GetWorld().CreateRoot("Promotions");
    auto& system = node.AddComponent<Tiko::TikoServerSystem>();
    std::string url = rig.server.Url();
    const std::string name = "promo.json";
    system.baseUrl = url.substr(0, url.size() - name.size());
    system.modelName = name;
    int published = 0;
    Platform::ScopedSubscription subscription =
        system.Model.Subscribe([&](const Tiko::TikoServerModel&) { ++published; });
    system.DownloadModel();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (published == 0 && !system.IsRetrying() && std::chrono::steady_clock::now() < deadline) {
        rig.app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Fuzz::Check(published > 0 || system.IsRetrying(), "a download ends");
    Fuzz::Check(system.Attempts() == 1, "one download at a time");

    const auto expected = ModelOf(body);
    if (expected) {
        Fuzz::Check(published == 1 && !system.IsRetrying(), "a model is published once and not asked again");
        const std::string text = Velto::Serialization::ToText(system.Model.Value());
        Fuzz::Check(text == Velto::Serialization::ToText(*expected),
                    "what is published is what the body says");
        const auto again = ModelOf(text);
        Fuzz::Check(again && Velto::Serialization::ToText(*again) == text,
                    "a published model reads back the same");
    } else {
        Fuzz::Check(published == 0 && system.IsRetrying(),
                    "a body that is no model publishes nothing and is retried");
    }
    Platform::Node::Destroy(&node);
    rig.app.Step(1.0f / 60.0f);
    return 0;
}
