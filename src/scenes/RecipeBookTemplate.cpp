/*
 * Builds the whole recipe book as one node tree and wires it to the components that run it. The
 * build function makes the canvas, the shade, the book panel and, last, the help, using small
 * helpers that each add a child to a given parent. Nodes that change at run time are handed to the
 * book, row or help component as pointers, while button taps call back into the book or the help.
 * Sibling order is part of the layout, since later nodes lie over earlier ones, so moving a call
 * can cover something.
 */
#include "scenes/RecipeBookTemplate.h"

#include <functional>
#include <string>

#include "core/NodeNames.h"
#include "icecream/ZeliHudHelp.h"
#include "icecream/ZeliHudHelpPageOne.h"
#include "icecream/ZeliHudHelpPageTwo.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliRecipeBookItem.h"
#include "locale/TikoLocaleText.h"
#include "platform/io/Resources.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoBtnBase.h"

namespace Names = Velto::NodeNames;

namespace Scenes {
namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliRecipeBook;
using Tiko::IceCream::ZeliRecipeBookItem;

// Over the scenes' HUD and the settings button (50), so nothing under the book answers a tap, and
// under the loading cover (100) and the scene loader (1000).
constexpr int kSortingOrder = 60;

// The book, in canvas units of the 1136 x 640 reference layout.
constexpr Vec2 kPanelSize{840, 632};
constexpr Vec2 kTitlePos{0, 266};
constexpr Vec2 kTitleSize{480, 74};
constexpr Vec2 kButtonSize{110, 110};
constexpr Vec2 kHelpPos{-352, 262};
constexpr Vec2 kClosePos{352, 262};
// The page buttons stand outside the panel: its edge is at 420, a button spans 437 to 547, and the
// reference layout ends at 568.
constexpr Vec2 kPrevPos{-492, -26};
constexpr Vec2 kNextPos{492, -26};
constexpr Vec2 kPagePos{0, -292};
constexpr Vec2 kPageSize{120, 48};
// Five rows of 92 with gaps of 6 have their centres from 170 down to -222. The last one ends at
// -268, exactly where the page pill starts (-292 + 24), so a taller row or a wider gap runs into
// the pill.
constexpr float kRowsStartY = 170;
constexpr float kRowSpacing = 6;

// One row.
constexpr Vec2 kRowSize{700, 92};
// Reaches 8 units past the row on every side, so it also crosses the gap of 6 and touches 2 units
// of the neighbouring rows.
constexpr Vec2 kRowNewSize{716, 108};
// Across the row, the title takes -330 to -40, the icon names -25 to 115 and 125 to 265, and the
// tick 268 to 332, inside the row's edge at 350. There is little room to widen one without moving
// the others.
constexpr Vec2 kRowTitlePos{-185, 0};
constexpr Vec2 kRowTitleSize{290, 88};
constexpr float kIconX[] = {45, 195};
// The frame's top edge, 11 + 35, meets the row's top at 46, and the name's bottom edge, -32 - 14,
// meets its bottom at -46. Between them the name overlaps the frame by 6 units.
constexpr float kIconFrameY = 11;
constexpr Vec2 kIconFrameSize{70, 70};
constexpr float kIconNameY = -32;
constexpr Vec2 kIconNameSize{140, 28};
constexpr Vec2 kTickPos{300, 0};
constexpr Vec2 kTickSize{64, 64};

// The help pages.
constexpr Vec2 kHelpNextPos{352, -250};
constexpr float kPicturesY = 50;
constexpr Vec2 kCaptionPos{0, -150};
constexpr Vec2 kCaptionSize{640, 100};

// Colours of the palette's chocolate, for texts on the cream page.
const char* const kInk = "#7A4A2E";
// The ink colour with an alpha of 8C, 140 of 255, so about 55 percent opaque.
const char* const kShade = "#7A4A2E8C";

struct RectOptions {
    std::string name;
    Vec2 pos;
    Vec2 size;
};

// Leaves anchors and pivot at the component's defaults, so positions here are read from the
// parent's centre. A position left out of the options means that centre.
Node& AddRect(Node& parent, const RectOptions& o) {
    Node& node = parent.CreateChild(o.name);
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.sizeDelta = o.size;
    rect.SetAnchoredPosition(o.pos);
    return node;
}

Node& AddStretch(Node& parent, const std::string& name) {
    Node& node = parent.CreateChild(name);
    node.AddComponent<Platform::UIRect>().Stretch();
    return node;
}

// Touches are off unless asked for, so that a decoration lying over a button or the panel does not
// swallow the tap meant for it.
Platform::Image& AddPicture(Node& node, const std::string& sprite, bool takesTouches = false) {
    auto& image = node.AddComponent<Platform::Image>();
    image.sprite = Platform::Resources::LoadSprite(sprite);
    image.raycastTarget = takesTouches;
    return image;
}

struct TextOptions {
    int fontSize = 30;
    Platform::TextAlign alignment = Platform::TextAlign::Center;
    /// Text key; empty for a text the code fills.
    std::string key;
};

// The locale component goes on only when there is a key. Row titles, icon names and page numbers
// have none, which leaves their text to the code that fills them.
Platform::Text& AddText(Node& node, const TextOptions& o) {
    auto& text = node.AddComponent<Platform::Text>();
    text.fontSize = o.fontSize;
    text.alignment = o.alignment;
    text.color = Platform::Color::FromHex(kInk);
    text.raycastTarget = false;
    if (!o.key.empty()) node.AddComponent<Tiko::TikoLocaleText>().id = o.key;
    return text;
}

// The picture must take touches, as it is the area a finger hits. The callback is kept by the
// button, so whatever it captures has to live as long as the node does.
void AddButton(Node& parent, const RectOptions& o, const std::string& sprite, std::function<void()> onTap) {
    Node& node = AddRect(parent, o);
    AddPicture(node, sprite, true);
    // The book draws on an overlay canvas: no camera to see the touches through.
    node.AddComponent<Tiko::TikoBtnBase>().InitBtn(nullptr, std::move(onTap));
}

// Runs once for each copy of the row template. The pointers stored in the item lead to children of
// that same copy, so rows share no nodes.
void BuildRow(Node& row) {
    row.AddComponent<Platform::UIRect>().sizeDelta = kRowSize;
    auto& item = row.AddComponent<ZeliRecipeBookItem>();
    AddPicture(AddStretch(row, "Background"), "ui/book/row_bg");
    item.bgNew = &AddPicture(AddRect(row, {.name = "New", .size = kRowNewSize}), "ui/book/row_new");

    Node& title = AddRect(row, {.name = "Title", .pos = kRowTitlePos, .size = kRowTitleSize});
    item.txtTitle = &AddText(title, {.fontSize = 26});

    // The count has to match the entries of kIconX. Icons are pushed from left to right, so
    // icons[0] is the one at x 45 and icons[1] the one at 195.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        Node& frame =
            AddRect(row, {.name = "Icon" + n, .pos = {kIconX[i], kIconFrameY}, .size = kIconFrameSize});
        AddPicture(frame, "ui/book/icon_frame");
        ZeliRecipeBookItem::IconView view;
        // Has no sprite yet, only a place for one. It does not go through AddPicture, so its
        // touches are switched off by hand.
        view.img = &AddRect(frame, {.name = "Picture", .size = {60, 60}}).AddComponent<Platform::Image>();
        view.img->raycastTarget = false;
        Node& name =
            AddRect(row, {.name = "IconName" + n, .pos = {kIconX[i], kIconNameY}, .size = kIconNameSize});
        view.txt = &AddText(name, {.fontSize = 16});
        item.icons.push_back(view);
    }

    item.imgTick =
        &AddPicture(AddRect(row, {.name = "Tick", .pos = kTickPos, .size = kTickSize}), "ui/hud/tick");
}

// The book and the help both use this, so the help's panel has the same size and place as the
// book's and covers it exactly.
Node& AddPanel(Node& parent, const std::string& name) {
    Node& panel = AddRect(parent, {.name = name, .size = kPanelSize});
    // The panel itself takes the touches that miss its buttons.
    AddPicture(panel, "ui/book/book_panel", true);
    return panel;
}

// Returns the label inside the pill, not the pill, because the number is what the caller has to
// change.
Platform::Text& AddPageIndicator(Node& panel) {
    Node& pill = AddRect(panel, {.name = Names::kPage, .pos = kPagePos, .size = kPageSize});
    AddPicture(pill, "ui/book/page_pill");
    Node& label = AddRect(pill, {.name = Names::kLabel, .pos = {0, 2}, .size = {110, 46}});
    return AddText(label, {.fontSize = 26});
}

// The two lists of the page component are filled in step: animImgs[2] is the ice cream and
// sfxAnimShow[2] its sparkle. A new step needs an entry in both.
Tiko::IceCream::ZeliHudHelpPageOne& BuildPicturePage(Node& panel) {
    Node& page = AddStretch(panel, Names::kPageOne);
    auto& pictures = page.AddComponent<Tiko::IceCream::ZeliHudHelpPageOne>();
    const struct {
        const char* name;
        const char* sprite;
        Vec2 size;
        float x;
        const char* sound;
    } steps[] = {{"Flavours", "ui/book/help_ingreds", {200, 170}, -275, "pop"},
                 {"Bowl", "ui/book/help_bowl", {200, 170}, 0, "pop"},
                 {Names::kIceCream, "ui/book/help_icecream", {170, 200}, 275, "sparkle"}};
    for (const auto& s : steps) {
        Node& node = AddRect(page, {.name = s.name, .pos = {s.x, kPicturesY}, .size = s.size});
        pictures.animImgs.push_back(&AddPicture(node, s.sprite));
        pictures.sfxAnimShow.push_back(s.sound);
    }
    // The arrows sit in the gaps between the pictures: the flavours end at -175, the first arrow
    // spans -172 to -112, and the bowl begins at -100. Resizing a picture means checking these
    // places again.
    for (float x : {-142.0f, 142.0f})
        AddPicture(AddRect(page, {.name = "Then", .pos = {x, kPicturesY}, .size = {60, 44}}),
                   "ui/book/help_arrow");
    Node& caption = AddRect(page, {.name = "Caption", .pos = kCaptionPos, .size = kCaptionSize});
    AddText(caption, {.fontSize = 28, .key = "help_page_1"});
    page.SetActive(false);
    return pictures;
}

Tiko::IceCream::ZeliHudHelpPageTwo& BuildFadingPage(Node& panel) {
    Node& page = AddStretch(panel, Names::kPageTwo);
    auto& fading = page.AddComponent<Tiko::IceCream::ZeliHudHelpPageTwo>();
    // The group sits on the page's own node, so one alpha fades the picture and the caption
    // together.
    fading.cg = &page.AddComponent<Platform::CanvasGroup>();
    AddPicture(AddRect(page, {.name = "Book", .pos = {0, kPicturesY}, .size = {320, 240}}),
               "ui/book/help_book");
    Node& caption = AddRect(page, {.name = "Caption", .pos = kCaptionPos, .size = kCaptionSize});
    AddText(caption, {.fontSize = 28, .key = "help_page_2"});
    page.SetActive(false);
    return fading;
}

void BuildHelp(Node& root, ZeliRecipeBook& book) {
    Node& node = AddStretch(root, Names::kHelp);
    auto& help = node.AddComponent<Tiko::IceCream::ZeliHudHelp>();
    Node& panel = AddPanel(node, Names::kPanel);
    AddText(AddRect(panel, {.name = "Title", .pos = kTitlePos, .size = kTitleSize}),
            {.fontSize = 40, .key = "help_title"});
    // A braced list is evaluated from left to right, so the picture page is both built first and
    // first in the list. Pages are switched off by their builders, so neither shows until it is
    // turned on.
    help.pages = {&BuildPicturePage(panel), &BuildFadingPage(panel)};
    help.txtPage = &AddPageIndicator(panel);
    AddButton(panel, {.name = Names::kBtnNext, .pos = kHelpNextPos, .size = kButtonSize},
              "ui/hud/btn_next_page", [&help] { help.NextPage(); });
    // Where the book has its own: a child leaves the help from any page, as it leaves the book.
    AddButton(panel, {.name = Names::kBtnClose, .pos = kClosePos, .size = kButtonSize}, "ui/hud/btn_close",
              [&help] { help.Show(false); });
    // Switched off only after everything is wired, so the book starts without its help showing.
    node.SetActive(false);
    book.helpPanel = &help;
}

}  // namespace

Platform::NodeTemplate RecipeBookTemplate() {
    return {Names::kZeliRecipeBook, [](Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
                // The whole book stays on screen, its page buttons included: a screen wider than the
                // layout keeps its height, a relatively taller one (a tablet, whatever density it
                // reports) its width.
                auto& scaler = node.AddComponent<Platform::CanvasScaler>();
                // Read once, when the node is built; the choice of side below is not made again
                // here.
                const float w = static_cast<float>(Platform::Screen::Width());
                const float h = static_cast<float>(Platform::Screen::Height());
                const Vec2 ref = scaler.referenceResolution;
                // Compares the two aspect ratios by cross-multiplying, so no division by a zero
                // height can occur. At 1024 x 768, 655360 is less than 872448, so the width is
                // matched and the canvas becomes 1136 x 852. At 2400 x 1080 the height is matched,
                // giving about 1422 x 640.
                scaler.matchWidthOrHeight = (h > 0 && w * ref.y < ref.x * h) ? 0.0f : 1.0f;
                auto& book = node.AddComponent<ZeliRecipeBook>();
                // On the root, so it covers the shade, the book and the help as one.
                book.canvasGroup = &node.AddComponent<Platform::CanvasGroup>();
                book.itemStartY = kRowsStartY;
                book.itemSpacing = kRowSpacing;

                // Dims the scene and takes every touch, so nothing under the book reacts while it is open.
                Node& shade = AddStretch(node, "Shade");
                shade.AddComponent<Platform::Image>().color = Platform::Color::FromHex(kShade);

                // Holds the panel and the page buttons beside it, so both can be switched together
                // while the shade stays apart.
                Node& group = AddStretch(node, Names::kBook);
                book.bookGroup = &group;
                Node& panel = AddPanel(group, Names::kPanel);
                AddText(AddRect(panel, {.name = "Title", .pos = kTitlePos, .size = kTitleSize}),
                        {.fontSize = 44, .key = "book_title"});
                // Capturing the book by reference works because it lives on the root node and the
                // buttons are its descendants, so they go when it goes.
                AddButton(panel, {.name = Names::kBtnHelp, .pos = kHelpPos, .size = kButtonSize},
                          "ui/hud/btn_help", [&book] { book.ShowHelp(); });
                AddButton(panel, {.name = Names::kBtnClose, .pos = kClosePos, .size = kButtonSize},
                          "ui/hud/btn_close", [&book] { book.Hide(); });
                // As tall as the panel and centred on it, so row positions counted from this
                // node's centre match the panel's own coordinates.
                book.parentItem = &AddRect(panel, {.name = "Rows", .size = {kRowSize.x, kPanelSize.y}});
                // No row is built here; the book gets the recipe for one and makes its copies
                // under parentItem.
                book.templateItem = {"Row", BuildRow};
                book.txtProgress = &AddPageIndicator(panel);
                Node& empty = AddRect(panel, {.name = "Empty", .pos = {0, 0}, .size = {600, 80}});
                AddText(empty, {.fontSize = 36, .key = "book_empty"});
                empty.SetActive(false);
                book.nodeEmpty = &empty;
                AddButton(group, {.name = "BtnPrev", .pos = kPrevPos, .size = kButtonSize},
                          "ui/hud/btn_prev_page", [&book] { book.Prev(); });
                AddButton(group, {.name = Names::kBtnNext, .pos = kNextPos, .size = kButtonSize},
                          "ui/hud/btn_next_page", [&book] { book.Next(); });

                // Comes last so that the help lies over the panel and the page buttons and its own
                // panel takes the touches there.
                BuildHelp(node, book);
            }};
}

}  // namespace Scenes
