/*
 * Builds the hint steps for whichever of the mixing, freezing and decorate pages are given. Every
 * step has a waiting test, which tells whether the game now stands at that action, and a target
 * looked up when it is asked for; drags and two-way taps add a second node. The tests read the
 * live state of the pages, so no step records which one came before it. Pages are held by
 * reference and many of their parts as pointers copied while the list is built, so a page must be
 * configured beforehand and outlive the steps.
 */
#include "icecream/ZeliGameHints.h"

#include <algorithm>

#include "food/TikoFoodGameBiteable.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameIceMachine.h"
#include "food/TikoFoodGamePourableBase.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollItemBase.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameStirrerBase.h"
#include "food/TikoFoodSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGameCreamIngredScrollItem.h"
#include "icecream/ZeliGameIceBoxScroll.h"
#include "icecream/ZeliGameIceBoxScrollItem.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGameIceCream.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePageMixing.h"
#include "icecream/ZeliGamePopInfo.h"
#include "icecream/ZeliGameScrollTopping.h"
#include "icecream/ZeliGameScrollToppingBtn.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "ui/TikoHudScrollGroup.h"
#include "ui/TikoHudScrollItemBase.h"
#include "ui/TikoUIPopConfirm.h"

namespace Tiko::IceCream {

namespace {

using Platform::Node;
using Stage = ZeliGamePageDecorate::Stage;

// The first game of a run shows the pour almost at once; the stirring circle comes with the spoon,
// and the way of the first topping with the panel.
constexpr float kFirstPourHint = 1;
constexpr float kAtOnce = 0;
constexpr float kSpinRadius = 2;
constexpr float kMixRadius = 1.3f;
constexpr Platform::Vec2 kCreamMiddle{0, 0.4f};  // from the bowl's collider: the cream's surface
// Tolerance in world units: a part this close to its resting place counts as arrived, since moved
// positions seldom match exactly.
constexpr float kNear = 0.05f;
// A few bites show the child how eating goes; after that the ice cream is theirs.
constexpr std::size_t kBitesShown = 6;

// An unset part counts as not shown, so the tests below can pass optional parts straight in. A
// part under a hidden parent does not show either.
bool Shows(const Platform::Component* c) {
    return c && c->GetNode().ActiveInHierarchy();
}
/// A button that has come in and takes taps.
bool Ready(const Tiko::Food::TikoFoodGameButton* b) {
    return Shows(b) && !b->IsMoving() && !b->IsWaiting();
}
// Passes null through, so a step whose part is unset has a null target instead of a crash.
Node* NodeOf(Platform::Component* c) {
    return c ? &c->GetNode() : nullptr;
}
// A strip under way would carry the pointed-at item off from under the hint, so dragging, moving
// and snapping groups all count as not still.
bool StripStill(const Tiko::Food::TikoFoodGameScrollSnap* s) {
    if (!Shows(s) || s->IsMoving() || s->IsDragging()) return false;
    return std::none_of(s->Groups().begin(), s->Groups().end(), [](auto* g) { return g->IsSnapping(); });
}
bool StripStill(const Tiko::TikoHudScrollSnap* s) {
    if (!Shows(s)) return false;
    return std::none_of(s->Groups().begin(), s->Groups().end(), [](auto* g) { return g->IsSnapping(); });
}

/// The first flavour on the strip's page in view that is not in the bowl already.
Node* FreeFlavour(const Tiko::Food::TikoFoodGameScrollSnap& strip) {
    const auto& groups = strip.Groups();
    // A negative index becomes a huge number in this cast, so the one comparison below guards both
    // ends.
    const auto page = static_cast<std::size_t>(strip.CurScrollIdx());
    if (page >= groups.size()) return nullptr;
    // Items that are not flavours fail the cast and are passed over. If all flavours on this page
    // are taken the result is null, even when another page has free ones.
    for (auto* item : groups[page]->Items())
        if (auto* flavour = dynamic_cast<ZeliGameCreamIngredScrollItem*>(item);
            flavour && !flavour->IsSelected())
            return &flavour->GetNode();
    return nullptr;
}

/// The first discovered flavour in view in the ice box.
Node* FreeTub(const ZeliGameIceBoxScroll& box) {
    const auto& groups = box.Groups();
    const auto page = static_cast<std::size_t>(box.CurScrollIdx());
    if (page >= groups.size()) return nullptr;
    // Tubs still locked are passed over, so a page holding only those gives null.
    for (auto* item : groups[page]->Items())
        if (auto* tub = dynamic_cast<ZeliGameIceBoxScrollItem*>(item); tub && tub->Model().isUnlocked)
            return &tub->GetNode();
    return nullptr;
}

/// Something of this kind of topping is on the ice cream.
bool Used(const ZeliGameIceCone& cone, const std::string& kind) {
    // All kinds but syrup share one count: a single piece on the ice cream makes every one of them
    // count as used.
    if (kind != "syrup") return cone.ToppingCount() > 0;
    // Syrup is a picture on the scoop, not a counted piece. One visible scoop is enough, but its
    // syrup node must be active and have a sprite, as an active node without one shows nothing.
    return std::any_of(cone.Creams().begin(), cone.Creams().end(), [](const ZeliGameIceCream* c) {
        return Shows(c) && c->srSyrup && c->srSyrup->GetNode().ActiveSelf() && c->srSyrup->sprite;
    });
}

Node* TopScoop(const ZeliGameIceCone& cone) {
    // The count is one more than the index of the top scoop: with 2 stacked, the scoop at index 1
    // is taken. No scoops, or a count beyond the list, gives null.
    const int n = cone.StackedCreamCount();
    if (n <= 0 || n > static_cast<int>(cone.Creams().size())) return nullptr;
    const ZeliGameIceCream* top = cone.Creams()[static_cast<std::size_t>(n - 1)];
    return top && top->srCream ? &top->srCream->GetNode() : nullptr;
}

/// The kind button of a kind nothing has been taken from yet, other than the kind in view.
ZeliGameScrollToppingBtn* UntriedTab(const ZeliGameScrollToppings& panel, const ZeliGameIceCone& cone) {
    // Buttons are tried in panel order. With one piece dropped and no syrup poured, only the syrup
    // button can still be returned, and only while syrup is not the kind in view.
    for (auto* btn : panel.selectBtns)
        if (btn && !btn->IsSelected() && !Used(cone, btn->id)) return btn;
    return nullptr;
}

/// The first topping of the page in view of the kind shown.
Node* FirstTopping(const ZeliGameScrollToppings& panel) {
    const ZeliGameScrollTopping* scroll = panel.CurActiveScroll();
    if (!scroll) return nullptr;
    const auto& groups = scroll->Groups();
    const auto page = static_cast<std::size_t>(scroll->CurScrollIdx());
    // The test for an empty page protects the front() below, which is undefined on an empty list.
    if (page >= groups.size() || groups[page]->Items().empty()) return nullptr;
    return &groups[page]->Items().front()->GetNode();
}

void AddMixing(std::vector<Tiko::HintStep>& steps, ZeliGameController& gc, ZeliGamePageMixing& page) {
    // The steps run after this function has returned, so they copy this test and the local
    // pointers; only the page and the controller, which live on, are held by reference.
    auto on = [&page] { return page.GetNode().ActiveInHierarchy(); };
    auto* pour = page.pourableGroup;
    auto* cream = page.mixedCream;
    auto* strip = page.selectIngredScroll;
    // Current() is asked anew each time, so this one step serves every ingredient in turn. It goes
    // quiet while the container moves or once it has been poured.
    steps.push_back({.name = "pour",
                     .waiting =
                         [on, pour] {
                             auto* c = pour ? pour->Current() : nullptr;
                             return on() && c && Shows(c) && !c->IsMoving() && !c->IsPoured() &&
                                    !c->IsDone.Value();
                         },
                     .target = [pour] { return NodeOf(pour ? pour->Current() : nullptr); },
                     .gesture = Tiko::HintGesture::Drag,
                     .to = [&page] { return NodeOf(page.bowl); },
                     .firstAfter = [&gc]() -> float {
                         // The delay is 1 when the play counter stands at 1, else 5; a missing
                         // system also gives 5.
                         const auto* system = gc.System();
                         return system && system->PlayCounter == 1 ? kFirstPourHint : 5;
                     }});
    // Waits only while the spoon rests within kNear of its ready place, so the hint stops as soon
    // as the child has moved it away.
    steps.push_back({.name = "stir",
                     .waiting =
                         [on, &page] {
                             auto* s = page.stirrer;
                             return on() && s && page.stirrerReadyPos && !s->IsDone.Value() &&
                                    !s->IsDisabled() && !s->IsMoving() &&
                                    Platform::Vec2::Distance(s->GetNode().Position().XY(),
                                                             page.stirrerReadyPos->Position().XY()) < kNear;
                         },
                     .target = [&page] { return NodeOf(page.stirrer); },
                     .gesture = Tiko::HintGesture::Circle,
                     .radius = kSpinRadius,
                     .firstAfter = [] { return kAtOnce; }});
    // Comes back when a second slot opens, because HasChosenForSlot is then false again; the
    // target skips the first flavour, whose item is still selected.
    steps.push_back({.name = "flavour",
                     .waiting =
                         [on, strip, cream, &page] {
                             return on() && StripStill(strip) && !page.HasChosenForSlot() && cream &&
                                    !cream->IsDone.Value();
                         },
                     .target = [strip] { return strip ? FreeFlavour(*strip) : nullptr; }});
    // The opposite answer of HasChosenForSlot keeps this step and the flavour step from waiting
    // together.
    steps.push_back({.name = "next",
                     .waiting =
                         [on, strip, &page] {
                             return on() && page.HasChosenForSlot() && StripStill(strip) &&
                                    Ready(page.btnNext);
                         },
                     .target = [&page] { return NodeOf(page.btnNext); }});
    // The circle is drawn round the cream and not the mixer, because that is where the beaters
    // have to go: its middle lies 0.4 above the cream's node. A mixer still flying in is left
    // alone until it lands.
    steps.push_back(
        {.name = "mixer",
         .waiting = [on, cream] { return on() && cream && cream->CanDrag() && !cream->IsMixerFlying(); },
         .target = [cream] { return NodeOf(cream); },
         .gesture = Tiko::HintGesture::Circle,
         .offset = kCreamMiddle,
         .radius = kMixRadius});
    // The lookups use popConfirm without a test of their own, so they may only run while waiting
    // holds, which proves the panel and both buttons are there. Either answer is right, hence the
    // two nodes.
    steps.push_back({.name = "second-flavour",
                     .waiting =
                         [on, &page] {
                             return on() && Shows(page.popConfirm) && !page.popConfirm->IsSliding() &&
                                    page.popConfirm->btnYes && page.popConfirm->btnNo;
                         },
                     .target = [&page] { return NodeOf(page.popConfirm->btnYes); },
                     .gesture = Tiko::HintGesture::TapEither,
                     .to = [&page] { return NodeOf(page.popConfirm->btnNo); }});
}

void AddFreezing(std::vector<Tiko::HintStep>& steps, ZeliGamePageFreezing& page) {
    auto on = [&page] { return page.GetNode().ActiveInHierarchy(); };
    auto* machine = page.iceMachine;
    // The machine counts as in place when its body is within kNear of x = 0; before that the
    // switch is still travelling with it. As above, the target relies on waiting having found the
    // machine.
    steps.push_back({.name = "switch",
                     .waiting =
                         [on, machine] {
                             return on() && machine && machine->body && machine->srSwitch &&
                                    !machine->IsOn.Value() && !machine->IsDone.Value() &&
                                    std::abs(machine->body->Position().x) < kNear;
                         },
                     .target = [machine] { return NodeOf(machine->srSwitch); },
                     .firstAfter = [&page] { return page.delayHint; }});
    // Holds back while the panel animates, so the hint does not point at a button on the move.
    steps.push_back({.name = "ok",
                     .waiting =
                         [on, &page] {
                             return on() && page.popInfo && Shows(page.popInfo->btnOk) &&
                                    !page.popInfo->IsAnimating();
                         },
                     .target = [&page] { return NodeOf(page.popInfo->btnOk); }});
}

void AddDecorate(std::vector<Tiko::HintStep>& steps, ZeliGamePageDecorate& page) {
    // Ties a step to one stage, so steps of different stages cannot wait at the same time.
    auto at = [&page](Stage s) { return page.GetNode().ActiveInHierarchy() && page.CurStage() == s; };
    auto* cones = page.selectConeScroll;
    auto* box = page.iceBoxScroll;
    auto* panel = page.toppingsScroll;
    auto* cone = page.iceCone;
    // Also proves that the panel exists and has an active kind, which the topping steps rely on
    // when they use it without a test.
    auto panelIn = [panel] { return Shows(panel) && !panel->IsSliding() && panel->CurActiveScroll(); };
    steps.push_back(
        {.name = "cone",
         .waiting = [at, cones,
                     &page] { return at(Stage::Cone) && StripStill(cones) && !page.HasChosenCone(); },
         .target = [cones]() -> Node* {
             if (!cones || cones->Groups().empty() || cones->Groups()[0]->Items().empty()) return nullptr;
             // Not the waffle cone the plate shows at first: a tap must change something.
             const auto& items = cones->Groups()[0]->Items();
             // The second cone is taken where there is one; a group with a single cone falls back
             // to it.
             return &items[items.size() > 1 ? 1 : 0]->GetNode();
         }});
    // HasChosenCone splits the stage in two: until a cone is tapped the cone step waits,
    // afterwards this one.
    steps.push_back(
        {.name = "next-to-scoops",
         .waiting = [at, &page] { return at(Stage::Cone) && page.HasChosenCone() && Ready(page.btnNext); },
         .target = [&page] { return NodeOf(page.btnNext); }});
    // Waits for the first scoop only. IsStacking silences this step and the next one while a scoop
    // is on its way, when the count alone could mislead.
    steps.push_back({.name = "scoop",
                     .waiting =
                         [at, box, cone] {
                             return at(Stage::Scoops) && box && StripStill(box) && !box->IsSliding() &&
                                    cone && cone->StackedCreamCount() == 0 && !cone->IsStacking;
                         },
                     .target = [box] { return box ? FreeTub(*box) : nullptr; }});
    steps.push_back({.name = "next-to-toppings",
                     .waiting =
                         [at, box, cone, &page] {
                             return at(Stage::Scoops) && box && StripStill(box) && !box->IsSliding() &&
                                    cone && cone->StackedCreamCount() > 0 && !cone->IsStacking &&
                                    Ready(page.btnNext);
                         },
                     .target = [&page] { return NodeOf(page.btnNext); }});
    // Looks at the kind in view, so the step ends with the first use of that kind. The drag leads
    // to the top scoop, asked for anew because the number of scoops differs from game to game.
    steps.push_back({.name = "topping",
                     .waiting =
                         [at, panelIn, panel, cone] {
                             return at(Stage::Toppings) && panelIn() && cone &&
                                    !Used(*cone, panel->CurActiveScroll()->id);
                         },
                     .target = [panel] { return FirstTopping(*panel); },
                     .gesture = Tiko::HintGesture::Drag,
                     .to = [cone] { return TopScoop(*cone); },
                     .firstAfter = [] { return kAtOnce; }});
    // Unlike the cone and scoop steps, those of this stage can wait together: with the kind in
    // view unused, another kind untried and the button ready, all three do.
    steps.push_back(
        {.name = "topping-tab",
         .waiting = [at, panelIn, panel,
                     cone] { return at(Stage::Toppings) && panelIn() && cone && UntriedTab(*panel, *cone); },
         .target = [panel, cone] { return NodeOf(UntriedTab(*panel, *cone)); }});
    // Asks for no topping at all, so a plain ice cream can go on to eating as well.
    steps.push_back(
        {.name = "next-to-eating",
         .waiting = [at, panelIn, &page] { return at(Stage::Toppings) && panelIn() && Ready(page.btnNext); },
         .target = [&page] { return NodeOf(page.btnNext); }});
    // The step still waits at 5 bites and ends at the sixth. The target is the top scoop still
    // stacked, and null when none is left.
    steps.push_back({.name = "eat",
                     .waiting =
                         [at, &page] {
                             return at(Stage::Eating) && page.biteable && page.biteable->IsEnabled.Value() &&
                                    page.biteable->BiteObjects().size() < kBitesShown;
                         },
                     .target = [cone] { return cone ? TopScoop(*cone) : nullptr; }});
}

}  // namespace

// Steps are appended in page order, and a page that is null adds none, so the list may be empty.
// The controller is used by the mixing steps alone.
std::vector<Tiko::HintStep> ZeliGameHintSteps(const ZeliGameHintParts& parts) {
    std::vector<Tiko::HintStep> steps;
    if (parts.mixing) AddMixing(steps, parts.gc, *parts.mixing);
    if (parts.freezing) AddFreezing(steps, *parts.freezing);
    if (parts.decorate) AddDecorate(steps, *parts.decorate);
    return steps;
}

}  // namespace Tiko::IceCream
