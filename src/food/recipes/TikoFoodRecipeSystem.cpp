/*
 * Turns ingredient choices into discoveries, keeps them in one in-memory progress model and writes
 * that model to a JSON file. InitSystem has to run first, since it replaces the model with what
 * the file holds; afterwards TryUnlockRecipe and the UnNew methods change the model and end in
 * SaveProgress. Each save reports its outcome to the shared retry state, which UpdateSystem, the
 * pause handler and Destroyed consult before saving again. GetAllProgressRecipes joins the
 * catalogue with the saved records by standardized id and changes neither.
 */
#include "food/recipes/TikoFoodRecipeSystem.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "core/JsonDataSerializer.h"
#include "core/Print.h"
#include "core/StringExt.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace Tiko::Food {
namespace {

/// Maps standardized ids to the first record holding each.
template <class Records>
std::unordered_map<std::string, std::size_t> IndexByStandardId(const Records& records) {
    std::unordered_map<std::string, std::size_t> index;
    // Positions are stored, so the map holds good only while the records keep their order. If
    // records 0 and 2 standardize to the same id, try_emplace leaves 0 in place.
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        index.try_emplace(Velto::StringExt::Standardize(records[i].id), i);
    return index;
}

/// Sets isNew false on every record whose id is exactly one of `ids`.
template <class Records>
void ClearNewFlags(Records& records, const std::vector<std::string>& ids) {
    // The views borrow the strings of ids, so no text is copied, and binary_search needs them
    // sorted. Repeated ids, or ids without a record, change nothing.
    std::vector<std::string_view> seen(ids.begin(), ids.end());
    std::sort(seen.begin(), seen.end());
    for (auto& record : records) {
        if (std::binary_search(seen.begin(), seen.end(), std::string_view(record.id))) record.isNew = false;
    }
}

}  // namespace

TikoFoodRecipeSystem::TikoFoodRecipeSystem()
    : _serializer(std::make_unique<Velto::Serialization::JsonDataSerializer>()) {}

std::string TikoFoodRecipeSystem::ProgressPath() const {
    return (Platform::PersistentDataPath() / (savedFileName + ".json")).string();
}

int TikoFoodRecipeSystem::CountUnlockedRecipes() const {
    return _progressModel.UnlockedRecipeCount();
}

std::vector<TikoProgressRecipeModel> TikoFoodRecipeSystem::NewRecipes() const {
    std::vector<TikoProgressRecipeModel> result;
    for (const auto& record : _progressModel.recipes) {
        if (record.isNew) result.push_back(record);
    }
    return result;
}

std::string TikoFoodRecipeSystem::ProgressUnlockedRecipes() const {
    return std::to_string(CountUnlockedRecipes()) + "/" + std::to_string(combos.size());
}

std::vector<TikoRecipeIngredModel> TikoFoodRecipeSystem::UnlockedIngreds() const {
    std::vector<TikoRecipeIngredModel> result;
    for (const auto& ingred : ingreds) {
        // A threshold of 0 needs no progress record. For the others a reached count is not enough:
        // the ingredient appears here only once it has been recorded as earned.
        if (ingred.unlockedRecipeCount == 0 || _progressModel.HasIngredUnlocked(ingred.id))
            result.push_back(ingred);
    }
    return result;
}

bool TikoFoodRecipeSystem::IsIngredUnlocked(const std::string& id) const {
    (void)id;
    return true;
}

std::optional<TikoRecipeUnlockStatus> TikoFoodRecipeSystem::TryUnlockRecipe(
    const std::vector<std::string>& ingredIds) {
    const auto recipe =
        std::find_if(combos.begin(), combos.end(), [&](const auto& r) { return r.SameIngreds(ingredIds); });
    if (recipe == combos.end()) return std::nullopt;

    TikoRecipeUnlockStatus status(*recipe);
    // Recorded before the ingredient check below, so this discovery already counts there: with two
    // recipes known and a threshold of 3, the third one can earn the ingredient in the same call.
    status.IsNew = SaveNewRecipe(recipe->id);
    Velto::Print::Info("Unlocked Recipe Stat isNew =", status.IsNew, "id =", recipe->id);

    // Also after a recipe made before: a threshold reached earlier but not yet recorded is caught up here.
    if (const TikoRecipeIngredModel* earned = _progressModel.TryAddIngred(ingreds)) {
        Velto::Print::Info("Unlocked Ingred = " + earned->id);
        // At most one ingredient is earned per call; if two thresholds are reached together, the
        // second waits for the next matching mix.
        status.NewUnlockedIngred = *earned;
    }
    SaveProgress();
    return status;
}

bool TikoFoodRecipeSystem::SaveNewRecipe(const std::string& id) {
    return _progressModel.AddRecipe(id, true);
}

// Takes the first fit in list order, not the lowest threshold: with 4 recipes known and unearned
// thresholds 10 and 5 in that order, it returns the one at 10. The pointer leads into ingreds and
// dangles once that vector is refilled.
const TikoRecipeIngredModel* TikoFoodRecipeSystem::GetNextIngredToUnlock() const {
    const int count = CountUnlockedRecipes();
    for (const auto& ingred : ingreds) {
        if (ingred.unlockedRecipeCount > count && !_progressModel.HasIngredUnlocked(ingred.id))
            return &ingred;
    }
    return nullptr;
}

void TikoFoodRecipeSystem::UnNewRecipes(const std::vector<std::string>& recipeIds) {
    if (recipeIds.empty()) return;
    ClearNewFlags(_progressModel.recipes, recipeIds);
    SaveProgress();
}

void TikoFoodRecipeSystem::UnNewIngreds(const std::vector<std::string>& ingredIds) {
    if (ingredIds.empty()) return;
    ClearNewFlags(_progressModel.ingreds, ingredIds);
    SaveProgress();
}

std::vector<TikoRecipeInfoModel> TikoFoodRecipeSystem::GetAllProgressRecipes() const {
    const auto progressById = IndexByStandardId(_progressModel.recipes);
    const auto ingredById = IndexByStandardId(ingreds);

    // Each catalogue recipe's saved record (or none), then the book order as catalogue indices.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> recordOf(combos.size(), kNone);
    for (std::size_t r = 0; r < combos.size(); ++r) {
        const auto saved = progressById.find(Velto::StringExt::Standardize(combos[r].id));
        if (saved != progressById.end()) recordOf[r] = saved->second;
    }
    auto isNew = [&](std::size_t r) {
        return recordOf[r] != kNone && _progressModel.recipes[recordOf[r]].isNew;
    };
    auto isUnlocked = [&](std::size_t r) {
        return recordOf[r] != kNone && _progressModel.recipes[recordOf[r]].isUnlocked;
    };
    // The three passes split the catalogue without overlap, so order ends up with each index
    // exactly once. With five recipes, where 1 is new and 3 was already seen, it becomes 1, 3, 4,
    // 2, 0.
    std::vector<std::size_t> order;
    order.reserve(combos.size());
    for (std::size_t r = 0; r < combos.size(); ++r) {
        if (isNew(r)) order.push_back(r);
    }
    for (std::size_t r = 0; r < combos.size(); ++r) {
        if (!isNew(r) && isUnlocked(r)) order.push_back(r);
    }
    // The test compares before the decrement, so the body sees size - 1 down to 0 and the unsigned
    // index never wraps inside it; an empty catalogue skips the loop.
    for (std::size_t r = combos.size(); r-- > 0;) {
        if (!isNew(r) && !isUnlocked(r)) order.push_back(r);
    }

    std::vector<TikoRecipeInfoModel> book(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TikoRecipeModel& recipe = combos[order[k]];
        TikoRecipeInfoModel& info = book[k];
        info.RecipeName = recipe.name;
        info.Progress = recordOf[order[k]] != kNone ? _progressModel.recipes[recordOf[order[k]]]
                                                    : TikoProgressRecipeModel(recipe.id, false, false);
        info.Ingreds.reserve(recipe.ingredIds.size());
        for (const std::string& ingredId : recipe.ingredIds) {
            const auto found = ingredById.find(Velto::StringExt::Standardize(ingredId));
            info.Ingreds.push_back(found != ingredById.end() ? ingreds[found->second]
                                                             : TikoRecipeIngredModel{});
        }
    }
    return book;
}

std::vector<std::vector<TikoProgressRecipeModel>> TikoFoodRecipeSystem::GetGroupModels(int count) const {
    std::vector<std::vector<TikoProgressRecipeModel>> pages;
    // Must come before the cast below, which would turn a negative count into a huge page size,
    // and before the division, which is undefined for 0.
    if (count <= 0) return pages;
    const std::vector<TikoProgressRecipeModel> latestFirst(_progressModel.recipes.rbegin(),
                                                           _progressModel.recipes.rend());
    const std::size_t pageSize = static_cast<std::size_t>(count);
    // Rounds up: 7 discoveries in pages of 3 give (7 + 2) / 3 = 3 pages, the last with one
    // discovery and two fillers.
    const std::size_t pageCount = (latestFirst.size() + pageSize - 1) / pageSize;
    pages.reserve(pageCount);
    for (std::size_t p = 0; p < pageCount; ++p) {
        auto& page = pages.emplace_back();
        page.reserve(pageSize);
        for (std::size_t j = 0; j < pageSize; ++j) {
            const std::size_t i = p * pageSize + j;
            if (i < latestFirst.size()) {
                page.push_back(latestFirst[i]);
            } else {
                page.emplace_back(defaultRecipeId, false, false);
            }
        }
    }
    return pages;
}

bool TikoFoodRecipeSystem::SaveProgress() {
    if (_serializer->Save(_progressModel, ProgressPath(), false)) {
        // Pending is read before Succeeded, so the message appears only when this save follows a
        // failed one.
        if (_retry.Pending()) Platform::Log::Info("The progress is saved again");
        _retry.Succeeded();
        return true;
    }
    _retry.Failed();
    return false;
}

void TikoFoodRecipeSystem::InitSystem() {
    // A phone may end an app in the background without warning: what waits to be saved goes then.
    if (auto* app = Platform::App::Current())
        _appPause = app->OnPause += [this](bool paused) {
            // Acts on going to the background only, and only after a failed save, because changes
            // that were saved are already on disk.
            if (paused && _retry.Pending()) SaveProgress();
        };
    bool partial = false;
    if (auto loaded = _serializer->Load<TikoRecipeProgressModel>(ProgressPath(), &partial)) {
        _progressModel = std::move(*loaded);
        // A damaged file (kept aside as it was) is made whole again with what could be read of it.
        if (partial) SaveProgress();
        return;
    }
    _progressModel = TikoRecipeProgressModel{};
    SaveProgress();
}

void TikoFoodRecipeSystem::StartSystem(Velto::VEngine& gameEngine) {
    (void)gameEngine;
}

void TikoFoodRecipeSystem::UpdateSystem(float dt) {
    if (_retry.Due(dt)) SaveProgress();
}

void TikoFoodRecipeSystem::Destroyed() {
    // Without a pending save nothing is written. Otherwise this is the last attempt, and the error
    // below is logged only if it fails too.
    if (!_retry.Pending() || SaveProgress()) return;
    Platform::Log::Error(
        "The game ends without its progress saved: what was discovered since the last save "
        "to " +
        ProgressPath() + " is lost (" + std::to_string(_progressModel.recipes.size()) +
        " recipes were discovered in all)");
}

}  // namespace Tiko::Food
