#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Platform {
class Camera;
class Image;
class Text;
}  // namespace Platform
namespace Velto {
class ISceneStarter;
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
class TikoHudRateUs;
}
namespace Tiko::Food {
class TikoFoodRecipeSystem;
}

namespace Tiko::IceCream {

class ZeliGameTalkingPanda;
class ZeliMenuObjAnimShow;
class ZeliMoreGames;
class ZeliRecipeBook;
class ZeliSystem;

/// The home screen: the two ways to play, the recipe book with the discovered count and the new ones,
/// a greeting once per run, and the decorations that fly in.
class ZeliMenuController : public Platform::Component, public Velto::ISceneController {
  public:
    // --- configured
    Platform::Camera* renderCamera = nullptr;
    /// Played at the first menu of an app run only.
    std::string sfxInit = "welcome";
    /// The fly-in objects are found under it.
    Platform::NodeRef rootObj;
    /// "discovered/all".
    Platform::Text* txtRecipeCount = nullptr;
    /// The book button's badge, shown while there are recipes the book has not shown yet.
    Platform::Image* srNotifPanel = nullptr;
    Platform::Text* txtNotif = nullptr;
    /// Both may be left out; without a review page or apps to show they hide themselves.
    Tiko::TikoHudRateUs* btnRateUs = nullptr;
    ZeliMoreGames* moreGames = nullptr;
    /// The red panda's bubble, and the fly-in whose arrival has it say hello; both may be left out.
    ZeliGameTalkingPanda* talkingPanda = nullptr;
    ZeliMenuObjAnimShow* pandaShow = nullptr;
    std::string locHelloId = "panda_hello";
    /// Where the balloon's left edge goes, in world units right of the panda's middle: clear of its
    /// waving paw on every screen.
    float bubbleFromPanda = 1.9f;

    void InitSceneController(Velto::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    /// The menu's buttons.
    void Make();
    void Decorate();
    void ShowRecipeBook();
    void PlayTapSoundThen(const std::function<void()>& andThen);

    Velto::ISceneStarter* SceneStarter() const { return _sceneStarter; }
    Velto::TwoDee::VParticlePool* ParticlePool() const { return _particlePool; }
    Velto::Audio::VSfxManager* Sfx() const { return _sfx; }
    const std::vector<ZeliMenuObjAnimShow*>& AnimObjs() const { return _animObjs; }

  private:
    void LoadGame(std::string_view mode);

    Velto::ScopedSubscription _pandaArrived;

    Velto::ISceneStarter* _sceneStarter = nullptr;
    Velto::TwoDee::VParticlePool* _particlePool = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::Tasks::VTaskQueue* _sceneLoader = nullptr;
    Tiko::Food::TikoFoodRecipeSystem* _recipeSys = nullptr;
    ZeliRecipeBook* _recipeBook = nullptr;
    ZeliSystem* _system = nullptr;
    std::vector<ZeliMenuObjAnimShow*> _animObjs;
};

}  // namespace Tiko::IceCream
