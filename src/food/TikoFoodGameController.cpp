/*
 * Runs a food scene from start to exit. Initialisation fetches the shared services, collects the
 * elements under the roots, initialises them and picks out the pages, then announces the start and
 * shows the current page. From then on each update steps the collected elements, while page
 * changes hide the old page before showing the new one. The element list may grow during
 * initialisation and updates, so both loops are built to survive that.
 */
#include "food/TikoFoodGameController.h"

#include <algorithm>

#include "audio/VCoreExtAudio.h"
#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VCoreExt.h"
#include "core/VEngine.h"
#include "core/VTaskQueue.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/TikoFoodSystem.h"
#include "input/VParticlePool.h"
#include "ui/TikoHudTutorFinger.h"

namespace Tiko::Food {

Velto::VEngine* TikoFoodGameController::Engine() const {
    return _sceneStarter ? _sceneStarter->Engine() : nullptr;
}

void TikoFoodGameController::AddObject(IGameElement& go) {
    // Elements that are no components have no node to watch, so they are marked as such and
    // stepped on every update.
    auto* component = dynamic_cast<Platform::Component*>(&go);
    _gameElements.push_back(
        {&go, component ? component->GetNode().Ref() : Platform::NodeRef{}, component != nullptr});
}

void TikoFoodGameController::ToScene(std::string scene, std::string_view withSound) {
    OnChangeScene.Raise(scene);
    if (!withSound.empty() && _sfx) _sfx->PlaySound(withSound);
    // Without a loader the call still raises the event and plays the sound, but the scene stays.
    if (_sceneLoader) Velto::VCoreExt::LoadScene(*_sceneLoader, scene);
}

void TikoFoodGameController::NextPage() {
    if (VELTO_CONFIGURED(tutorFinger)) tutorFinger->ResetAndHide();
    if (_curPage < static_cast<int>(_pages.size()) - 1) {
        _pages[_curPage]->OnHide();
        ++_curPage;
        ShowCurPage();
    }
}

void TikoFoodGameController::ToPage(int idx) {
    if (idx == _curPage || _pages.empty()) return;
    // The current index can lie outside the list when the start page was set beyond it; there is
    // no page to hide then.
    if (_curPage >= 0 && _curPage < static_cast<int>(_pages.size())) _pages[_curPage]->OnHide();
    _curPage = std::clamp(idx, 0, static_cast<int>(_pages.size()) - 1);
    ShowCurPage();
}

void TikoFoodGameController::ShowCurPage() {
    // A scene without pages, or a start page configured beyond the last one, shows nothing.
    if (_curPage < 0 || _curPage >= static_cast<int>(_pages.size())) return;
    TikoFoodGamePageBase* page = _pages[_curPage];
    page->OnShow();
    OnChangePage.Raise(page->id);
}

void TikoFoodGameController::InitSceneController(Velto::ISceneStarter& sceneStarter) {
    // Set before anything else, because elements may ask for SceneStarter() or Engine() while they
    // are being initialised.
    _sceneStarter = &sceneStarter;
    _particlePool = sceneStarter.GetController<Velto::TwoDee::VParticlePool>(true);
    Velto::Assert::Present(_particlePool, &GetNode(), "the game scene has no particle pool");

    Velto::VEngine* engine = sceneStarter.Engine();
    if (engine) {
        _system = engine->GetSystem<TikoFoodSystem>(true);
        _sceneLoader = engine->GetSystem<Velto::Tasks::VTaskQueue>(true);
        _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    }
    if (_system) _system->IncrementPlayCounter();

    if (VELTO_CONFIGURED(tutorFinger)) tutorFinger->Show(false);

    for (const Platform::NodeRef& root : rootObjects) {
        Platform::Node* node = root.Get();
        if (!node) continue;
        for (IGameElement* element : node->GetComponentsInChildren<IGameElement>(true)) {
            // An element joins the list only after its first pass, so objects it adds there come
            // before it in the update order.
            element->PreInitGameElement(*this);
            AddObject(*element);
        }
    }
    // By index: objects added during this pass are in the list and get their second pass too.
    for (std::size_t i = 0; i < _gameElements.size(); ++i) {
        // The pointer is copied out first: AddObject inside InitGameElement may reallocate the
        // list.
        IGameElement* element = _gameElements[i].element;
        element->InitGameElement(*this);
        if (auto* page = dynamic_cast<TikoFoodGamePageBase*>(element); page && !page->isIgnored)
            _pages.push_back(page);
    }

    OnStartGame.Raise();
    ShowCurPage();
}

void TikoFoodGameController::UpdateSceneController(float dt) {
    // By index and re-reading the size: objects added during the loop are stepped in the same pass.
    for (std::size_t i = 0; i < _gameElements.size(); ++i) {
        const Driven& driven = _gameElements[i];
        // The reference is not used after the call below, since an element that adds objects may
        // move the list's storage.
        if (driven.hasNode && !driven.node) continue;
        driven.element->UpdateGameElement(dt);
    }
}

}  // namespace Tiko::Food
