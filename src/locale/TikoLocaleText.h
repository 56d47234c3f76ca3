#pragma once

#include <string>

#include "core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Platform {
class Text;
}

namespace Velto {
class VLocale;
}

namespace Tiko {

/// A label that shows the text of `id` in the selected language and follows every language change.
/// Its owner (a view or screen) calls InitLocaleText when it initialises; until then the label keeps
/// whatever text it was built with.
class TikoLocaleText : public Platform::Component {
  public:
    /// Text key.
    std::string id;

    /// Takes the node's UI text, follows the system's language and shows the text now. Calling it
    /// again moves the label to the given system.
    void InitLocaleText(Velto::VLocale* localeSystem);
    /// Shows the text of `id`; a key no language has leaves the label empty.
    void Refresh();
    void OnChangeLang(const std::string& lang);
    /// Stops following the language; runs when the label is destroyed.
    void Dispose();

  protected:
    void Destroyed() override { Dispose(); }

  private:
    Platform::Text* _text = nullptr;
    Velto::VLocale* _localeSystem = nullptr;
    // The system lives on the engine's node; should that node go first (the end of the app), the label
    // must not reach through a dangling pointer.
    Platform::NodeRef _localeNode;
    bool _watchesNode = false;
    Velto::ScopedSubscription _changeLang;
};

}  // namespace Tiko
