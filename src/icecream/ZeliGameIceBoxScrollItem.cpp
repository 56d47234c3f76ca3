#include "icecream/ZeliGameIceBoxScrollItem.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliCreamLook.h"
#include "icecream/ZeliGameController.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace Tiko::IceCream {

namespace {

// Capitals, which young readers know first: ASCII and the accented letters of Latin-1.
std::string Upper(std::string s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            s[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < s.size()) {
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) s[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return s;
}

}  // namespace

void ZeliGameIceBoxScrollItem::SetModel(ZeliGameController& gc,
                                        const Tiko::Food::TikoProgressRecipeModel& model) {
    _gc = &gc;
    Velto::VEngine* engine = gc.Engine();
    _recipeSystem = engine ? engine->GetSystem<Tiko::Food::TikoFoodRecipeSystem>(false) : nullptr;
    _model = model;
    id = model.id;

    const Tiko::Food::TikoRecipeModel* recipe = nullptr;
    if (_recipeSystem) {
        auto it = std::find_if(_recipeSystem->combos.begin(), _recipeSystem->combos.end(),
                               [&](const Tiko::Food::TikoRecipeModel& r) { return r.id == model.id; });
        if (it != _recipeSystem->combos.end()) recipe = &*it;
    }
    if (panelNew) panelNew->GetNode().SetActive(model.isNew);

    const ZeliCreamLook look = ZeliCreamLook::Of(model.id);
    if (srSwirl) {
        std::shared_ptr<const Platform::Sprite> swirl;
        if (model.isUnlocked && !look.swirl.empty())
            swirl = Platform::Resources::LoadSprite(resourcePrefixSwirl + "/" + look.swirl);
        srSwirl->GetNode().SetActive(swirl != nullptr);
        srSwirl->sprite = std::move(swirl);
    }
    if (srOwn) srOwn->GetNode().SetActive(_isOwn);
    if (!model.isUnlocked && sprLocked) {
        if (boundRenderer) boundRenderer->sprite = sprLocked;
    } else {
        const std::string path = resourcePrefix.empty() ? look.base : resourcePrefix + "/" + look.base;
        auto sprite = Platform::Resources::LoadSprite(path);
        Velto::Assert::Null(sprite, &GetNode(), "missing ice-box picture " + path);
        if (boundRenderer) {
            boundRenderer->sprite = std::move(sprite);
            if (!model.isUnlocked) boundRenderer->material = matLocked;
        }
    }
    if (txtTitle) txtTitle->text = model.isUnlocked ? (recipe ? Upper(recipe->name) : "") : "???";
}

void ZeliGameIceBoxScrollItem::MarkOwn() {
    _isOwn = true;
    GetNode().SetName("OwnCream");
    if (srOwn) srOwn->GetNode().SetActive(true);
}

void ZeliGameIceBoxScrollItem::OnTap() {
    if (!_model.isUnlocked || !_gc) return;
    _gc->OnSelectIceCream.Raise(_model.id);
    Platform::Resources::UnloadUnused();
}

}  // namespace Tiko::IceCream
