#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// The names of the nodes the play-through bot finds. The builders name those nodes with these
/// constants and the bot finds them by the same ones, so renaming a node breaks the build, not a run.
namespace Velto::NodeNames {

/// "A/B/C": the path the bot finds a node by, each name below the one before it.
inline std::string Path(std::initializer_list<std::string_view> names) {
    std::string path;
    for (std::string_view name : names) {
        if (!path.empty()) path += '/';
        path += name;
    }
    return path;
}

/// A name with its place after it, counting from 1: "Page1", "Scoop2", "Frame3".
inline std::string Numbered(std::string_view name, int n) {
    return std::string(name) + std::to_string(n);
}

// --- shared by the scenes and their panels
inline constexpr char kHud[] = "Hud";
inline constexpr char kPages[] = "Pages";  // the Game and Kitchen scenes' pages
inline constexpr char kTransition[] = "Transition";
inline constexpr char kBtnHome[] = "BtnHome";
inline constexpr char kBtnNext[] = "BtnNext";
inline constexpr char kBtnClose[] = "BtnClose";
inline constexpr char kBtnRecipeBook[] = "BtnRecipeBook";
inline constexpr char kPanel[] = "Panel";
inline constexpr char kBoard[] = "Board";
inline constexpr char kPicture[] = "Picture";
inline constexpr char kLabel[] = "Label";
inline constexpr char kTray[] = "Tray";
inline constexpr char kPage[] = "Page";  // numbered: the pages of a strip or a scroll

// --- the menu
inline constexpr char kMenuObjects[] = "MenuObjects";
inline constexpr char kBtnMake[] = "BtnMake";
inline constexpr char kBtnDecorate[] = "BtnDecorate";
inline constexpr char kBtnGallery[] = "BtnGallery";
inline constexpr char kGallery[] = "Gallery";
inline constexpr char kFrame[] = "Frame";  // numbered: the gallery's frames
inline constexpr char kLarge[] = "Large";

// --- the settings, the parental gate and the recipe book
inline constexpr char kZeliSettings[] = "ZeliSettings";
inline constexpr char kBtnSettings[] = "BtnSettings";
inline constexpr char kPrivacy[] = "Privacy";
inline constexpr char kTikoParentalGate[] = "TikoParentalGate";
inline constexpr char kGate[] = "Gate";
inline constexpr char kZeliRecipeBook[] = "ZeliRecipeBook";
inline constexpr char kBook[] = "Book";
inline constexpr char kBtnHelp[] = "BtnHelp";
inline constexpr char kHelp[] = "Help";
inline constexpr char kPageOne[] = "PageOne";
inline constexpr char kPageTwo[] = "PageTwo";
inline constexpr char kIceCream[] = "IceCream";

// --- the kitchen: one page for each tool, "Page_" and the tool's id
inline constexpr char kKitchenPage[] = "Page_";
inline constexpr char kToolChop[] = "chop";
inline constexpr char kToolGrate[] = "grate";
inline constexpr char kToolDough[] = "dough";
inline constexpr char kToolFry[] = "fry";
inline constexpr char kKnife[] = "Knife";
inline constexpr char kSalad[] = "Salad";
inline constexpr char kWhole[] = "Whole";
inline constexpr char kCarrot[] = "carrot";
inline constexpr char kCucumber[] = "cucumber";
inline constexpr char kGrater[] = "Grater";
inline constexpr char kDish[] = "Dish";
inline constexpr char kPieces[] = "Pieces";
inline constexpr char kRollingPin[] = "RollingPin";
inline constexpr char kPeel[] = "Peel";
inline constexpr char kDough[] = "Dough";
inline constexpr char kKnob[] = "Knob";
inline constexpr char kLamp[] = "Lamp";
inline constexpr char kPan[] = "Pan";
inline constexpr char kInPan[] = "InPan";
inline constexpr char kOil[] = "Oil";
inline constexpr char kSausage[] = "Sausage";
inline constexpr char kMushroom[] = "Mushroom";

// --- the mixing page
inline constexpr char kPageMixing[] = "PageMixing";
inline constexpr char kContainers[] = "Containers";
inline constexpr char kMilk[] = "milk";
inline constexpr char kCreamJug[] = "cream";
inline constexpr char kSugar[] = "sugar";
inline constexpr char kEgg[] = "egg";
inline constexpr char kTilt[] = "Tilt";
inline constexpr char kBowl[] = "Bowl";
inline constexpr char kFront[] = "Front";
inline constexpr char kCream[] = "Cream";  // also a scoop's cream on the decorate page
inline constexpr char kMixer[] = "Mixer";
inline constexpr char kSpoon[] = "Spoon";
inline constexpr char kTool[] = "Tool";
inline constexpr char kIngredStrip[] = "IngredStrip";
inline constexpr char kPopConfirm[] = "PopConfirm";
inline constexpr char kBtnYes[] = "BtnYes";
inline constexpr char kBtnNo[] = "BtnNo";

// --- the freezing page
inline constexpr char kPageFreezing[] = "PageFreezing";
inline constexpr char kIceMachine[] = "IceMachine";
inline constexpr char kBody[] = "Body";
inline constexpr char kSwitch[] = "Switch";
inline constexpr char kLampsOn[] = "LampsOn";
inline constexpr char kPopInfo[] = "PopInfo";
inline constexpr char kStatus[] = "Status";
inline constexpr char kBtnOk[] = "BtnOk";
inline constexpr char kNewRecipe[] = "NewRecipe";
inline constexpr char kBanner[] = "Banner";
inline constexpr char kName[] = "Name";

// --- the decorate page
inline constexpr char kPageDecorate[] = "PageDecorate";
inline constexpr char kIceCone[] = "IceCone";
inline constexpr char kFood[] = "Food";
inline constexpr char kCone[] = "Cone";
inline constexpr char kScoop[] = "Scoop";  // numbered: the scoops on the cone
inline constexpr char kSyrup[] = "Syrup";
inline constexpr char kSprinkles[] = "Sprinkles";
inline constexpr char kSprinkle[] = "Sprinkle";
inline constexpr char kBite[] = "Bite";
inline constexpr char kConeStrip[] = "ConeStrip";
inline constexpr char kIceBox[] = "IceBox";
inline constexpr char kToppingsPanel[] = "ToppingsPanel";
inline constexpr char kSyrupKind[] = "syrup";  // the kinds of topping, each with a scroll and a tab
inline constexpr char kSprinkleKind[] = "sprinkle";
inline constexpr char kScroll[] = "Scroll_";  // and the kind of topping: "Scroll_syrup"
inline constexpr char kKind[] = "Kind_";      // and the kind of topping: "Kind_sprinkle"
inline constexpr char kBtnNextDecorate[] = "BtnNextDecorate";
inline constexpr char kBtnRestart[] = "BtnRestart";
inline constexpr char kCelebration[] = "Celebration";
inline constexpr char kAllGone[] = "AllGone";

}  // namespace Velto::NodeNames
