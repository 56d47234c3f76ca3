/*
 * Binds a text component to a locale system: InitLocaleText stores both and subscribes, and every
 * language change leads to Refresh, which looks the text up again.
 */
#include "locale/TikoLocaleText.h"

#include "locale/VLocale.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoLocaleText::InitLocaleText(Velto::VLocale* localeSystem) {
    _text = GetNode().GetComponent<Platform::Text>();
    _localeSystem = localeSystem;
    // Without a created node the reference stays empty from the start, so Refresh may treat an
    // empty reference as a lost system only when this is true.
    _watchesNode = localeSystem && localeSystem->IsCreated();
    _localeNode = _watchesNode ? localeSystem->GetNode().Ref() : Platform::NodeRef();
    _changeLang.Reset();
    if (localeSystem)
        _changeLang =
            localeSystem->SelectedLang.Subscribe([this](const std::string& lang) { OnChangeLang(lang); });
    Refresh();
}

void TikoLocaleText::Refresh() {
    if (!_text || !_localeSystem || (_watchesNode && !_localeNode)) return;
    _text->text = _localeSystem->GetText(id).value_or(std::string());
}

void TikoLocaleText::OnChangeLang(const std::string&) {
    Refresh();
}

void TikoLocaleText::Dispose() {
    _changeLang.Reset();
}

}  // namespace Tiko
