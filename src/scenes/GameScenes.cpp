/*
 * Supplies the node templates for the engine's systems and the table of scenes that can be loaded.
 * A template pairs a node name with a function that adds the components once it is given a node,
 * so asking for one of the templates defined here builds nothing yet. EngineTemplate gathers them,
 * with those from other headers, into one ordered list on the engine, and RegisterScenes gives the
 * scene builders their indices. The launch options are the shared state: they have to be stored
 * before the function that reads them runs.
 */
#include "scenes/GameScenes.h"

#include <utility>

#include "audio/VAudioSystem.h"
#include "audio/VBgmManager.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "food/recipes/TikoRecipeCatalogue.h"
#include "icecream/ZeliSystem.h"
#include "locale/VLocaleSystem.h"
#include "locale/ZeliSettingsTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScene.h"
#include "scenes/KitchenScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ParentalGateTemplate.h"
#include "scenes/RecipeBookTemplate.h"
#include "scenes/SceneKit.h"
#include "scenes/ShellSystemsTemplate.h"
#include "shell/TikoIntroController.h"
#include "shell/TikoLoading.h"
#include "shell/TikoLoadingObject.h"
#include "shell/TikoSceneLoader.h"

namespace Scenes {

namespace {

// The options live inside the function, so they are constructed on the first call and no other
// file's static initialisation can reach them too early. Returning a reference lets
// SetLaunchOptions write the same object that GameSystemTemplate reads.
LaunchOptions& Launch() {
    static LaunchOptions options;
    return options;
}

// The mode chosen in the menu, kept for the whole run.
Platform::NodeTemplate GameSystemTemplate() {
    return {"ZeliSystem", [](Platform::Node& node) {
                auto& sys = node.AddComponent<Tiko::IceCream::ZeliSystem>();
                // Read when the node is built, not when the template is made. An empty mode leaves
                // SelectedMode as the component set it.
                if (!Launch().mode.empty()) sys.SelectedMode = Launch().mode;
            }};
}

Platform::NodeTemplate RecipeSystemTemplate() {
    return {"TikoFoodRecipeSystem", [](Platform::Node& node) {
                auto& recipes = node.AddComponent<Tiko::Food::TikoFoodRecipeSystem>();
                // The component is on the node before the catalogue is looked for, so a missing
                // file costs an error in the log and the recipes, not the system itself.
                if (auto text = Platform::Resources::LoadText("data/catalogue"))
                    Tiko::Food::LoadCatalogue(recipes, text->text);
                else
                    Platform::Log::Error("the recipe catalogue data/catalogue.json is missing");
            }};
}

// Shared by effects and music: each manager below calls this for its own template. The audio
// source goes on first, so it is already there when VSound is added.
Platform::NodeTemplate SoundTemplate() {
    return {"Sound", [](Platform::Node& n) {
                n.AddComponent<Platform::AudioSource>();
                n.AddComponent<Velto::Audio::VSound>();
            }};
}

Platform::NodeTemplate AudioSystemTemplate() {
    return {"VAudioSystem", [](Platform::Node& node) {
                node.AddComponent<Velto::Audio::VAudioSystem>();
                auto& sfx = node.CreateChild("VSfxManager").AddComponent<Velto::Audio::VSfxManager>();
                sfx.soundTemplate = SoundTemplate();
                auto& bgm = node.CreateChild("VBgmManager").AddComponent<Velto::Audio::VBgmManager>();
                bgm.soundTemplate = SoundTemplate();
                // The scene names are spelled as in RegisterScenes, so a rename there has to be
                // repeated here. Intro and Kitchen have no entry in this list.
                bgm.bgms = {{.sceneName = "Menu", .bgms = {{.name = "menu"}}},
                            {.sceneName = "Game", .bgms = {{.name = "game"}}}};
            }};
}

// A cover with a bouncing scoop, for code that wants to hide a slow step.
Platform::NodeTemplate LoadingTemplate() {
    return {"TikoLoading", [](Platform::Node& node) {
                // Over the game's own canvases, which go up to 30 for the hint hand, and under the
                // scene loader's 1000.
                node.AddComponent<Platform::Canvas>().sortingOrder = 100;
                node.AddComponent<Platform::CanvasScaler>();
                auto& loading = node.AddComponent<Tiko::TikoLoading>();
                // A template inside a template: the function below, with its picture loading, runs
                // only when a loading object is made, not when this system is.
                loading.loadingObjectTemplate = {
                    "LoadingObject", [](Platform::Node& obj) {
                        obj.AddComponent<Platform::UIRect>().Stretch();
                        auto& panel = obj.CreateChild("Panel");
                        panel.AddComponent<Platform::UIRect>().Stretch();
                        panel.AddComponent<Platform::Image>().sprite =
                            Platform::Resources::LoadSprite("ui/loading/panel");
                        // Created after the panel so that the scoop draws in front of it.
                        auto& actor = obj.CreateChild("Actor");
                        actor.AddComponent<Platform::UIRect>().sizeDelta = {240, 300};
                        auto& item = obj.AddComponent<Tiko::TikoLoadingObject>();
                        item.imgActor = &actor.AddComponent<Platform::Image>();
                        item.animData.id = item.animId;
                        item.animData.loop = -1;
                        item.animData.duration = Velto::RangeData(0.11f);
                        // The order of the names is the order of the frames. A picture that fails
                        // to load is skipped, so the animation gets shorter instead of holding an
                        // empty frame.
                        for (const char* f : {"character_1", "character_2", "character_3", "character_4"})
                            if (auto s = Platform::Resources::LoadSprite(std::string("ui/loading/") + f))
                                item.animData.sprites.push_back(s);
                    }};
            }};
}

// Texts by key in the chosen language, from the files in "locale".
Platform::NodeTemplate LocaleSystemTemplate() {
    return {"VLocaleSystem", [](Platform::Node& node) { node.AddComponent<Velto::VLocaleSystem>(); }};
}

// The cover every scene change fades in and out behind; it takes the touches while it shows.
Platform::NodeTemplate SceneLoaderTemplate() {
    return {"TikoSceneLoader", [](Platform::Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder =
                    1000;  // above everything, the overlay too
                node.AddComponent<Platform::CanvasScaler>();
                // On the root rather than on Cover, so the one group handed to the loader takes in
                // everything under this canvas.
                auto& group = node.AddComponent<Platform::CanvasGroup>();
                node.AddComponent<Tiko::TikoSceneLoader>().canvasGroup = &group;
                auto& cover = node.CreateChild("Cover");
                cover.AddComponent<Platform::UIRect>().Stretch();
                cover.AddComponent<Platform::Image>().sprite =
                    Platform::Resources::LoadSprite("ui/loading/panel");
            }};
}

}  // namespace

// Replaces the options as a whole: a field the caller leaves unset does not keep its value from an
// earlier call. A call made after the ZeliSystem node is built no longer changes its mode.
void SetLaunchOptions(LaunchOptions options) {
    Launch() = std::move(options);
}

Platform::NodeTemplate EngineTemplate() {
    return {"Engine", [](Platform::Node& node) {
                // The list below reads across each row and then down, so LinksTemplate stands
                // three places ahead of ServerSystemTemplate. Keep that in mind when adding a
                // system in the middle.
                auto& engine = node.AddComponent<Velto::VEngine>();
                // Settings come after locale and audio, which they drive; the links before the promotion
                // server, which reads its address from them.
                engine.m_systemTemplates = {
                    LocaleSystemTemplate(), AudioSystemTemplate(),  Tiko::IceCream::ZeliSettingsTemplate(),
                    GameSystemTemplate(),   RecipeSystemTemplate(), RecipeBookTemplate(),
                    SceneLoaderTemplate(),  LoadingTemplate(),      LinksTemplate(),
                    ParentalGateTemplate(), ReviewSystemTemplate(), ServerSystemTemplate(),
                    TurnSidewaysTemplate()};
            }};
}

namespace {

void BuildIntro(Platform::World& world) {
    Platform::Camera& cam = AddSceneBasics(world);
    // Wide phones see more than the picture's width: it is scaled to cover the whole view.
    MakeBackdrop(world, cam, {.name = "Background", .sprite = "intro/background", .order = -10});
    // The halves' pivots sit on the seam, so both stand on the same point.
    auto& left = MakeSprite(
        world, nullptr, {.name = "LogoLeft", .sprite = "intro/logo_left", .pos = {0, 0.4f, 0}, .order = 10});
    // Same place and order as the left half; move both together or the seam opens.
    auto& right =
        MakeSprite(world, nullptr,
                   {.name = "LogoRight", .sprite = "intro/logo_right", .pos = {0, 0.4f, 0}, .order = 10});
    // Only the clip is set here; the source is then handed to the intro controller.
    auto& jingle = world.CreateRoot("Jingle").AddComponent<Platform::AudioSource>();
    jingle.clip = Platform::Resources::LoadClip("audio/sfx/jingle");
    auto& intro = world.CreateRoot("IntroController").AddComponent<Tiko::TikoIntroController>();
    intro.srLogoPartA = &left;
    intro.srLogoPartB = &right;
    intro.audioSource = &jingle;
    // The intro hands over to the menu.
    intro.nextSceneIdx = 1;
    // Added last, when the logo, the jingle and the controller are all in place. Unlike in
    // BuildGame, it is given no controller objects.
    world.CreateRoot("SceneStarter").AddComponent<Velto::SceneStarter>();
}

}  // namespace

void RegisterScenes(Platform::SceneManager& scenes) {
    // Build order: the intro first; it leads to the menu at index 1.
    scenes.Register({"Intro", BuildIntro});
    // Indices follow the order of these calls: Intro 0, Menu 1, Game 2, Kitchen 3. A scene put in
    // ahead of the menu would make the intro's nextSceneIdx of 1 open that one instead, so new
    // scenes go at the end.
    scenes.Register({"Menu", BuildMenu});
    scenes.Register({"Game", BuildGame});
    scenes.Register({"Kitchen", BuildKitchen});
}

}  // namespace Scenes
