// The AI module's item catalogue and kind lists, the attractiveness and upkeep of service
// objects, the report of unattractive services and the visitors' blogs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"

namespace
{
// All tables sit in one struct, so that loading and clearing can replace them in a single
// assignment.
struct ItemTables
{
    // A map keeps its records in place while others are added, which is why FindItem can hand out
    // pointers into it.
    std::map<String, AppAI::ItemRecord> items;
    STDvector<WString> animalKinds;
    STDvector<WString> passengerKinds;
    // Holds only locations that give a minimum level; the others have no row.
    std::map<WString, uint32> locationMinLevels;
};

// Built at the first call, whichever function makes it, so the tables need no set-up of their own.
ItemTables& Items()
{
    static ItemTables s_tables;
    return s_tables;
}

// A static string, because GetItemName and GetPassengerKind return references that must outlive
// the call.
const WString& ItemEmptyName()
{
    static const WString s_empty;
    return s_empty;
}

// The entry's parameter names, its imports included; null for an entry without parameters.
const ParameterSet* ItemEntryParameters(const DataFolderName& folder, const WString& name)
{
    // The selection has to come first: GetCurrentParameters names no entry and answers for the
    // selected one.
    DataImpl* data = DATA();
    if (!data->SelectParameters(folder, DataEntryName(name)))
        return nullptr;
    return data->GetCurrentParameters();
}

bool ItemHasParameter(const ParameterSet* parameters, const String& name)
{
    // Accepts the null set of an entry without parameters, and treats an empty name as absent so
    // that a need code without a name matches nothing.
    return parameters && !name.empty() && parameters->count(name) != 0;
}

// Read only when present: a missing parameter keeps the default and is not added.
template <class T> void ItemReadValue(Config& entry, const char* name, T& value)
{
    if (entry.HasValue<T>(name))
        value = entry.GetValue<T>(name, nullptr, value);
}

// Turns each named entry of one folder into a record. An entry x of the folder "item" gets the key
// "item\x", so equal names in "item" and "service" do not collide.
void ItemAddFolder(std::map<String, AppAI::ItemRecord>& items, const WString& folder)
{
    const DataFolderName folderName(folder);
    for (uint32 i = 0, count = DATA()->GetEntryCount(folderName); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folderName, i);
        if (name.empty())
            continue;
        const ParameterSet* parameters = ItemEntryParameters(folderName, name);
        Config entry(name, folder);
        // A new record per entry: values the entry lacks stay 0 or false and do not carry over
        // from the one before.
        AppAI::ItemRecord record;
        record.name = name;
        ItemReadValue(entry, "maxfee", record.maxFee);
        ItemReadValue(entry, "defaultfee", record.defaultFee);
        ItemReadValue(entry, "price", record.price);
        ItemReadValue(entry, "maintenance", record.maintenance);
        ItemReadValue(entry, "attractiveness", record.attractiveness);
        ItemReadValue(entry, "warming", record.warming);
        ItemReadValue(entry, "cooling", record.cooling);
        ItemReadValue(entry, "roofing", record.roofing);
        // These flags tell a missing value from one given as 0, which the numbers alone cannot.
        record.hasMaxFee = entry.HasValue<int32>("maxfee");
        record.hasMaintenance = entry.HasValue<int32>("maintenance");
        record.hasAttractiveness = entry.HasValue<float>("attractiveness");
        // The lowest need code named among the parameters is the item's need.
        for (int32 code = 0; code < NeedCodes::kCount; ++code)
            if (ItemHasParameter(parameters, NeedCodes::GetName(NeedCode(code))))
            {
                // An entry that names no need keeps NeedCode(0) and cannot be told from one that
                // names need 0.
                record.need = NeedCode(code);
                break;
            }
        // Assignment, not insertion: of two entries with the same narrowed key, the later one
        // stays.
        items[ToNarrow(folder) + "\\" + ToNarrow(name)] = std::move(record);
    }
}

void ItemAddAnimalKinds(STDvector<WString>& kinds)
{
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
    {
        // Matches the text anywhere in the folder name, so several folders can add kinds; a name
        // present in two of them is listed twice.
        if (folder.find(u"animal") == WString::npos)
            continue;
        const DataFolderName folderName(folder);
        for (uint32 i = 0, count = DATA()->GetEntryCount(folderName); i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(folderName, i);
            const ParameterSet* parameters = name.empty() ? nullptr : ItemEntryParameters(folderName, name);
            // Only the presence of the parameters counts, not their values: "animal" set to false
            // still makes a kind.
            if (ItemHasParameter(parameters, "animal") && !ItemHasParameter(parameters, "environmentanimal"))
                kinds.push_back(name);
        }
    }
}

void ItemAddPassengerKinds(STDvector<WString>& kinds)
{
    const DataFolderName folder(u"passenger");
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folder, i);
        if (name.empty())
            continue;
        Config entry(name, folder.Get());
        bool passenger = false, vip = false;
        ItemReadValue(entry, "passenger", passenger);
        ItemReadValue(entry, "vip", vip);
        // Here the values decide, unlike for the animals: an entry needs "passenger" to be true,
        // and a true "vip" keeps it out.
        if (passenger && !vip)
            kinds.push_back(name);
    }
}

void ItemAddLocationLevels(std::map<WString, uint32>& levels)
{
    const DataFolderName folder(u"location");
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folder, i);
        if (name.empty())
            continue;
        Config entry(name, folder.Get());
        // Without this check the location would get a row with level 0, and GetLocationMinLevel
        // would report a level that was not given.
        if (!entry.HasValue<int32>("minlevel"))
            continue;
        // A negative level asks for nothing.
        int32 level = 0;
        ItemReadValue(entry, "minlevel", level);
        // Raised to 0 before the cast, since -1 as an unsigned value would become 4294967295, a
        // level out of reach.
        levels[name] = static_cast<uint32>(std::max(level, 0));
    }
}

// Points at the object's own list without copying it; null when the variable is missing. The
// object itself must not be null.
template <class T> const STDvector<T>* ItemList(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<STDvector<T>>(key) ? &object->GetVariable<STDvector<T>>(key) : nullptr;
}

// A missing flag list, or one shorter than its item list, reads as not open.
bool ItemFlagAt(const STDvector<bool>* flags, std::size_t index)
{
    return flags && index < flags->size() && (*flags)[index];
}

// The best attractiveness among the listed items of the need, the offered ones only unless
// all are asked for: a whole number from 0 to 3.
float ItemBestOfNeed(const GameObjectPtr& object, NeedCode need, bool all)
{
    if (!object)
        return 0.0f;
    const STDvector<String>* items = ItemList<String>(object, PROVIDEITEMLIST);
    const STDvector<bool>* open = ItemList<bool>(object, PROVIDEITEMOPENLIST);
    // Without the open list nothing counts as offered, but the question for all items can still be
    // answered.
    if (!items || (!all && !open))
        return 0.0f;
    // Starting at 0 means that a negative attractiveness never wins.
    float best = 0.0f;
    for (std::size_t i = 0; i < items->size(); ++i)
    {
        // Keys the catalogue does not hold give null and are passed over.
        const AppAI::ItemRecord* item = AppAI::FindItem((*items)[i]);
        if (item && item->need == need && (all || ItemFlagAt(open, i)))
            best = std::max(best, item->attractiveness);
    }
    // Capped first, then cut to a whole number: 2.7 gives 2, and 5 gives 3.
    return std::trunc(std::min(best, 3.0f));
}

// Steps 1 to 3 of the attractiveness, for one need or (need < 0) the four of the
// refreshments and shops; NaN stays NaN rather than becoming a cast's undefined value.
float ItemBaseAttractiveness(const GameObjectPtr& object, int32 need, bool all)
{
    // ATTRACTIVENESS is the entry ticket: an object without it gets 0 even if it has items or
    // upgrades.
    if (!object || !object->HasVariable<float>(ATTRACTIVENESS))
        return 0.0f;
    float a = object->GetVariable<float>(ATTRACTIVENESS);
    if (object->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
    {
        // Once the object has an item list, its base value no longer counts, even if the list is
        // empty.
        a = 0.0f;
        if (need >= 0)
        {
            const float value = ItemBestOfNeed(object, NeedCode(need), all);
            if (value > 0.0f)
                a = value;
        }
        else
        {
            // One above the highest value ItemBestOfNeed returns, so 4 still standing after the
            // loop means that the object has none of the four needs.
            float smallest = 4.0f;
            // Only needs the object has a variable for take part. With bests of 3 for code 36 and
            // 1 for code 37 the result is 1.
            for (const int32 code : {36, 37, 42, 68})
                if (object->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(code))))
                    smallest = std::min(smallest, ItemBestOfNeed(object, NeedCode(code), all));
            // A need with nothing on offer brings the smallest to 0, and the result stays 0,
            // however good the other needs are.
            if (smallest > 0.0f && smallest <= 3.0f)
                a = smallest;
        }
    }
    if (const STDvector<String>* upgrades = ItemList<String>(object, UPGRADELIST))
    {
        // An upgrade list in turn replaces the value found from the items; with no upgrade bought
        // the result is 0, unless all are asked for.
        a = 0.0f;
        if (const STDvector<bool>* bought = ItemList<bool>(object, UPGRADEOPENLIST))
            for (std::size_t i = 0; i < upgrades->size(); ++i)
            {
                const AppAI::ItemRecord* upgrade = AppAI::FindItem((*upgrades)[i]);
                // The whole part of a candidate must exceed the value held so far, but the full
                // value is then stored: after 1.5 a 1.9 changes nothing, while 2.2 takes over as
                // 2.2.
                if (upgrade && (all || ItemFlagAt(bought, i)) && std::trunc(upgrade->attractiveness) > a)
                    a = upgrade->attractiveness;
            }
    }
    // A base value above the scale counts as its top.
    return std::min(a, 3.0f);
}

// The upkeep scale: a plant by its wear, anything else by its visitors' satisfaction.
float ItemUpkeepFactor(const GameObjectPtr& object)
{
    // For a plant, decay up to 0.5 keeps the full factor; 0.75 gives 0.5, and 1 gives 0.
    if (object->GetBoolVariable(PLANT))
    {
        if (!object->HasVariable<float>(DECAY))
            return 1.0f;
        // Worn past 1 it adds nothing rather than taking away.
        return std::clamp((1.0f - object->GetVariable<float>(DECAY)) * 2.0f, 0.0f, 1.0f);
    }
    if (!object->HasVariable<float>(SATISFACTION))
        return 1.0f;
    // Poor satisfaction costs at most half: 0.2 counts as 0.5, while 0.8 stays 0.8.
    return std::max(object->GetVariable<float>(SATISFACTION), 0.5f);
}

float ItemQuarterSteps(const GameObjectPtr& object, float a)
{
    // Checked here because ItemUpkeepFactor uses the object without a test of its own.
    if (!object)
        return 0.0f;
    // Rounds down to a quarter: 2 at a factor of 0.7 is 1.4, times 4 is 5.6, cut to 5, which gives
    // 1.25.
    return std::trunc(a * ItemUpkeepFactor(object) * 4.0f) * 0.25f;
}
} // namespace

void AppAI::LoadItemData()
{
    ItemTables& tables = Items();
    // Starts from empty tables, so that a second load does not list the kinds twice. Pointers and
    // references taken from the old tables end here.
    tables = ItemTables();
    ItemAddAnimalKinds(tables.animalKinds);
    ItemAddPassengerKinds(tables.passengerKinds);
    ItemAddLocationLevels(tables.locationMinLevels);
    ItemAddFolder(tables.items, u"item");
    ItemAddFolder(tables.items, u"service");
}

void AppAI::ClearItemData()
{
    Items() = ItemTables();
    // The market's tables are separate static members that LoadItemData does not touch, so they
    // are emptied here.
    s_MarketTexts.clear();
    s_MarketValues.clear();
}

// The pointer holds until LoadItemData or ClearItemData replaces the tables, so it should not be
// kept across a change of game.
const AppAI::ItemRecord* AppAI::FindItem(const String& key)
{
    const auto& items = Items().items;
    const auto found = items.find(key);
    return found == items.end() ? nullptr : &found->second;
}

namespace
{
// The shared body of the value getters: the member pointer picks the field, and out is set to T()
// for an unknown key, so it is written in every case.
template <class T> bool ItemRead(const String& key, T AppAI::ItemRecord::*field, T& out)
{
    const AppAI::ItemRecord* item = AppAI::FindItem(key);
    out = item ? item->*field : T();
    return item != nullptr;
}

// An unknown key and an unset flag both read false.
bool ItemFlag(const String& key, bool AppAI::ItemRecord::*field)
{
    const AppAI::ItemRecord* item = AppAI::FindItem(key);
    return item && item->*field;
}
} // namespace

bool AppAI::GetItemDefaultFee(const String& key, int32& fee)
{
    return ItemRead(key, &ItemRecord::defaultFee, fee);
}

// True says only that the item exists: one without a "maxfee" gives true and 0, and the record's
// hasMaxFee tells the difference.
bool AppAI::GetItemMaxFee(const String& key, int32& fee)
{
    return ItemRead(key, &ItemRecord::maxFee, fee);
}

bool AppAI::GetItemPrice(const String& key, int32& price)
{
    return ItemRead(key, &ItemRecord::price, price);
}

bool AppAI::GetItemMaintenance(const String& key, int32& maintenance)
{
    return ItemRead(key, &ItemRecord::maintenance, maintenance);
}

bool AppAI::GetItemAttractiveness(const String& key, float& attractiveness)
{
    return ItemRead(key, &ItemRecord::attractiveness, attractiveness);
}

bool AppAI::GetItemNeed(const String& key, NeedCode& need)
{
    return ItemRead(key, &ItemRecord::need, need);
}

bool AppAI::IsItemWarming(const String& key)
{
    return ItemFlag(key, &ItemRecord::warming);
}

bool AppAI::IsItemCooling(const String& key)
{
    return ItemFlag(key, &ItemRecord::cooling);
}

bool AppAI::IsItemRoofing(const String& key)
{
    return ItemFlag(key, &ItemRecord::roofing);
}

bool AppAI::IsAttachmentItem(const String& /*key*/)
{
    return false;
}

// Refers to the record's own name, so the reference ends when the tables are loaded again or
// cleared.
const WString& AppAI::GetItemName(const String& key)
{
    const ItemRecord* item = FindItem(key);
    return item ? item->name : ItemEmptyName();
}

bool AppAI::GetItemFolder(WString& folder, const String& key)
{
    // The split yields both parts; the name is needed for the call only and dropped.
    WString name;
    SplitPathNarrow(key, name, folder);
    return true;
}

const STDvector<WString>& AppAI::GetAnimalKinds()
{
    return Items().animalKinds;
}

const WString& AppAI::GetPassengerKind(uint32 index)
{
    const STDvector<WString>& kinds = Items().passengerKinds;
    // The index is unsigned, so this one comparison also catches a negative number converted by
    // the caller.
    return index < kinds.size() ? kinds[index] : ItemEmptyName();
}

uint32 AppAI::GetPassengerKindCount()
{
    return static_cast<uint32>(Items().passengerKinds.size());
}

bool AppAI::GetLocationMinLevel(const WString& location, uint32& level)
{
    const auto& levels = Items().locationMinLevels;
    const auto found = levels.find(location);
    // Level is left as it was when the location has no row, unlike the item getters, which write
    // 0.
    if (found == levels.end())
        return false;
    level = found->second;
    return true;
}

bool AppAI::GetMarketText(const String& key, WString& text)
{
    const auto found = s_MarketTexts.find(key);
    // Text stays unchanged for a missing key, whereas GetMarketValue sets its value to 0.
    if (found == s_MarketTexts.end())
        return false;
    text = found->second;
    return true;
}

bool AppAI::GetMarketValue(const String& key, float& value)
{
    const auto found = s_MarketValues.find(key);
    value = found == s_MarketValues.end() ? 0.0f : found->second;
    return found != s_MarketValues.end();
}

void AppAI::GetStockNeedCodes(STDvector<NeedCode>& out)
{
    // Both ends are included: 11, 3 and 4 codes make the 18. They are added behind whatever the
    // list already holds.
    const int32 ranges[][2] = {{250, 260}, {265, 267}, {271, 274}};
    for (const auto& [first, last] : ranges)
        for (int32 code = first; code <= last; ++code)
            out.push_back(NeedCode(code));
}

bool AppAI::IsNeedShown(NeedCode need)
{
    if (need < 0 || need > 35)
        return false;
    // Leaves out 11 to 14 and 18 to 20, so 29 of the 36 codes in range are shown.
    return !(need >= 11 && need <= 14) && !(need >= 18 && need <= 20);
}

float AppAI::GetObjectAttractiveness(const GameObjectPtr& object)
{
    // The -1 asks for the weakest of the four needs, and false limits the items and upgrades to
    // those offered or bought.
    return ItemQuarterSteps(object, ItemBaseAttractiveness(object, -1, false));
}

float AppAI::GetMaxObjectAttractiveness(const GameObjectPtr& object)
{
    // Takes no account of upkeep, so wear or low satisfaction does not lower the maximum; 2.5
    // gives 2.
    return std::trunc(ItemBaseAttractiveness(object, -1, true));
}

float AppAI::GetObjectNeedAttractiveness(const GameObjectPtr& object, NeedCode need)
{
    // A negative code is raised to 0, because below zero ItemBaseAttractiveness would switch to
    // the four needs together.
    return ItemQuarterSteps(object, ItemBaseAttractiveness(object, std::max<int32>(need, 0), false));
}

float AppAI::GetMaxObjectNeedAttractiveness(const GameObjectPtr& object, NeedCode need)
{
    return std::trunc(ItemBaseAttractiveness(object, std::max<int32>(need, 0), true));
}

float AppAI::GetItemNeedAttractiveness(const GameObjectPtr& object, NeedCode need)
{
    // Looks at the item list alone: neither the object's base value nor its upgrades or upkeep
    // play a part.
    return ItemBestOfNeed(object, need, false);
}

float AppAI::GetMaxItemNeedAttractiveness(const GameObjectPtr& object, NeedCode need)
{
    return ItemBestOfNeed(object, need, true);
}

int32 AppAI::GetObjectMaintenance(const GameObjectPtr& object)
{
    // An object without the OPEN variable counts as open; only one that has it set to false costs
    // nothing.
    if (!object || (object->HasVariable<bool>(OPEN) && !object->GetVariable<bool>(OPEN)))
        return 0;
    // Summed wide: data values that add past the range saturate instead of wrapping.
    int64 sum = object->HasVariable<int32>(MAINTENANCE) ? object->GetVariable<int32>(MAINTENANCE) : 0;
    // Adds the upkeep of the entries whose flag is set; the same code serves the items and the
    // upgrades. Without the flag list nothing is added.
    const auto addOpen = [&](HashKey listKey, HashKey openKey) {
        const STDvector<String>* keys = ItemList<String>(object, listKey);
        const STDvector<bool>* open = ItemList<bool>(object, openKey);
        if (!keys)
            return;
        for (std::size_t i = 0; i < keys->size(); ++i)
            if (const ItemRecord* item = FindItem((*keys)[i]); item && ItemFlagAt(open, i))
                sum += item->maintenance;
    };
    addOpen(PROVIDEITEMLIST, PROVIDEITEMOPENLIST);
    addOpen(UPGRADELIST, UPGRADEOPENLIST);
    // For example, 2000000000 plus 500000000 comes out as 2147483647.
    return static_cast<int32>(std::clamp<int64>(sum, std::numeric_limits<int32>::min(),
                                                std::numeric_limits<int32>::max()));
}

void AppAI::ReportUnattractiveService()
{
    // The services and the gates together, gathered here: the manager's index of either key
    // stays as it is.
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<GameObjectPtr> services, gates;
    manager->GetFlaggedObjects(services, SERVICE);
    manager->GetFlaggedObjects(gates, GATE);
    // Keyed by id, so an object flagged as both service and gate is looked at once.
    std::map<uint32, GameObjectPtr> candidates;
    for (const STDvector<GameObjectPtr>* list : {&services, &gates})
        for (const GameObjectPtr& object : *list)
            candidates.emplace(object->GetId(), object);

    std::map<String, uint32> kinds;
    const float level = static_cast<float>(AirlineHost::Get()->GetStatisticsLevel());
    for (const auto& [id, object] : candidates)
    {
        // Only open objects with an upgrade list and an income variable are considered.
        if (!object->HasVariable<STDvector<String>>(UPGRADELIST) || !object->GetBoolVariable(OPEN) ||
            !object->HasVariable<int32>(INCOME))
            continue;
        // The statistics level caps what can be expected: at level 1 an object with a maximum of 3
        // that already reaches 1 is not reported.
        const float best = std::min(GetMaxObjectAttractiveness(object), level);
        // The maximum ignores upkeep but the current value includes it, so a worn or badly rated
        // object can qualify with all its upgrades bought.
        if (best > GetObjectAttractiveness(object) && object->GetVariable<int32>(INCOME) > 0 &&
            object->HasVariable<String>(KIND))
            ++kinds[object->GetVariable<String>(KIND)];
    }
    // Nothing to report. The return also keeps size() - 1 below from wrapping around on an empty
    // map.
    if (kinds.empty())
        return;

    auto chosen = kinds.begin();
    // The draw is over the kinds, not their objects, so a kind with ten objects has one place like
    // any other. With three kinds the argument is 2, the last index.
    std::advance(chosen, MTRAND()->RandIntMax(static_cast<uint32>(kinds.size() - 1)));
    // A kind without its text is named by itself, as a missing label's texts are.
    LanguageImpl* language = LANGUAGE();
    // The selected folder is shared state of the language object, so it is remembered here and put
    // back once the text is fetched.
    const WString previous = language->GetFolderName();
    language->SetFolder(u"kind");
    const WString kind = ToWide(chosen->first);
    const WString& plural = language->GetEntry(kind).textualplural;
    // Makes a copy while the folder "kind" is still selected, so the text does not depend on the
    // switch back.
    const WString text = language->HasEntry(kind) ? plural : kind;
    language->SetFolder(previous);
    AirlineHost::Get()->AddMessage("reporter", "unattractive_service", {ToNarrow(text)});
}

namespace
{
// The writable counterpart of ItemList: null when the object lacks the list, which the blog
// helpers accept.
template <class T> STDvector<T>* BlogList(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<STDvector<T>>(key) ? &object->GetVariable<STDvector<T>>(key) : nullptr;
}

// A list at its size loses its oldest entries first.
template <class T> void BlogAppend(STDvector<T>* list, const T& value, uint32 size)
{
    if (!list)
        return;
    // A loop, because BLOGSIZE may have become smaller than the list: with 6 entries and a size of
    // 4, three go and the new one makes 4.
    while (!list->empty() && list->size() >= size)
        list->erase(list->begin());
    list->push_back(value);
}

template <class T> void BlogReplace(STDvector<T>* list, std::size_t index, const T& value)
{
    // An index past the end is ignored, as the lists of one object may differ in length.
    if (list && index < list->size())
        (*list)[index] = value;
}
} // namespace

void AppAI::ClearBlog(const GameObjectPtr& object)
{
    // Clearing depends on the BLOG flag, whereas adding an entry depends on BLOGSIZE.
    if (!object || !object->GetBoolVariable(BLOG))
        return;
    if (auto* list = BlogList<String>(object, BLOGTEXTLABELLIST))
        list->clear();
    if (auto* list = BlogList<WString>(object, BLOGTEXTSUBSTITUTIONLIST))
        list->clear();
    if (auto* list = BlogList<WString>(object, BLOGAUTHORLIST))
        list->clear();
    if (auto* list = BlogList<float>(object, BLOGSATISFACTIONLIST))
        list->clear();
    if (auto* list = BlogList<uint32>(object, BLOGLEVELLIST))
        list->clear();
}

void AppAI::AddBlogEntry(const GameObjectPtr& object, const String& label, const WString& substitution,
                         const WString& author, float satisfaction, uint32 level)
{
    if (!object || !object->HasVariable<uint32>(BLOGSIZE))
        return;
    const uint32 size = object->GetVariable<uint32>(BLOGSIZE);
    // A size of 0 means no blog. BlogAppend alone would not ensure that, as it empties the list
    // and then still adds the value.
    if (size == 0)
        return;
    // Five parallel lists: one index stands for one comment in all of them, so they have to be
    // changed together.
    STDvector<String>* labels = BlogList<String>(object, BLOGTEXTLABELLIST);
    STDvector<WString>* substitutions = BlogList<WString>(object, BLOGTEXTSUBSTITUTIONLIST);
    STDvector<WString>* authors = BlogList<WString>(object, BLOGAUTHORLIST);
    STDvector<float>* satisfactions = BlogList<float>(object, BLOGSATISFACTIONLIST);
    STDvector<uint32>* levels = BlogList<uint32>(object, BLOGLEVELLIST);
    if (authors)
    {
        // A known author's comment is overwritten where it stands. It keeps its place in the
        // order, so it is dropped no later than before.
        const auto found = std::find(authors->begin(), authors->end(), author);
        if (found != authors->end())
        {
            const std::size_t index = static_cast<std::size_t>(found - authors->begin());
            BlogReplace(labels, index, label);
            BlogReplace(substitutions, index, substitution);
            BlogReplace(satisfactions, index, satisfaction);
            BlogReplace(levels, index, level);
            return;
        }
    }
    // The same size goes to all five lists, so they lose the same number of entries and their
    // indexes keep matching.
    BlogAppend(labels, label, size);
    BlogAppend(substitutions, substitution, size);
    BlogAppend(authors, author, size);
    BlogAppend(satisfactions, satisfaction, size);
    BlogAppend(levels, level, size);
}
