/*
 * Fills a label once, at init, with the text of its key; without an engine, a locale system or a
 * matching text it becomes empty.
 */
#include "icecream/ZeliGameLocaleTM.h"

#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "locale/VLocaleSystem.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGameLocaleTM::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    if (!txt) return;
    Velto::VEngine* engine = gc.Engine();
    auto* locale = engine ? engine->GetSystem<Velto::VLocaleSystem>(true) : nullptr;
    txt->text = locale ? locale->GetText(id).value_or(std::string()) : std::string();
}

}  // namespace Tiko::IceCream
