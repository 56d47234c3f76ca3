/*
 * Shows the help pages one at a time: turning a page hides the current one, shows the next and
 * then raises the change event, while turning past the last closes the panel.
 */
#include "icecream/ZeliHudHelp.h"

#include "core/Configured.h"
#include "icecream/ZeliHudHelpPageBase.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliHudHelp::Init(Velto::VEngine& engine) {
    Engine = &engine;
    for (ZeliHudHelpPageBase* page : pages)
        if (page) page->Init(*this);
}

void ZeliHudHelp::Show(bool flag) {
    GetNode().SetActive(flag);
    if (flag) {
        _curPage = 0;
        RenderCurPage();
        return;
    }
    for (ZeliHudHelpPageBase* page : pages)
        if (page) page->Hide();
    OnHide();
}

void ZeliHudHelp::NextPage() {
    // With two pages, index 1 gives 2 >= 2 and closes. An empty list closes too, so the lookup
    // below stays within the list.
    if (_curPage + 1 >= static_cast<int>(pages.size())) {
        Show(false);
        return;
    }
    if (ZeliHudHelpPageBase* page = pages[_curPage]) page->Hide();
    ++_curPage;
    RenderCurPage();
    OnChangePage(_curPage);
}

void ZeliHudHelp::RenderCurPage() {
    if (VELTO_CONFIGURED(txtPage)) txtPage->text = CurPageInfo();
    // A panel without pages shows just its frame rather than reading past its list.
    if (_curPage < static_cast<int>(pages.size()) && pages[_curPage]) pages[_curPage]->Show();
}

std::string ZeliHudHelp::CurPageInfo() const {
    // The index counts from 0 and the display from 1; with no pages it reads "1/0".
    return std::to_string(_curPage + 1) + "/" + std::to_string(pages.size());
}

}  // namespace Tiko::IceCream
