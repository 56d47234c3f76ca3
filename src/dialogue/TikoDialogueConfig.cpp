/*
 * Looks up a conversation by language id; the first match wins, so a later duplicate is never
 * returned.
 */
#include "dialogue/TikoDialogueConfig.h"

#include "core/StringExt.h"

namespace Tiko {

const TikoDialogueModel* TikoDialogueConfig::GetModelByLanguage(std::string_view langId) const {
    for (const auto& model : data)
        if (Velto::StringExt::CompareStandard(model.langId, langId)) return &model;
    return nullptr;
}

}  // namespace Tiko
