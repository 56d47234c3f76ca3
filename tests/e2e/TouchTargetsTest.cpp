/*
 * Plays the game on a simulated phone and tablet and fails if a touchable thing that came to rest
 * on screen is too narrow for a finger. After a frame, the node tree is walked into a map from
 * node path to screen box, and the fixture compares that map with the previous one to see which
 * boxes held still. Resting boxes are converted to millimetres, and the undersized ones gather in
 * a list that the test expects to be empty at the end. Stillness is counted in calls to Measure,
 * so each call belongs right after one step of the app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bot/Player.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/input/PointerEvent.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"
#include "ui/TikoHudScrollItemBase.h"
#include "ui/TikoHudScrollSnap.h"

namespace {

using Platform::Node;
using Platform::Vec2;

constexpr float kMinMillimetres = 9;
constexpr float kDt = 1.0f / 30;
// A target is measured once its box on screen has held still this long: pictures that pop in or
// pulse are measured where they rest.
constexpr int kStillFrames = 6;

// Screen size in pixels; dpi turns pixel sizes into millimetres.
struct Device {
    const char* name;
    int width;
    int height;
    float dpi;
};

struct Box {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    bool operator==(const Box&) const = default;
};

// One enabled component handling a press, click or drag is enough; disabled components don't
// count.
bool HandlesPointer(const Node& n) {
    for (const auto& c : n.Components()) {
        if (!c->IsEnabled()) continue;
        const Platform::Component* p = c.get();
        if (dynamic_cast<const Platform::IPointerDownHandler*>(p) ||
            dynamic_cast<const Platform::IPointerClickHandler*>(p) ||
            dynamic_cast<const Platform::IBeginDragHandler*>(p) ||
            dynamic_cast<const Platform::IDragHandler*>(p))
            return true;
    }
    return false;
}

/// The nearest handler from the node up, as the event system finds it.
bool TakesTouches(const Node& n) {
    for (const Node* p = &n; p; p = p->Parent())
        if (HandlesPointer(*p)) return true;
    return false;
}

// Climbs from the node, so the nearest group decides first: one that lets raycasts through blocks
// at once, and ignoreParentGroups ends the climb before outer groups are asked.
bool BlockedByGroups(const Node& n) {
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* g = p->GetComponent<Platform::CanvasGroup>(); g && g->IsEnabled()) {
            if (!g->blocksRaycasts) return true;
            if (g->ignoreParentGroups) return false;
        }
    return false;
}

// Taken from the nearest canvas upwards. Null makes ScreenBox use the corners as screen pixels
// without conversion.
const Platform::Camera* CameraOf(const Node& n) {
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* c = p->GetComponent<Platform::Canvas>()) return c->EffectiveCamera();
    return nullptr;
}

// Sorts each axis after projection, so the two corners may come in either order and the size is
// never negative.
Box ScreenBox(const Platform::Camera* cam, Platform::Vec3 a, Platform::Vec3 b) {
    if (cam) {
        a = cam->WorldToScreenPoint(a);
        b = cam->WorldToScreenPoint(b);
    }
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// What a finger can touch on the screen now, by a name that says where it is, with its box.
void Targets(const Node& n, const std::string& path, std::map<std::string, Box>& out) {
    // An inactive node ends the walk for its whole subtree.
    if (!n.ActiveInHierarchy()) return;
    const std::string here = path.empty() ? n.Name() : path + "/" + n.Name();
    const Platform::Camera* main = Platform::Camera::Main();
    if (const auto* col = n.GetComponent<Platform::BoxCollider2D>();
        col && col->IsEnabled() && TakesTouches(n) && main) {
        const auto b = col->WorldBounds();
        out[here] = ScreenBox(main, b.Min(), b.Max());
    }
    if (n.Rect() && TakesTouches(n) && !BlockedByGroups(n)) {
        for (const auto& c : n.Components())
            if (auto* g = dynamic_cast<const Platform::Graphic*>(c.get());
                g && g->raycastTarget && g->IsEnabled()) {
                const auto corners = n.Rect()->WorldCorners();
                out[here] = ScreenBox(CameraOf(n), corners[0], corners[2]);
                // The box comes from the node's rect, not the graphic, so the first graphic that
                // takes raycasts settles it.
                break;
            }
    }
    // Items of a strip are found inside the strip's own collider by their hit areas.
    const Platform::SpriteRenderer* bound = nullptr;
    // Written by whichever item component the node has. The resulting hit area replaces a box
    // stored above for the same node, because both use the same key.
    Vec2 hit;
    if (auto* item = n.GetComponent<Tiko::Food::TikoFoodGameScrollItemBase>())
        bound = item->boundRenderer, hit = item->minHitSize;
    if (auto* item = n.GetComponent<Tiko::TikoHudScrollItemBase>())
        bound = item->boundRenderer, hit = item->minHitSize;
    if (bound && bound->IsEnabled() && main) {
        const auto b = Velto::SpriteExt::HitBounds(*bound, hit);
        out[here] = ScreenBox(main, b.Min(), b.Max());
    }
    for (const auto& c : n.Children()) Targets(*c, here, out);
}

// Only the centre counts: a box partly cut off by the screen's edge is still measured.
bool OnScreen(const Box& b, Vec2 screen) {
    const Vec2 c = (b.min + b.max) * 0.5f;
    return c.x > 0 && c.y > 0 && c.x < screen.x && c.y < screen.y;
}

/// Items of a strip outside the tray are on the strip's other pages, out of reach.
bool InATray(const std::string& path, const Box& b, const std::map<std::string, Box>& all) {
    // Any target whose path is an ancestor's acts as a tray, and the centre must lie inside all of
    // them. The added slash keeps "Tray1" from matching "Tray10/Item".
    for (const auto& [name, tray] : all) {
        if (name == path || !path.starts_with(name + "/")) continue;
        const Vec2 c = (b.min + b.max) * 0.5f;
        if (c.x < tray.min.x || c.x > tray.max.x || c.y < tray.min.y || c.y > tray.max.y) return false;
    }
    return true;
}

class TouchTargets : public ::testing::TestWithParam<Device> {
  protected:
    void SetUp() override {
        const char* baked = std::getenv("ICECREAM_ASSETS");
        ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        Platform::Log::SetEcho(false);
        const Device& d = GetParam();
        app = std::make_unique<Platform::App>(Platform::AppSettings{.screenWidth = d.width,
                                                                    .screenHeight = d.height,
                                                                    .dpi = d.dpi,
                                                                    .dataDir = data.Path(),
                                                                    .assetDir = baked});
        Scenes::RegisterScenes(app->Scenes());
    }
    void TearDown() override {
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    /// Looks at every target on screen this frame; one that has held still is measured.
    void Measure() {
        std::map<std::string, Box> now;
        for (const auto& root : app->GetWorld().Roots()) Targets(*root, "", now);
        const Device& d = GetParam();
        const Vec2 screen{static_cast<float>(d.width), static_cast<float>(d.height)};
        // At 420 dpi this is about 16.5 pixels per millimetre, so nine millimetres need about 149
        // pixels; at 264 dpi about 94 are enough.
        const float pxPerMm = d.dpi / 25.4f;
        std::map<std::string, std::pair<Box, int>> next;
        for (const auto& [name, box] : now) {
            auto it = _still.find(name);
            // A new or moved box starts at 0, and an identical one adds 1.
            const int frames = it != _still.end() && it->second.first == box ? it->second.second + 1 : 0;
            next[name] = {box, frames};
            // Equality, not at least: a box is measured once per rest, on the seventh frame in the
            // same place, and again only after it has moved and settled anew.
            if (frames != kStillFrames || !OnScreen(box, screen) || !InATray(name, box, now)) continue;
            const Vec2 mm = box.Size() * (1 / pxPerMm);
            const float across = std::min(mm.x, mm.y);
            // A target may rest many times during a game but gets one line in the list.
            if (across < kMinMillimetres && !_reported.count(name)) {
                _reported[name] = across;
                std::ostringstream line;
                line << name << ": " << mm.x << " x " << mm.y << " mm";
                small.push_back(line.str());
            }
            ++measured;
        }
        // Targets absent this frame drop out here, so one that reappears starts counting from
        // zero.
        _still = std::move(next);
    }

    /// Taps the middle of a UI node found by name, and measures while the screen settles.
    bool TapAndMeasure(const std::string& name) {
        Node* n = app->GetWorld().FindDeep(name);
        if (!n || !n->ActiveInHierarchy() || !n->Rect()) return false;
        const auto c = n->Rect()->WorldCorners();
        const Box b = ScreenBox(CameraOf(*n), c[0], c[2]);
        const Vec2 at = (b.min + b.max) * 0.5f;
        // Both events are queued before the first step. The 45 steps that follow cover 1.5
        // seconds, leaving room for boxes to move and then hold still.
        app->QueuePointerDown(0, at);
        app->QueuePointerUp(0, at);
        for (int i = 0; i < 45; ++i) {
            app->Step(kDt);
            Measure();
        }
        return true;
    }

    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
    std::vector<std::string> small;
    // Counts measurements, not distinct targets; undersized ones are included.
    int measured = 0;

  private:
    std::map<std::string, std::pair<Box, int>> _still;
    std::map<std::string, float> _reported;
};

TEST_P(TouchTargets, EveryThingAFingerCanTouchOnEveryPageIsAtLeastNineMillimetresAcross) {
    Velto::MathExtensions::Seed(1);
    app->Boot();
    // Three games cover both modes, the book and its help from the menu, and every page of a game.
    Bot::Player player(*app, Bot::PlayThrough(3));
    // At most 43,200 frames, or 24 minutes of game time, so a stuck bot can't run forever. The bot
    // acts before the step and the result is measured after it.
    for (int frame = 0; frame < 60 * 60 * 12 && !player.Finished() && !player.Failed(); ++frame) {
        player.BeforeFrame();
        app->Step(kDt);
        Measure();
    }
    ASSERT_TRUE(player.Finished()) << player.Failure();
    // The bot leaves the settings and their privacy page alone: a child opens them too, at the menu.
    ASSERT_TRUE(app->Scenes().LoadSceneNow("Menu"));
    // Four seconds for the menu to settle, not measured.
    for (int i = 0; i < 120; ++i) app->Step(kDt);
    // The order matters: the privacy button is looked up only after the settings were opened, and
    // a tap fails if its node is missing or inactive.
    EXPECT_TRUE(TapAndMeasure("BtnSettings"));
    EXPECT_TRUE(TapAndMeasure("BtnPrivacy"));
    // Without this, an empty list of small targets would also pass when nothing had been measured.
    EXPECT_GT(measured, 50);
    std::string list;
    for (const auto& s : small) list += "\n  " + s;
    EXPECT_TRUE(small.empty()) << "under " << kMinMillimetres << " mm on the " << GetParam().name << ":"
                               << list;
}

// Each device plays the whole test in its own fixture; the name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Devices, TouchTargets,
                         ::testing::Values(Device{"phone", 2340, 1080, 420},
                                           Device{"tablet", 2048, 1536, 264}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
