#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/IDataSerializer.h"
#include "core/ISystem.h"
#include "core/VSaveRetry.h"
#include "food/recipes/TikoRecipeInfoModel.h"
#include "food/recipes/TikoRecipeModel.h"
#include "food/recipes/TikoRecipeProgressModel.h"
#include "food/recipes/TikoRecipeUnlockStatus.h"
#include "platform/scene/Component.h"

namespace Tiko::Food {

/// The catalogue of cream ingredients and recipes, and what the player has discovered of it.
///
/// The progress lives in memory and is written whole to "<persistent data>/tikoRecipes.json" after every
/// change. A save that fails (full disk, unwritable folder) leaves the progress in memory as it is and
/// the game running, and is tried again within seconds (then less often while it keeps failing), at
/// once when the app goes to the background, and a last time as the app ends; progress that never
/// reached the disk is said so in the log, never lost in silence.
class TikoFoodRecipeSystem : public Platform::Component, public Velto::ISystem {
  public:
    // --- configured
    std::string defaultRecipeId = "vanilla";
    std::string savedFileName = "tikoRecipes";
    std::vector<TikoRecipeIngredModel> ingreds;  // in the order earning is considered
    std::vector<TikoRecipeModel> combos;         // in matching and book order

    TikoFoodRecipeSystem();

    std::string ProgressPath() const;
    int CountUnlockedRecipes() const;
    /// Discovered recipes not seen in the book yet, in the order discovered.
    std::vector<TikoProgressRecipeModel> NewRecipes() const;
    /// "discovered/catalogue size", e.g. "3/12".
    std::string ProgressUnlockedRecipes() const;
    /// Catalogue ingredients that are earned, in catalogue order.
    std::vector<TikoRecipeIngredModel> UnlockedIngreds() const;
    /// Every ingredient may be chosen, earned or not.
    bool IsIngredUnlocked(const std::string& id) const;

    /// Matches the chosen ingredients against the catalogue; on a match records the recipe, maybe earns an
    /// ingredient and saves. None (and nothing saved) when no recipe matches.
    std::optional<TikoRecipeUnlockStatus> TryUnlockRecipe(const std::vector<std::string>& ingredIds);
    /// Records the recipe as new without saving; false when it was already recorded.
    bool SaveNewRecipe(const std::string& id);
    /// The next ingredient still to be earned, or nullptr when every threshold is reached.
    const TikoRecipeIngredModel* GetNextIngredToUnlock() const;
    /// Marks these recipes as seen and saves (even when none changed). An empty list does nothing.
    void UnNewRecipes(const std::vector<std::string>& recipeIds);
    /// Marks these earned ingredients as seen and saves (even when none changed). An empty list does nothing.
    void UnNewIngreds(const std::vector<std::string>& ingredIds);

    /// Every catalogue recipe for the book: new discoveries, then the other discoveries (both in
    /// catalogue order), then the undiscovered ones in reverse catalogue order.
    std::vector<TikoRecipeInfoModel> GetAllProgressRecipes() const;
    /// Discoveries, latest first, cut into pages of exactly `count` entries; the last page is filled up
    /// with locked `defaultRecipeId` entries. No discoveries or a non-positive count give no pages.
    std::vector<std::vector<TikoProgressRecipeModel>> GetGroupModels(int count) const;

    /// Writes the whole progress. Returns whether it reached the disk; when not, it is tried again.
    bool SaveProgress();
    /// A failed save waits to be tried again.
    bool HasUnsavedProgress() const { return _retry.Pending(); }

    void InitSystem() override;
    void StartSystem(Velto::VEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void Destroyed() override;

  private:
    std::unique_ptr<Velto::Serialization::IDataSerializer> _serializer;
    TikoRecipeProgressModel _progressModel;
    Velto::Serialization::VSaveRetry _retry;
    Velto::ScopedSubscription _appPause;
};

}  // namespace Tiko::Food
