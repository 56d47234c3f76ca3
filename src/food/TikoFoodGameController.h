#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Assert.h"
#include "core/Event.h"
#include "core/ISceneController.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Platform {
class Camera;
}
namespace Velto {
class ISceneStarter;
class VEngine;
namespace Audio {
class VSfxManager;
}
namespace Tasks {
class VTaskQueue;
}
namespace TwoDee {
class VParticlePool;
}
}  // namespace Velto

namespace Tiko {
class TikoHudTutorFinger;
}

namespace Tiko::Food {

class IGameElement;
class TikoFoodGamePageBase;
class TikoFoodSystem;

/// The controller of a food game scene: finds every game element under the root nodes, initialises
/// them in two passes, steps them every frame, shows the pages one after another and leaves the
/// scene through the scene loader. Games derive their own controller from it.
class TikoFoodGameController : public Platform::Component, public Velto::ISceneController {
  public:
    /// Raised first by ToScene, with the target scene, so objects can clean up.
    Velto::Event<const std::string&> OnChangeScene;
    /// Raised each time a page is shown, with its id.
    Velto::Event<const std::string&> OnChangePage;
    /// Raised once, after every element is initialised and before the first page is shown.
    Velto::Event<> OnStartGame;
    /// Set by the game when it is over; the controller never changes it.
    Velto::VObservable<bool> IsGameOver{false};

    /// The camera that draws the food objects; touches are converted with it.
    Platform::Camera* renderCamera = nullptr;
    /// The nodes under which the elements and pages are searched, in order.
    std::vector<Platform::NodeRef> rootObjects;
    /// The hint finger shared by every page.
    TikoHudTutorFinger* tutorFinger = nullptr;

    Velto::ISceneStarter* SceneStarter() const { return _sceneStarter; }
    Velto::VEngine* Engine() const;
    TikoFoodSystem* System() const { return _system; }
    Velto::TwoDee::VParticlePool* ParticlePool() const { return _particlePool; }
    Velto::Audio::VSfxManager* Sfx() const { return _sfx; }

    /// This controller as the game's own controller type, or nullptr when it is not one.
    template <class T>
    T* As(bool assertIfNull = true) {
        auto* t = dynamic_cast<T*>(this);
        if (assertIfNull) Velto::Assert::Present(t, &GetNode(), "game controller is not of the asked type");
        return t;
    }

    /// Drives an object made at run time from the next update on (this one, when added during an
    /// update). Runs no initialisation: objects added during the first pass still get the second.
    void AddObject(IGameElement& go);

    /// Announces the change, plays withSound (if any) and loads scene behind the loader's cover.
    void ToScene(std::string scene, std::string_view withSound = {});

    /// Resets the hint finger and moves on one page; stays on the last one.
    virtual void NextPage();
    /// Shows page idx (clamped); the same page again does nothing.
    void ToPage(int idx);
    void ShowCurPage();

    void InitSceneController(Velto::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    int CurPage() const { return _curPage; }
    const std::vector<TikoFoodGamePageBase*>& Pages() const { return _pages; }

  protected:
    /// The page shown first; a derived controller may set it before calling the base initialisation.
    int _curPage = 0;

  private:
    // An element remembers its node, so that one whose node was destroyed during the scene is no
    // longer stepped instead of being called through a dangling pointer.
    struct Driven {
        IGameElement* element;
        Platform::NodeRef node;
        bool hasNode;
    };

    Velto::ISceneStarter* _sceneStarter = nullptr;
    TikoFoodSystem* _system = nullptr;
    Velto::TwoDee::VParticlePool* _particlePool = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::Tasks::VTaskQueue* _sceneLoader = nullptr;
    std::vector<Driven> _gameElements;
    std::vector<TikoFoodGamePageBase*> _pages;
};

}  // namespace Tiko::Food
