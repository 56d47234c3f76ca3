#include "icecream/ZeliGameIceBoxScrollItem.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliCreamLook.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliLocalNames.h"
#include "locale/VLocaleSystem.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "ui/TikoTextInfo.h"

namespace Tiko::IceCream {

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
    if (VELTO_CONFIGURED(panelNew)) panelNew->GetNode().SetActive(model.isNew);

    const ZeliCreamLook look = ZeliCreamLook::Of(model.id);
    if (srSwirl) {
        std::shared_ptr<const Platform::Sprite> swirl;
        if (model.isUnlocked && !look.swirl.empty())
            swirl = Platform::Resources::LoadSprite(Platform::JoinPath({resourcePrefixSwirl, look.swirl}));
        srSwirl->GetNode().SetActive(swirl != nullptr);
        srSwirl->sprite = std::move(swirl);
    }
    if (VELTO_CONFIGURED(srOwn)) srOwn->GetNode().SetActive(_isOwn);
    // A placeholder is a record of the default flavour: its tub, with the locked look.
    const auto pathOf = [this](const std::string& name) {
        return Platform::JoinPath({resourcePrefix, name});
    };
    const std::string path = pathOf(look.base);
    auto sprite = Platform::Resources::LoadSprite(path);
    Velto::Assert::Present(sprite, &GetNode(), "missing ice-box picture " + path);
    // A flavour the catalogue no longer has may have lost its picture too: it keeps a tub (the default
    // flavour's), so it stays tappable and the page, laid out by its tubs' size, keeps its shape.
    if (!sprite && _recipeSystem)
        sprite = Platform::Resources::LoadSprite(pathOf(_recipeSystem->defaultRecipeId));
    if (boundRenderer) {
        boundRenderer->sprite = std::move(sprite);
        if (!model.isUnlocked) boundRenderer->material = matLocked;
    }
    if (txtTitle) {
        txtTitle->text = model.isUnlocked ? TitleOf(engine, recipe) : "???";
        // No name, no empty sticker.
        txtTitle->GetNode().SetActive(!txtTitle->text.empty());
    }
}

std::string ZeliGameIceBoxScrollItem::TitleOf(Velto::VEngine* engine,
                                              const Tiko::Food::TikoRecipeModel* recipe) const {
    if (!recipe) return {};
    // The name the book and the verdict show, in the chosen language; the catalogue's without one.
    const Velto::VLocale* locale = engine ? engine->GetSystem<Velto::VLocaleSystem>(false) : nullptr;
    return Tiko::TikoTextInfo::ToUpper(ZeliLocalNames::Recipe(locale, recipe->id, recipe->name));
}

void ZeliGameIceBoxScrollItem::MarkOwn() {
    _isOwn = true;
    GetNode().SetName("OwnCream");
    if (VELTO_CONFIGURED(srOwn)) srOwn->GetNode().SetActive(true);
}

void ZeliGameIceBoxScrollItem::OnTap() {
    // Locked tubs, including those that fill up a page, ignore taps.
    if (!_model.isUnlocked || !_gc) return;
    _gc->OnSelectIceCream.Raise(_model.id);
    Platform::Resources::UnloadUnused();
}

}  // namespace Tiko::IceCream
