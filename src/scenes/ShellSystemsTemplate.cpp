/*
 * Builds node templates that each carry one shell component, added by the function stored in the
 * template. The server's template also copies its address, model name and retry delay from the
 * live links, so the links node has to be created and initialised first. When no links system is
 * found, the server component keeps its own defaults.
 */
#include "scenes/ShellSystemsTemplate.h"

#include "shell/TikoLinks.h"
#include "shell/TikoReviewSystem.h"
#include "shell/TikoServerSystem.h"

namespace Scenes {

Platform::NodeTemplate LinksTemplate() {
    return {"TikoLinks", [](Platform::Node& node) { node.AddComponent<Tiko::TikoLinks>(); }};
}

Platform::NodeTemplate ReviewSystemTemplate() {
    return {"TikoReviewSystem", [](Platform::Node& node) { node.AddComponent<Tiko::TikoReviewSystem>(); }};
}

Platform::NodeTemplate ServerSystemTemplate() {
    return {"TikoServerSystem", [](Platform::Node& node) {
                auto& server = node.AddComponent<Tiko::TikoServerSystem>();
                // Systems are made in list order, so the links are read by the time this is built.
                if (const Tiko::TikoLinks* links = Tiko::TikoLinks::Find()) {
                    const Tiko::TikoPromoServerLinks& promo = links->Model().promoServer;
                    server.baseUrl = promo.baseUrl;
                    server.modelName = promo.modelName;
                    server.delayRetry = promo.delayRetry;
                }
            }};
}

}  // namespace Scenes
