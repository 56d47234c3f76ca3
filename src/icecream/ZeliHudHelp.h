#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Component.h"

namespace Platform {
class Text;
}
namespace Velto {
class VEngine;
}

namespace Tiko::IceCream {

class ZeliHudHelpPageBase;

/// The recipe book's help: a few illustrated pages read in order, with a page indicator and one button
/// that turns to the next page and closes the panel after the last one. Its node is active exactly
/// while it shows.
class ZeliHudHelp : public Platform::Component {
  public:
    Velto::VEngine* Engine = nullptr;

    /// Raised when the panel closes.
    Velto::Event<> OnHide;
    /// Raised with the new page index when the panel turns a page.
    Velto::Event<int> OnChangePage;

    // --- configured
    /// Page indicator.
    Platform::Text* txtPage = nullptr;
    /// The pages in reading order.
    std::vector<ZeliHudHelpPageBase*> pages;

    /// Keeps the engine and initialises every page.
    void Init(Velto::VEngine& engine);
    /// Showing opens on the first page; hiding hides every page and raises OnHide.
    void Show(bool flag);
    /// Turns one page on; on the last page it closes the panel.
    void NextPage();
    void RenderCurPage();

    /// "page/pages", e.g. "1/2".
    std::string CurPageInfo() const;
    int CurPage() const { return _curPage; }

  private:
    int _curPage = 0;
};

}  // namespace Tiko::IceCream
