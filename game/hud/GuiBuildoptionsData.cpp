/*
 * Turns four sources into rows for the build menu and carries out the player's choice: config
 * folders, the market's offers, the player's sale list and the inventory. The catalogue works in
 * two steps: setting a category loads entry names into a cache, and filling the list reads that
 * cache, so a category has to be set before a fill. The other three look up live objects by id and
 * share one fill routine, steered by a set of flags. Their entry keys end in the object's id,
 * which is parsed back out when an entry is shown or chosen.
 */
#include "game/hud/GuiBuildoptionsData.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Manager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/HudHost.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/people/AnimalAIController.h"
#include "game/people/StaffAIController.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserManager.h"

namespace
{
// Message box buttons: OK, Yes, No, and an empty place.
constexpr int32 kBoxOk = 0;
constexpr int32 kBoxYes = 3;
constexpr int32 kBoxNo = 4;
// Doubles as BuildBox's answer when no box could be shown, so it must stay different from the
// button values callers compare with.
constexpr int32 kBoxNone = 11;
constexpr int32 kNoBuildIndex = -1;
// A pseudo category: it is served from m_allList instead of a data folder, and choosing one of its
// entries opens the category of that name.
const WString kAllCategory = u"all";

// While this is true, the fills skip both the "notbuildable" test and the attractiveness lock.
// Without an application object it is false and the normal rules hold.
bool BuildEditorOpen()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

float BuildParkLevel()
{
    // Without statistics the level counts as 1, so entries with an attractiveness above 1 are
    // locked.
    return Statistic::Exists() ? static_cast<float>(STATISTIC()->m_iParkLevel) : 1.0f;
}

// Returns the pressed button, or kBoxNone when there is no GUI manager; a caller waiting for
// kBoxYes then treats it as a refusal. Callers that pass finished text instead of language keys
// hand over the folder "notrans".
int32 BuildBox(const WString& caption, const WString& text, int32 a, int32 b, int32 c, const WString& folder)
{
    if (!gui::Manager::Exists())
        return kBoxNone;
    return GUIMANAGER()->ShowMessageBox(caption, text, a, b, c, {}, {}, {}, folder);
}

void ShowInTradeShopInfo(uint32 id, GameObjectPtr object)
{
    GUITRADESHOPINFO()->ShowObject(id, object);
}

bool HasCategory(const STDvector<String>& categories, const String& category)
{
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

// A plain character comparison. Callers append the backslash to the prefix themselves when only
// real sub-folders may match.
bool PrefixedBy(const WString& folder, const WString& prefix)
{
    return folder.size() >= prefix.size() && folder.compare(0, prefix.size(), prefix) == 0;
}

// Attachments and texture layers are parts of other things, not things to build.
bool IsPartEntry(Config& config)
{
    return config.HasValue<String>("parentnodename") || config.HasValue<String>("sourcenodename") ||
           config.HasValue<String>("texturelayer");
}

// An entry's key "folder\name" is also the name of the folder below it, so an entry has a section
// when that folder holds entries.
bool FolderHasEntries(const WString& key)
{
    return DataImpl::Exists() && DATA()->GetEntryCount(DataFolderName(key)) > 0;
}

// An object's categories against the lists; with checkExcluded an excluded one drops the object
// before its categories are counted. False skips it.
bool PassCategories(const GameObject& object, BuildoptionsCategories& categories, const String& required,
                    const STDvector<String>* excluded)
{
    // An object without a category list passes when no category is required; the excluded list
    // cannot touch it.
    if (!object.HasVariable<STDvector<String>>("categorylist"))
        return required.empty();
    const auto& list = const_cast<GameObject&>(object).GetVariable<STDvector<String>>("categorylist");
    if (excluded && !excluded->empty())
        for (const String& category : list)
            if (HasCategory(*excluded, category))
                return false;
    // The categories are collected before the required one is tested, so objects that fail that
    // test still contribute theirs and the category grid stays complete while one category is
    // chosen.
    for (const String& category : list)
        categories.insert(ToWide(category));
    return required.empty() || HasCategory(list, required);
}

int32 ObjectBuildIndex(GameObject& object)
{
    return object.HasVariable<uint32>("buildindex") ? static_cast<int32>(object.GetVariable<uint32>("buildindex"))
                                                     : kNoBuildIndex;
}

// Gives for example "animal/lion:42". BuildoptionsEntryId depends on the id being last, after the
// final colon.
WString ObjectEntryKey(const GameObject& object)
{
    return object.GetFolder() + u"/" + object.GetName() + u":" + ToWString(object.GetId());
}

WString ObjectIcon(GameObject* object)
{
    WString icon;
    return GetObjectIconName(icon, object, object->GetFolder());
}
} // namespace

// --- shared ------------------------------------------------------------------------------

uint32 BuildoptionsEntryId(const WString& key)
{
    // Searches from the end, so a colon within the name does no harm: "animal/lion:42" gives 42. A
    // key without a colon, with nothing after it, or with a non-digit such as ":4x" gives 0, which
    // callers take as no object.
    const std::size_t colon = key.rfind(u':');
    if (colon == WString::npos || colon + 1 >= key.size())
        return 0;
    uint64 id = 0;
    for (std::size_t i = colon + 1; i < key.size(); ++i)
    {
        if (key[i] < u'0' || key[i] > u'9')
            return 0;
        id = id * 10 + static_cast<uint64>(key[i] - u'0');
        // Tested after each digit, so the 64-bit sum cannot wrap: 4294967295 is accepted,
        // 4294967296 gives 0.
        if (id > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<uint32>(id);
}

// The text comes from the language folder set at that moment, so the caller must set "messagebox"
// first. The first # becomes the name, the second the amount, and further ones stay: "Sell # for
// #?" with Leo and 250 gives "Sell Leo for 250?". A # within the name is not replaced, because
// only the label is scanned.
WString FormatSellAnimalText(const WString& name, int64 amount)
{
    const WString label = LANGUAGE()->GetEntry(u"textsellanimal").textual;
    const WString values[2] = {name, ToWString(static_cast<long long>(amount))};
    WString text;
    std::size_t used = 0;
    for (char16_t c : label)
    {
        if (c == u'#' && used < 2)
            text += values[used++];
        else
            text += c;
    }
    return text;
}

// True means the hand is full and the player has been told, so the caller must stop. Callers ask
// before they buy, remove or pick up something.
bool CheckPutDownObject()
{
    if (!BuildSystemImpl::Exists() || !BUILDSYSTEM()->HasObjectInHand())
        return false;
    BuildBox(u"captionputdownobject", u"textputdownobject", kBoxNone, kBoxOk, kBoxNone, WString());
    return true;
}

bool IsMissionFourLocation()
{
    const WString& source = LevelSettings::s_sLocationSource;
    if (source.empty())
        return false;
    // Cuts the path and then the last extension, so "maps\Mission_04.xml" becomes "Mission_04".
    // Without a slash the whole source is the name.
    WString name = source.substr(source.find_last_of(u"\\/") == WString::npos ? 0 : source.find_last_of(u"\\/") + 1);
    if (const std::size_t dot = name.rfind(u'.'); dot != WString::npos)
        name.resize(dot);
    // Lowers the letters A to Z alone, without regard to the locale.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    return name == u"mission_04";
}

bool IsMissionLocation()
{
    const WString& source = LevelSettings::s_sLocationSource;
    if (source.empty())
        return false;
    const std::size_t slash = source.find_last_of(u"\\/");
    const String name = ToNarrow(slash == WString::npos ? source : source.substr(slash + 1));
    // Looked up with extension and letter case as they stand in the source, unlike the mission
    // four test, so the keys of the campaign list have to have that form.
    return LevelAccess::CampaignMissions().count(name) > 0;
}

// The plain version keeps no cache: it ignores both folder flags and reports success even when the
// category is unchanged.
bool GuiBuildoptionsDataProvider::SetCategory(const WString& category, bool, bool)
{
    m_sCategory = category;
    return true;
}

bool GuiBuildoptionsDataProvider::IsConfigBuildable(Config& config)
{
    // A missing flag counts as buildable; it has to be present and true to keep the entry out.
    const bool* notBuildable = config.FindValue<bool>("notbuildable");
    return !(notBuildable && *notBuildable);
}

bool GuiBuildoptionsDataProvider::IsObjectBuildable(GameObjectPtr object)
{
    return !(object && object->HasVariable<bool>("notbuildable") && object->GetVariable<bool>("notbuildable"));
}

// --- the catalogue -----------------------------------------------------------------------

struct GuiBuildData::Filter
{
    // Both lists are held by reference, so a Filter must not outlive the FillList call that made
    // it. The level and the editor state are read once there and hold for the whole fill.
    const String& required;
    const STDvector<String>& excluded;
    float parkLevel;
    bool editorOpen;
};

bool GuiBuildData::SetCategory(const WString& category, bool includeSubfolders, bool groupSubfolders)
{
    // Other folder flags change which folders belong to the category, so the cached names are then
    // reloaded even if the category's name is the same.
    const bool force = includeSubfolders != m_bIncludeSubfolders || groupSubfolders != m_bGroupSubfolders;
    const bool changed = category != m_sCategory || force;
    m_sCategory = category;
    m_bIncludeSubfolders = includeSubfolders;
    m_bGroupSubfolders = includeSubfolders && groupSubfolders;
    // True needs both: the category has entries and something changed. Choosing the same category
    // with the same flags again gives false.
    return LoadCategory(m_sCategory, force) && changed;
}

// Fills m_cache with the entry names of the category and, if wanted, of its sub-folders and joined
// folders. Returns whether there is anything to list. Without force, names that are already cached
// are kept.
bool GuiBuildData::LoadCategory(const WString& category, bool force)
{
    if (category.empty())
        return false;
    // A loaded sub-folder answers for its category only with the separator: "staffhome" is no
    // part of "staff".
    const WString prefix = category + u"\\";
    if (!force)
    {
        const auto own = m_cache.find(category);
        if (own != m_cache.end() && !own->second.empty())
            return true;
        if (m_bIncludeSubfolders)
            for (const auto& [folder, names] : m_cache)
                if (PrefixedBy(folder, prefix))
                    return true;
    }
    // The index operator also creates the list, so FillList later finds the category even if it
    // turns out empty. The lists are emptied here because appendEntries adds to them; without this
    // a reload would list each name twice.
    m_cache[category].clear();
    if (m_bIncludeSubfolders)
        for (auto& [folder, names] : m_cache)
            if (PrefixedBy(folder, prefix) || IsJoinedFolder(category, folder))
                names.clear();
    if (category == kAllCategory)
    {
        m_cache[category] = m_allList;
        return !m_allList.empty();
    }
    if (!DataImpl::Exists())
        return false;
    DataImpl* data = DATA();
    const auto appendEntries = [&](const WString& folder) {
        STDvector<WString>& names = m_cache[folder];
        const DataFolderName name(folder);
        const uint32 count = data->GetEntryCount(name);
        for (uint32 i = 0; i < count; ++i)
            names.push_back(data->GetEntryName(name, i));
        return count > 0;
    };
    if (!m_bIncludeSubfolders)
    {
        appendEntries(category);
        return !m_cache[category].empty();
    }
    DataNameSet folders;
    data->GetFolderNames(folders);
    bool any = false;
    // The call stands before "|| any" on purpose: the other way round, the first folder with
    // entries would stop the remaining ones from being loaded.
    for (const WString& folder : folders)
        if (folder == category || PrefixedBy(folder, prefix) || IsJoinedFolder(category, folder))
            any = appendEntries(folder) || any;
    return any;
}

// True for a folder joined to the category and for the folders below it. With "crew" joined to
// "staff", both "crew" and "crew\pilot" match, but "crewroom" does not. Empty names and the
// category itself in the list are passed over.
bool GuiBuildData::IsJoinedFolder(const WString& category, const WString& folder) const
{
    const auto joined = m_joinedFolders.find(category);
    if (joined == m_joinedFolders.end())
        return false;
    for (const WString& other : joined->second)
        if (!other.empty() && other != category && (folder == other || PrefixedBy(folder, other + u"\\")))
            return true;
    return false;
}

// Decides whether a catalogue entry is listed and, if so, whether it is locked. An excluded
// category drops the entry before its categories are counted; a missing required one drops it
// afterwards, so the category grid still learns of them. Lock and build index are meaningful only
// when it returns true.
bool GuiBuildData::Qualify(Config& config, const Filter& filter, BuildoptionsCategories& categories, bool& locked,
                           int32& buildIndex)
{
    if (const STDvector<String>* list = config.FindValue<STDvector<String>>("categorylist"))
    {
        if (!filter.excluded.empty())
            for (const String& category : *list)
                if (HasCategory(filter.excluded, category))
                    return false;
        for (const String& category : *list)
            categories.insert(ToWide(category));
        if (!filter.required.empty() && !HasCategory(*list, filter.required))
            return false;
    }
    else if (!filter.required.empty())
        return false;
    locked = false;
    if (!filter.editorOpen)
    {
        if (!IsConfigBuildable(config))
            return false;
        const float* attractiveness = config.FindValue<float>("attractiveness");
        // Only an attractiveness above the level locks: at level 2 an entry with 2 is open and one
        // with 3 is listed but locked. An entry without the value is never locked.
        locked = attractiveness && *attractiveness > filter.parkLevel;
    }
    const uint32* index = config.FindValue<uint32>("buildindex");
    buildIndex = index ? static_cast<int32>(*index) : kNoBuildIndex;
    return true;
}

void GuiBuildData::FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                            const String& requiredCategory, const STDvector<String>& excludedCategories)
{
    entries.clear();
    categories.clear();
    // No list was loaded for this category, so both results stay empty.
    if (m_cache.find(m_sCategory) == m_cache.end())
        return;
    const Filter filter{requiredCategory, excludedCategories, BuildParkLevel(), BuildEditorOpen()};
    // The pseudo category is one flat list, whatever the sub-folder flag says.
    if (m_sCategory == kAllCategory || !m_bIncludeSubfolders)
        FillFlat(entries, categories, filter);
    else
        FillSubfolders(entries, categories, filter);
}

namespace
{
struct LoadedEntry
{
    WString name;
    Config config;
};

// The folder's entries that still exist and are no parts of other things, each loaded once.
void CollectBuildable(const WString& folder, const STDvector<WString>& names, STDvector<LoadedEntry>& out)
{
    // The result is cleared here, so a caller can use one vector for folder after folder.
    out.clear();
    for (const WString& name : names)
    {
        // One look-up: the existence test is needed only when loading found nothing.
        LoadedEntry entry{name, Config()};
        if (!entry.config.Set(name, folder) && !Config::Exists(name, folder))
            continue;
        if (!IsPartEntry(entry.config))
            out.push_back(std::move(entry));
    }
}
} // namespace

void GuiBuildData::FillFlat(BuildoptionsEntries& entries, BuildoptionsCategories& categories, const Filter& filter)
{
    STDvector<LoadedEntry> kept;
    CollectBuildable(m_sCategory, m_cache[m_sCategory], kept);
    for (LoadedEntry& loaded : kept)
    {
        bool locked = false;
        int32 buildIndex = kNoBuildIndex;
        if (!Qualify(loaded.config, filter, categories, locked, buildIndex))
            continue;
        // The key serves twice: it identifies the entry and names the folder that is tested for a
        // section.
        const WString key = m_sCategory + u"\\" + loaded.name;
        WString icon;
        GetConfigIconName(icon, loaded.config, m_sCategory);
        // A catalogue entry is no object yet, so its id is 0, and its sex is 2, the value
        // FillObjectEntries uses when no sex is read.
        entries.emplace_back(key, icon, loaded.name, m_sCategory, 0, locked, FolderHasEntries(key), 2, false,
                             buildIndex, 1.0f);
    }
}

// Without grouping, each qualifying entry of the category and its sub-folders is listed. With
// grouping, the category's own entries are listed singly and each sub-folder is represented by one
// entry.
void GuiBuildData::FillSubfolders(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                                  const Filter& filter)
{
    const WString prefix = m_sCategory + u"\\";
    STDvector<LoadedEntry> collected;
    const auto joined = m_joinedFolders.find(m_sCategory);
    // The cache also holds folders loaded for other categories, so each one is tested for
    // belonging here.
    for (const auto& [folder, names] : m_cache)
    {
        // A joined folder lists its entries as the category's own, its sub-folders as the
        // category's sub-folders.
        bool subfolder = PrefixedBy(folder, prefix);
        if (folder != m_sCategory && !subfolder)
        {
            if (!IsJoinedFolder(m_sCategory, folder))
                continue;
            // IsJoinedFolder was true, so the iterator points to a list. With "crew" joined,
            // "crew" itself is found and counts as the category's own folder, while "crew\pilot"
            // is not found and counts as a sub-folder.
            subfolder = std::find(joined->second.begin(), joined->second.end(), folder) == joined->second.end();
        }
        CollectBuildable(folder, names, collected);
        BuildoptionsEntry_t group;
        bool used = false;
        for (std::size_t i = 0; i < collected.size(); ++i)
        {
            Config& config = collected[i].config;
            BuildoptionsEntry_t entry;
            if (!Qualify(config, filter, categories, entry.m_bUnavailable, entry.m_iBuildIndex))
                continue;
            if (const float* attractiveness = config.FindValue<float>("attractiveness"))
                entry.m_fAttractiveness = *attractiveness;
            entry.m_sName = collected[i].name;
            entry.m_sKey = folder + u"\\" + entry.m_sName;
            entry.m_sFolder = folder;
            GetConfigIconName(entry.m_sIconName, config, folder);
            if (!m_bGroupSubfolders || !subfolder)
            {
                entry.m_bHasSection = !m_bGroupSubfolders && FolderHasEntries(entry.m_sKey);
                entries.push_back(std::move(entry));
                continue;
            }
            // Entries with an "import" value may not stand for a group, though they are listed
            // when there is no grouping.
            if (config.HasValue<String>("import"))
                continue;
            // Counts what was collected, including entries that Qualify turned down.
            entry.m_bHasSection = collected.size() > 1;
            // The group shows its lowest build index, the first one on a tie.
            if (i > 0 && static_cast<uint32>(entry.m_iBuildIndex) >= static_cast<uint32>(group.m_iBuildIndex))
                continue;
            // The comparison above is unsigned, so a missing index of -1 becomes the largest
            // number and loses to any real one. Indices 7, 3, 3, -1 leave the second entry as the
            // group.
            group = std::move(entry);
            used = true;
        }
        // A sub-folder in which nothing qualified adds no group.
        if (used)
            entries.push_back(std::move(group));
    }
}

void GuiBuildData::ActivateEntry(const BuildoptionsEntry_t& entry, bool&)
{
    if (CheckPutDownObject())
        return;
    // Here the entries are names of categories, so a choice moves on to that category instead of
    // building.
    if (m_sCategory == kAllCategory)
    {
        SetCategory(entry.m_sName, false, false);
        return;
    }
    BuildSystemImpl* build = BUILDSYSTEM();
    // StartBuild receives just the name, so the folder is set first. It is the entry's own folder,
    // which may be a sub-folder of the category.
    build->SetBuildFolder(entry.m_sFolder);
    build->StartBuild(entry.m_sName, 0);
}

// A catalogue entry has no object to show, so one is created from its config and kept in
// m_pCurrentObject until the next release. The old one is released first, so a missing config
// leaves the panel empty rather than showing the previous entry.
void GuiBuildData::ShowEntryInfo(const BuildoptionsEntry_t& entry)
{
    ReleaseCurrentObject();
    if (!Config::Exists(entry.m_sName, entry.m_sFolder))
    {
        ErrorAt(u"GuiBuildoptionsData", __LINE__)->DebugFormat(u"object # not found", entry.m_sName);
        return;
    }
    m_pCurrentObject = GameObjectPtr(GameObject::New(entry.m_sName, entry.m_sFolder, true));
    ShowInTradeShopInfo(0, m_pCurrentObject);
    GuiTradeShopInfo* info = GUITRADESHOPINFO();
    // A window still on its way to opening must not be opened a second time.
    if (!info->IsOpen() && !info->IsOpening())
        info->Open();
}

bool GuiBuildData::GetCurrentObject(GameObjectPtr& out)
{
    out = m_pCurrentObject;
    return out != nullptr;
}

void GuiBuildData::ReleaseCurrentObject()
{
    m_pCurrentObject = GameObjectPtr();
    if (GuiTradeShopInfo::Exists())
        ShowInTradeShopInfo(0, GameObjectPtr());
}

bool GuiCustomizeBuildData::EnterFolder(const WString& folder)
{
    // Entering the same folder again keeps the way back: from "a" to "b" remembers "a", and a
    // second "b" does not overwrite it.
    if (folder != m_sCategory)
        m_sPreviousCategory = m_sCategory;
    return SetCategory(folder, false, false);
}

// --- the marketplace -----------------------------------------------------------------------

namespace
{
HashKey MarketKind(const WString& category)
{
    if (category == u"animal")
        return ANIMAL;
    if (category == u"staff")
        return STAFF;
    return HashKey();
}

// Callers fill these flags by position, and all are bool, so changing their order would compile
// and quietly change what each list shows.
struct ObjectListRules
{
    bool checkExcluded;
    bool lockByAttractiveness;
    bool readSex;
    bool readBreeding;
    bool locked;
};

// Adds one row for each id that still leads to an object and passes the rules. It only appends:
// callers empty the entries beforehand, and categories join whatever the set already holds.
void FillObjectEntries(GuiBuildoptionsDataProvider& provider, const STDvector<uint32>& ids,
                       BuildoptionsEntries& entries, BuildoptionsCategories& categories, const String& required,
                       const STDvector<String>& excluded, const ObjectListRules& rules)
{
    const float parkLevel = BuildParkLevel();
    const bool editorOpen = BuildEditorOpen();
    for (const uint32 id : ids)
    {
        const GameObjectPtr object = AirlineObject(id);
        if (!object || !PassCategories(*object, categories, required, rules.checkExcluded ? &excluded : nullptr))
            continue;
        bool locked = rules.locked;
        if (!editorOpen)
        {
            if (!provider.IsObjectBuildable(object))
                continue;
            // For an object with an attractiveness, the comparison replaces the list's general
            // lock instead of adding to it.
            if (rules.lockByAttractiveness && object->HasVariable<float>("attractiveness"))
                locked = object->GetVariable<float>("attractiveness") > parkLevel;
        }
        // The value 2 stands for no sex, either because the object has none or because this list
        // does not read it.
        const int32 sex = rules.readSex && object->HasVariable<int16>(SEX) ? object->GetVariable<int16>(SEX) : 2;
        const bool notBreedable = rules.readBreeding && !AnimalAIController::HasCopulateNeed(object);
        entries.emplace_back(ObjectEntryKey(*object), ObjectIcon(object.Get()), object->GetName(), object->GetFolder(),
                             object->GetId(), locked, false, sex, notBreedable, ObjectBuildIndex(*object), 1.0f);
    }
}
} // namespace

void GuiTradeShopBuyData::ShowEntryInfo(const BuildoptionsEntry_t& entry)
{
    ReleaseCurrentObject();
    const uint32 id = BuildoptionsEntryId(entry.m_sKey);
    if (id == 0)
        return;
    // Kept for ActivateEntry, which buys this object and ignores the entry it is given. An entry
    // therefore has to be shown before it can be bought.
    m_uCurrentObjectId = id;
    ShowInTradeShopInfo(id, GameObjectPtr());
}

void GuiTradeShopBuyData::ReleaseCurrentObject()
{
    m_uCurrentObjectId = 0;
    if (GuiTradeShopInfo::Exists())
        ShowInTradeShopInfo(0, GameObjectPtr());
}

bool GuiTradeShopBuyData::GetCurrentObject(GameObjectPtr& out)
{
    // Looked up by id on each call, so an object that has vanished meanwhile gives false.
    out = AirlineObject(m_uCurrentObjectId);
    return out != nullptr;
}

void GuiTradeShopBuyData::FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                                   const String& requiredCategory, const STDvector<String>& excludedCategories)
{
    entries.clear();
    STDvector<uint32> ids;
    if (!MarketplaceController::GetFirstMarketId() || !MARKETPLACE()->GetMarketItems(ids, MarketKind(m_sCategory)))
        return;
    // The market's offer uses the full set of rules: exclusions, attractiveness lock, sex and
    // breeding.
    FillObjectEntries(*this, ids, entries, categories, requiredCategory, excludedCategories,
                      {true, true, true, true, false});
}

void GuiTradeShopBuyData::ActivateEntry(const BuildoptionsEntry_t&, bool& done)
{
    const GameObjectPtr object = AirlineObject(m_uCurrentObjectId);
    // The hand is checked before the purchase, because the bought object goes straight into it.
    if (!object || CheckPutDownObject())
        return;
    const uint32 marketId = MarketplaceController::GetFirstMarketId();
    if (!marketId || !MARKETPLACE()->BuyFromMarket(marketId, object->GetId(), true, true))
        return;
    AppGameObject::SetDisplayName(object, true);
    // Staff need a home before they can be placed there, so the two calls keep this order.
    if (object->GetBoolVariable(STAFF))
    {
        StaffAIController::CreateStaffForHome(object);
        StaffAIController::PlaceStaffAtHome(object);
    }
    HudHost::Get()->SelectObject(object->GetId(), false);
    BuildSystemImpl* build = BUILDSYSTEM();
    if (object->GetBoolVariable(ACTOR))
        build->HoldActor(object->GetId());
    else
        build->PickUpObject(object->GetId());
    build->FocusObject(object, false, object->GetBoolVariable(OBSTACLE));
    ReleaseCurrentObject();
    // Reached only after a completed purchase; each earlier return leaves the flag as the caller
    // set it.
    done = true;
}

void GuiTradeShopSellData::FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                                    const String& requiredCategory, const STDvector<String>& excludedCategories)
{
    entries.clear();
    STDvector<uint32> ids;
    if (!MarketplaceController::GetFirstMarketId() || !MARKETPLACE()->GetSellItems(ids, MarketKind(m_sCategory)))
        return;
    // The player's own things are listed without exclusions, locks, sex or breeding state.
    FillObjectEntries(*this, ids, entries, categories, requiredCategory, excludedCategories,
                      {false, false, false, false, false});
}

void GuiTradeShopSellData::ActivateEntry(const BuildoptionsEntry_t& entry, bool& done)
{
    ConfirmSaleEntry(entry, done);
}

void GuiTradeShopSellData::ConfirmSaleEntry(const BuildoptionsEntry_t& entry, bool)
{
    ReleaseCurrentObject();
    const GameObjectPtr object = AirlineObject(BuildoptionsEntryId(entry.m_sKey));
    // A negative offer means nothing to sell for, so -1 ends here, while an offer of 0 is still
    // put to the player.
    if (!object || !object->HasVariable<int32>(SALEOFFER) || object->GetVariable<int32>(SALEOFFER) < 0)
        return;
    // Has to come before both texts are read, including the one FormatSellAnimalText fetches.
    LANGUAGE()->SetFolder(u"messagebox");
    const WString caption = LANGUAGE()->GetEntry(u"captionsellanimal").textual;
    const WString name = object->HasVariable<WString>(OBJECTNAME) ? object->GetVariable<WString>(OBJECTNAME) : WString();
    const WString text = FormatSellAnimalText(name, object->GetVariable<int32>(SALEOFFER));
    // Both texts are already translated, hence "notrans". Any answer but Yes, including that of a
    // box that could not be shown, sells nothing.
    if (BuildBox(caption, text, kBoxYes, kBoxNone, kBoxNo, u"notrans") == kBoxYes && MARKETPLACE())
        MARKETPLACE()->SellToMarket(object);
}

// Takes the object off sale without asking; a key without a valid id does nothing.
void GuiTradeShopSellData::WithdrawSaleEntry(const BuildoptionsEntry_t& entry, bool)
{
    ReleaseCurrentObject();
    if (const uint32 id = BuildoptionsEntryId(entry.m_sKey); id && MARKETPLACE())
        MARKETPLACE()->WithdrawSale(id);
}

// --- the inventory -----------------------------------------------------------------------

namespace
{
uint32 InventoryOwnerId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

// Things from the inventory cannot be used in campaign missions, with mission four as the
// exception.
bool InventoryUseBlocked()
{
    return !IsMissionFourLocation() && IsMissionLocation();
}
} // namespace

bool GuiInventoryData::IsObjectBuildable(GameObjectPtr)
{
    // The "notbuildable" flag limits what is offered for building; a thing already owned is listed
    // in spite of it.
    return true;
}

void GuiInventoryData::FillList(BuildoptionsEntries& entries, BuildoptionsCategories& categories,
                                const String& requiredCategory, const STDvector<String>& excludedCategories)
{
    entries.clear();
    const STDvector<uint32> ids = Inventory::GetInventoryList(InventoryOwnerId());
    if (ids.empty())
        return;
    // The last flag locks all entries alike, since the location decides whether things may be
    // used, not the single item.
    FillObjectEntries(*this, ids, entries, categories, requiredCategory, excludedCategories,
                      {false, false, false, true, InventoryUseBlocked()});
}

void GuiInventoryData::ActivateEntry(const BuildoptionsEntry_t& entry, bool& done)
{
    ReleaseCurrentObject();
    // The locked look of an entry does not stop a choice here, so the location is tested again and
    // the player is told why.
    if (InventoryUseBlocked())
    {
        BuildBox(u"captionuseitemnotpossible", u"textuseitemnotpossible", kBoxNone, kBoxOk, kBoxNone, WString());
        return;
    }
    const GameObjectPtr item = AirlineObject(BuildoptionsEntryId(entry.m_sKey));
    if (!item)
        return;
    const uint32 ownerId = InventoryOwnerId();
    if (item->GetBoolVariable(ACTOR))
    {
        // Asked before the removal: with a full hand the actor has to stay in the inventory.
        if (CheckPutDownObject())
            return;
        Inventory::RemoveItemFromInventory(ownerId, item->GetId());
        AppGameObject::Activate(item, true);
        BUILDSYSTEM()->HoldActor(item->GetId());
    }
    else if (item->HasVariable<int32>(MONEY))
    {
        // Read before the item is destroyed, since both the deposit and the message need it. A
        // gift of 500 raises a deposit of 1000 to 1500.
        const int64 amount = item->GetVariable<int32>(MONEY);
        Inventory::RemoveItemFromInventory(ownerId, item->GetId());
        if (EcoSimImpl::Exists())
            ECOSIM()->SetDeposit(ECOSIM()->GetDeposit() + amount);
        // The gift's money was just paid in: its removal books nothing.
        AppGameObject::DestroyObject(item->GetId(), false, 0);
        LANGUAGE()->SetFolder(u"messagebox");
        const WString caption = LANGUAGE()->GetEntry(u"captionmoneygift").textual;
        WString text = LANGUAGE()->GetEntry(u"textmoneygift").textual;
        ReplaceFirst(text, u"#", ToWString(static_cast<long long>(amount)));
        BuildBox(caption, text, kBoxNone, kBoxOk, kBoxNone, u"notrans");
    }
    else if (!(ObjectSubordinator::Exists() && ObjectSubordinator::Instance()->IsNodeAttachment(item)))
    {
        if (CheckPutDownObject())
            return;
        BUILDSYSTEM()->PickUpObject(item->GetId());
    }
    // Also reached for an item attached to another object, which is not picked up. A full hand, a
    // blocked location or a missing item returns earlier and leaves the flag alone.
    done = true;
}

// Replaces the old content of out, keeps order and duplicates, and returns false for an empty
// list.
bool ReadStringListAsWide(STDvector<WString>& out, const STDvector<String>& list)
{
    out.clear();
    out.reserve(list.size());
    for (const String& text : list)
        out.push_back(ToWide(text));
    return !out.empty();
}
