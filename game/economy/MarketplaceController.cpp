/*
 * Builds the table of market types from the data and keeps the books of the stock. That an object
 * is in stock is recorded in three places, the market object's INVENTORYLIST, the object's OWNERID
 * and the objectIds of its type, and PutIntoStock and TakeOutOfStock change them together. An
 * object finds its type through the key made of its folder and name. The stock queries reach the
 * market object through GetMarketObject, which makes one when none is found, so even a query can
 * create the market.
 */
#include "game/economy/MarketplaceController.h"

#include <algorithm>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/ReadConfigValue.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
MarketplaceController* s_pMarketplace = nullptr;

// This is a prefix test, so subfolders and longer names pass too: "airplane/small" is read,
// "old/airplane" is not. Types from other folders enter the table only through GetType, with the
// default values.
bool IsMarketFolder(const WString& folder)
{
    return folder.starts_with(u"airplane") || folder.starts_with(u"staff");
}

uint8 CapVolume(uint32 volume)
{
    // The limit is applied before the narrowing: 300 becomes 255, where the cast alone would give
    // 44.
    return static_cast<uint8>(std::min(volume, MarketplaceController::kMostVolume));
}
} // namespace

MarketplaceController* MARKETPLACE()
{
    return s_pMarketplace;
}

MarketplaceController::MarketplaceController()
{
    s_pMarketplace = this;
}

MarketplaceController::~MarketplaceController()
{
    // Only the registered controller clears the pointer, so destroying an older one after a newer
    // was constructed leaves the newer reachable.
    if (s_pMarketplace == this)
        s_pMarketplace = nullptr;
}

uint32 MarketplaceController::GetFirstMarketId()
{
    if (!s_pMarketplace)
        return 0;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The controller may still list ids whose objects are gone; the first id that resolves is
    // taken.
    for (const uint32 id : s_pMarketplace->GetObjectIds())
        if (GameObjectPtr object; manager->GetObject(id, &object) && object)
            return id;
    // A market loaded with a save game may not have joined the controller yet: it is taken
    // in, so that no second market is made and the save keeps finding it.
    GameObjectPtr loaded;
    if (!manager->FindObject(&loaded, u"special", u"market") || !loaded)
        return 0;
    s_pMarketplace->AddObject(loaded->GetId());
    return loaded->GetId();
}

bool MarketplaceController::Initialize()
{
    // This must be read before the types, because ReadType decides by it whether to spread the
    // monthly flows.
    ReadConfigValue(m_Parameters, "updateondaychange", s_bUpdateOnDayChange);
    // The counts and objectIds go with the old entries, and references handed out by GetType
    // become invalid.
    m_Types.clear();
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
    {
        if (!IsMarketFolder(folder))
            continue;
        const DataFolderName folderName(folder);
        for (uint32 i = 0, count = DATA()->GetEntryCount(folderName); i < count; ++i)
            ReadType(folder, DATA()->GetEntryName(folderName, i));
    }
    // These settings are static and outlive a controller, so they go back to their defaults before
    // the config is read.
    s_fChanceRemoveMarket = 0.25f;
    s_iNumRemoveMarket = 1;
    ReadConfigValue(m_Parameters, "chanceremovemarket", s_fChanceRemoveMarket);
    ReadConfigValue(m_Parameters, "numremovemarket", s_iNumRemoveMarket);
    // Each draw takes at most one object: more draws than the stock can hold only cost time.
    const int64 stock = int64(m_Types.size()) * kMostVolume;
    // With 4 types the bound is 4 * 255 = 1020, and with an empty table it is 0. The bounded value
    // fits int32, since it is either 0 or smaller than the setting itself.
    if (s_iNumRemoveMarket < 0 || s_iNumRemoveMarket > stock)
    {
        const int32 bounded = int32(std::clamp<int64>(s_iNumRemoveMarket, 0, stock));
        ErrorAt(u"MarketplaceController", __LINE__)
            ->ConsoleFormat(u"#\\#: numremovemarket = # lies outside 0 to #; # is used",
                            m_Parameters.GetFolder(), m_Parameters.GetName(), s_iNumRemoveMarket, stock,
                            bounded);
        s_iNumRemoveMarket = bounded;
    }
    return true;
}

void MarketplaceController::ReadType(const WString& folder, const WString& name)
{
    Config config(name, folder);
    MarketType type;
    // An entry with both flags counts as an airplane; one with neither gets no place in the table.
    if (IsConfigFlagSet(config, "airplane"))
        type.kind = 1;
    else if (IsConfigFlagSet(config, "staff"))
        type.kind = 2;
    else
        return;
    if (uint32 volume = 0; ReadConfigValue(config, "maxmarketvolume", volume))
        type.maxMarketVolume = CapVolume(volume);
    if (uint32 volume = 0; ReadConfigValue(config, "minmarketvolume", volume))
    {
        type.minMarketVolume = CapVolume(volume);
        // The minimum wins over a smaller maximum: 10 and 5 give 10 and 10. The maximum therefore
        // has to be read first.
        type.maxMarketVolume = std::max(type.maxMarketVolume, type.minMarketVolume);
    }
    ReadConfigValue(config, "basemarketinflow", type.inflow);
    ReadConfigValue(config, "basemarketoutflow", type.outflow);
    // Per update the configured monthly flows are spread over the month's updates.
    if (!s_bUpdateOnDayChange)
    {
        // With 24000 ticks a day and an interval of 1000 there are 720 updates in a month, so a
        // monthly inflow of 36 becomes 0.05 per update. Taking at least 1 as the interval avoids a
        // division by zero. The default outflow is divided as well when the config names none.
        const double updates = 30.0 * static_cast<double>(GLOBALDATE()->GetTicksPerDay()) /
                               static_cast<double>(std::max(m_iInterval, 1));
        if (updates > 0.0)
        {
            type.inflow = static_cast<float>(type.inflow / updates);
            type.outflow = static_cast<float>(type.outflow / updates);
        }
    }
    ReadConfigValue(config, "maxprice", type.maxPrice);
    ReadConfigValue(config, "minprice", type.minPrice);
    ReadConfigValue(config, "marketpricevariation", type.marketPriceVariation);
    ReadConfigValue(config, "minlevel", type.minLevel);
    m_Types[TypeKey(folder, name)] = std::move(type);
}

void MarketplaceController::OnUpdate(GameObjectPtr object)
{
    if (!s_bUpdateOnDayChange && object)
        UpdateMarket(object);
}

WString MarketplaceController::TypeKey(const WString& folder, const WString& name)
{
    return folder + u"/" + name;
}

WString MarketplaceController::TypeKey(const GameObjectPtr& object)
{
    return TypeKey(object->GetFolder(), object->GetName());
}

MarketplaceController::MarketType& MarketplaceController::GetType(const WString& key)
{
    // A map keeps its references valid when other keys are added, so callers may hold the type
    // while further types are created.
    return m_Types[key];
}

GameObjectPtr MarketplaceController::GetMarketObject()
{
    GameObjectPtr market;
    if (const uint32 id = GetFirstMarketId())
    {
        GameObjectManager::GetInstance()->GetObject(id, &market);
        return market;
    }
    AppGameObject::CreateObject(market, u"market", u"special", NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
    if (!market)
        return market;
    // Switching on comes before the membership test below, so that a link to the controller
    // already made by then is not added a second time.
    if (!AppGameObject::IsActive(market))
        AppGameObject::Activate(market, false);
    // Its data names this controller; one made without it is still the market.
    if (!HasObject(market->GetId()))
        AddObject(market->GetId());
    return market;
}

namespace
{
// Without a kind the ids are passed on unchecked, including those of objects that no longer exist.
// With a kind, an id must resolve to an object whose flag is true.
bool CollectMarketIds(const GameObjectPtr& market, HashKey list, STDvector<uint32>& out, HashKey kind)
{
    out.clear();
    const STDvector<uint32>* ids = market ? FindVariable<STDvector<uint32>>(*market, list) : nullptr;
    if (!ids)
        return false;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : *ids)
    {
        GameObjectPtr object;
        if (kind == HashKey())
            out.push_back(id);
        else if (manager->GetObject(id, &object) && object && object->GetBoolVariable(kind))
            out.push_back(id);
    }
    return !out.empty();
}
} // namespace

bool MarketplaceController::GetMarketItems(STDvector<uint32>& out, HashKey kind)
{
    return CollectMarketIds(GetMarketObject(), INVENTORYLIST, out, kind);
}

bool MarketplaceController::GetSellItems(STDvector<uint32>& out, HashKey kind)
{
    return CollectMarketIds(GetMarketObject(), SELLLIST, out, kind);
}

bool MarketplaceController::IsInMarket(const GameObjectPtr& object)
{
    const GameObjectPtr market = GetMarketObject();
    const STDvector<uint32>* ids = market ? FindVariable<STDvector<uint32>>(*market, INVENTORYLIST) : nullptr;
    return object && ids && std::find(ids->begin(), ids->end(), object->GetId()) != ids->end();
}

// Does not touch the type's count: the callers raise it themselves before they put the object in.
// A market without the list records nothing, so callers test for the list first.
void MarketplaceController::PutIntoStock(const GameObjectPtr& market, const GameObjectPtr& object)
{
    STDvector<uint32>* ids = FindVariable<STDvector<uint32>>(*market, INVENTORYLIST);
    if (!ids)
        return;
    ids->push_back(object->GetId());
    if (uint32* owner = FindVariable<uint32>(*object, OWNERID))
        *owner = market->GetId();
    GetType(TypeKey(object)).objectIds.push_back(object->GetId());
}

// Must run while the object still exists, since its folder and name lead to the type. It erases
// from INVENTORYLIST and objectIds, so a caller looping over either list needs a copy. The type's
// count is not changed here.
void MarketplaceController::TakeOutOfStock(const GameObjectPtr& market, const GameObjectPtr& object)
{
    const uint32 id = object->GetId();
    if (STDvector<uint32>* ids = FindVariable<STDvector<uint32>>(*market, INVENTORYLIST))
        ids->erase(std::remove(ids->begin(), ids->end(), id), ids->end());
    STDvector<uint32>& typeIds = GetType(TypeKey(object)).objectIds;
    typeIds.erase(std::remove(typeIds.begin(), typeIds.end(), id), typeIds.end());
    if (uint32* owner = FindVariable<uint32>(*object, OWNERID))
        *owner = 0;
}
