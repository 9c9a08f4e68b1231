/*
 * Runs content checks over a folder of data assets and gathers the findings as lines of text. The
 * assets are loaded in path order and told apart by their concrete type: levels, item sets and
 * banners are checked as they come up, while achievement sets and event-key sets wait until the
 * loop has ended, because a condition may name a key from an asset that sorts later. The checks
 * share nothing but the list of problems they append to, so achievement findings come last. The
 * waiting sets are raw pointers into the loaded asset list, which has to stay alive until they are
 * checked.
 */
#include "Content/ValidateGameContent.h"

#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchievesScriptableObject.h"
#include "Game/ItemsData.h"
#include "Game/Paytable.h"
#include "Level/LevelConfig.h"
#include "UI/Carousel/BannerForms.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/PackageManifest.h"
#include "engine/Serialization/AssetError.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

namespace Content {

namespace {

namespace fs = std::filesystem;

// Every data asset under the folder that the engine can read, by path, in path order.
std::vector<std::shared_ptr<Engine::Asset>> LoadDataAssets(const fs::path& assetsFolder)
{
    std::vector<std::string> paths;
    // With an error code the walk does not throw: a folder that cannot be opened, or a step that
    // fails, ends the loop and keeps the paths found so far.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(assetsFolder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        auto relative = fs::relative(it->path(), assetsFolder).generic_string();
        if (fs::path(relative).filename().string().starts_with('.')) {
            // Skipping the entry alone would still descend into a dot folder, so the pending
            // recursion is switched off too.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".asset"
            && Engine::PackageManifest::IsSafeRelativePath(relative))
            paths.push_back(relative);
    }
    // Directory iteration has no fixed order; sorting makes the report the same on each machine
    // and run.
    std::sort(paths.begin(), paths.end());

    Engine::AssetDatabase database(assetsFolder);
    std::vector<std::shared_ptr<Engine::Asset>> assets;
    for (auto& path : paths) {
        try {
            assets.push_back(database.Load(path));
        } catch (const Engine::AssetError&) {
            // The engine's checks report this file.
        }
    }
    return assets;
}

void CheckLevel(const Level::LevelConfig& level, std::vector<std::string>& problems)
{
    auto where = level.AssetPath() + ": level \"" + level.levelName + "\"";
    if (!level.img)
        problems.push_back(where + " has no picture (img)");
    // The later checks all read the items, so a missing or empty set ends the check here. An empty
    // set would otherwise also be reported for its symbol count.
    if (!level.itemsData) {
        problems.push_back(where + " has no item set (itemsData)");
        return;
    }
    auto& items = level.itemsData->Items;
    auto itemsPath = level.itemsData->AssetPath();
    if (items.empty()) {
        problems.push_back(where + " has an empty item set, " + itemsPath);
        return;
    }
    // Both bounds are allowed: 4 and 7 symbols pass, 3 and 8 are reported.
    if (items.size() < MinimumSymbols || items.size() > MaximumSymbols)
        problems.push_back(fmt::format("{} has {} symbols in {} (Items); a level has {} to {}", where, items.size(),
            itemsPath, MinimumSymbols, MaximumSymbols));
    // A fraction of the bet, so 0.95 is shown as 95.0%. The comparison uses the unrounded value:
    // 0.8996 is reported although it prints as 90.0%.
    double returned = Game::ReturnPerBet(items);
    if (returned < MinimumReturn || returned > MaximumReturn)
        problems.push_back(fmt::format("{} returns {:.1f}% of the bet, by the Gold of {} (Items); a level returns "
                                       "{:.0f}% to {:.0f}%",
            where, returned * 100, itemsPath, MinimumReturn * 100, MaximumReturn * 100));
    // The level card and the prompt show the prizes and the return from the items; prose would drift from them.
    if (level.describe.find("返奖率") != std::string::npos || level.describe.find("×") != std::string::npos)
        problems.push_back(where
            + " states prizes or its return in its description (describe); the game shows them "
              "from the items");
    // Maps a picture's asset path to the first symbol using it. The first index is kept, so if
    // symbols 0, 2 and 3 share a picture, the pairs 0 and 2, then 0 and 3, are reported. Levels
    // that use the same item set each repeat these lines.
    std::map<std::string, size_t> pictures;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Img)
            continue;
        auto [existing, added] = pictures.emplace(items[i].Img->AssetPath(), i);
        if (!added)
            problems.push_back(fmt::format("{}: symbols Items[{}] and Items[{}] share the picture {} (Img)", itemsPath,
                existing->second, i, existing->first));
    }
}

// Works per item set rather than per level, so a missing picture gives one line however many
// levels use the set.
void CheckItems(const Game::ItemsData& items, std::vector<std::string>& problems)
{
    for (size_t i = 0; i < items.Items.size(); ++i) {
        if (!items.Items[i].Img)
            problems.push_back(fmt::format(
                "{}: symbol Items[{}] (ID {}) has no picture (Img)", items.AssetPath(), i, items.Items[i].ID));
    }
}

void CheckBanners(const UI::Carousel::CarouselDataConfig& banners, std::vector<std::string>& problems)
{
    using UI::Carousel::CarouseClickType;
    for (size_t i = 0; i < banners.data.size(); ++i) {
        auto& entry = banners.data[i];
        auto where = fmt::format("{}: banner data[{}] \"{}\"", banners.AssetPath(), i, entry.name);
        // The prefix test is case-sensitive and looks no further than the scheme.
        if (entry.clickType == CarouseClickType::Url && !entry.url.starts_with("https://")
            && !entry.url.starts_with("http://"))
            problems.push_back(
                where + ": an entry of kind Url needs an http or https address, not \"" + entry.url + "\"");
        // An empty path gets its own message, and the else keeps it from being reported a second
        // time as an unknown form.
        if (entry.clickType == CarouseClickType::UI && entry.ui.empty())
            problems.push_back(where + ": an entry of kind UI needs the path of a form (ui)");
        else if (entry.clickType == CarouseClickType::UI && !UI::Carousel::BannerForms::CanOpen(entry.ui))
            problems.push_back(where + ": \"" + entry.ui
                + "\" is not a form a banner can open whole (the exchange screen, the settings, the achievements)");
    }
}

void CheckAchievements(const std::vector<const Achieve::AchievesScriptableObject*>& achievementSets,
    const std::vector<const Achieve::AchieveListenDataScriptableObject*>& keySets, std::vector<std::string>& problems)
{
    // The keys of all sets are pooled, so a key listed in two different assets also counts as a
    // repeat; the line names the asset that comes later in path order.
    std::set<std::string> keys;
    std::string keyFiles;
    for (auto* keySet : keySets) {
        keyFiles += (keyFiles.empty() ? "" : ", ") + keySet->AssetPath();
        for (auto& listenData : keySet->AchieveListenDatas) {
            // The registry refuses a key it already holds, so a repeat would stop the game's set-up.
            if (!keys.insert(listenData.Key).second)
                problems.push_back(keySet->AssetPath() + ": event key \"" + listenData.Key + "\" is listed twice");
        }
    }
    // The same ending serves every unknown condition. Without an event-key asset the pool is empty
    // and each condition is reported with the first wording.
    std::string listedIn = keyFiles.empty() ? "no event-key asset (Achieve.AchieveListenDataScriptableObject) lists it"
                                            : "it is not listed in " + keyFiles;

    for (auto* achievementSet : achievementSets) {
        // Made anew for each asset, so IDs are compared within one achievement set.
        std::map<int32_t, std::string> names;
        for (size_t i = 0; i < achievementSet->AchieveBeans.size(); ++i) {
            // Empty slots are passed over but still counted, so the index in a message matches the
            // position in the asset.
            auto& bean = achievementSet->AchieveBeans[i];
            if (!bean)
                continue;
            auto where
                = fmt::format("{}: achievement AchieveBeans[{}] \"{}\"", achievementSet->AssetPath(), i, bean->Name);
            for (auto& condition : bean->Condition) {
                if (!keys.contains(condition.Name))
                    problems.push_back(
                        where + ": condition \"" + condition.Name + "\" names no event key; " + listedIn);
            }
            auto [existing, added] = names.emplace(bean->ID, bean->Name);
            if (!added)
                problems.push_back(fmt::format(
                    "{}: has ID {}, like \"{}\"; stored progress is matched by ID", where, bean->ID, existing->second));
        }
    }
}

}

std::vector<std::string> ValidateGameContent(const std::filesystem::path& assetsFolder)
{
    std::vector<std::string> problems;
    std::vector<const Achieve::AchievesScriptableObject*> achievementSets;
    std::vector<const Achieve::AchieveListenDataScriptableObject*> keySets;
    auto assets = LoadDataAssets(assetsFolder);
    for (auto& asset : assets) {
        // The first matching type decides; an asset of another type passes through without a
        // check.
        if (auto* level = dynamic_cast<const Level::LevelConfig*>(asset.get()))
            CheckLevel(*level, problems);
        else if (auto* items = dynamic_cast<const Game::ItemsData*>(asset.get()))
            CheckItems(*items, problems);
        else if (auto* banners = dynamic_cast<const UI::Carousel::CarouselDataConfig*>(asset.get()))
            CheckBanners(*banners, problems);
        else if (auto* achievements = dynamic_cast<const Achieve::AchievesScriptableObject*>(asset.get()))
            achievementSets.push_back(achievements);
        else if (auto* keys = dynamic_cast<const Achieve::AchieveListenDataScriptableObject*>(asset.get()))
            keySets.push_back(keys);
    }
    CheckAchievements(achievementSets, keySets, problems);
    return problems;
}

}
