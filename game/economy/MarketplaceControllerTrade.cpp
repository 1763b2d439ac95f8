// The market's prices and its trade with the players: stock added and removed, bought, and
// the players' objects sold to the market or withdrawn from sale.
#include <algorithm>
#include <cmath>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr int32 kConditionNeed = 10;

// Gives an empty pointer when the id does not resolve, so callers test the result.
GameObjectPtr TradeObjectOf(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

void MarkMarketChanged(const GameObjectPtr& market)
{
    if (bool* flag = FindVariable<bool>(*market, MARKETCHANGED))
        *flag = true;
}

// Removes the first occurrence only and tells whether there was one. A null list counts as not
// found, so the result of FindVariable can be passed in directly.
bool RemoveMarketId(STDvector<uint32>* ids, uint32 id)
{
    if (!ids)
        return false;
    const auto found = std::find(ids->begin(), ids->end(), id);
    if (found == ids->end())
        return false;
    ids->erase(found);
    return true;
}

// A single-precision setting at the six decimals it is written with: 1 - 0.1f is just below
// 0.9, and truncating to whole hundreds would otherwise cost a hundred.
double MarketSixDecimals(float value)
{
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

// Pregnancy doubles the value and takes precedence over sterility, which halves it. A disease then
// multiplies by 0.75 at severity 0, by 0.5 at 40 and by 0.25 from 80 on, where the cap applies.
double MarketConditionFactor(const GameObjectPtr& object)
{
    double condition = 1.0;
    if (EconomyHost::Get()->IsPregnant(object))
        condition = 2.0;
    else if (object->GetBoolVariable(STERILE))
        condition = 0.5;
    float severity = 0.0f;
    if (const String* disease = FindVariable<String>(*object, DISEASE);
        disease && !disease->empty() && APPAI()->GetDiseaseFactor(*disease, severity))
        condition *= 0.75 - std::min(0.5, severity * 0.5 * 0.0125);
    // The need is looked up only when the key table has its full size; otherwise the factor stays
    // as it is. A need of 0 brings the whole price to 0.
    if (NeedCodes::s_Keys.size() == static_cast<std::size_t>(NeedCodes::kCount))
        if (const float* need =
                FindVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(kConditionNeed))))
            condition *= *need;
    return condition;
}
} // namespace

// The price runs from minPrice in a full market to maxPrice for a scarce type. With volume 5,
// prices 1000 to 2000 and 3 in stock, a stocked object has 2 others: scarcity is 1 - 2/4 = 0.5 and
// the base 1500. An offer counts all 3, giving 0.25 and 1250, which is cut to 1200 if the other
// factors are 1.
int32 MarketplaceController::GetPrice(const GameObjectPtr& object, const MarketType& type, bool offer, float factor)
{
    // The object itself is in the stock unless it is offered to the market.
    const int32 others = type.count - (offer ? 0 : 1);
    // A type of volume 1 has its only object at full scarcity: the test is on the others
    // alone, so that object is not priced as if the market were full.
    double scarcity = 1.0;
    // Without this case an overfilled type would fall below minPrice: 5 others at volume 5 would
    // give 1 - 5/4 = -0.25.
    if (others >= type.maxMarketVolume)
        scarcity = 0.0;
    else if (type.maxMarketVolume > 1)
        scarcity = 1.0 - static_cast<double>(others) / static_cast<double>(type.maxMarketVolume - 1);
    const double base = scarcity * (static_cast<double>(type.maxPrice) - type.minPrice) + type.minPrice;
    double variation = 1.0;
    if (!offer)
    {
        const double v = MarketSixDecimals(type.marketPriceVariation);
        // A variation of 0.1 gives a factor from 0.9 to just under 1.1. Each call takes a draw
        // from the shared generator, so pricing the same stocked object again can give another
        // result.
        variation = MTRAND()->RandExcTo(1.0) * 2.0 * v + 1.0 - v;
    }
    const double hundreds = base * MarketConditionFactor(object) * variation * MarketSixDecimals(factor) * 0.01;
    const double price = std::trunc(hundreds) * 100.0;
    // Both limits are whole hundreds inside the int32 range; casting a double beyond that range
    // would be undefined.
    return static_cast<int32>(std::clamp(price, -2147483600.0, 2147483600.0));
}

int32 MarketplaceController::GetMarketValue(const GameObjectPtr& object)
{
    // An unknown type gets a default entry in the table, whose price limits of 0 give a value of
    // 0.
    return object ? GetPrice(object, GetType(TypeKey(object)), true, s_fPriceFactor) : 0;
}

// Every object of the type gets a draw of its own, so each call changes the prices even when the
// count stayed the same. Ids that no longer resolve and objects without SALEPRICE are passed over.
void MarketplaceController::UpdateSalePrices(const WString& key)
{
    MarketType& type = GetType(key);
    for (const uint32 id : type.objectIds)
        if (const GameObjectPtr object = TradeObjectOf(id))
            if (int32* price = FindVariable<int32>(*object, SALEPRICE))
                *price = GetPrice(object, type, false, 1.0f);
}

bool MarketplaceController::AddToMarket(const WString& folder, const WString& name, uint32 number, bool force)
{
    const GameObjectPtr market = GetMarketObject();
    if (!market || !FindVariable<STDvector<uint32>>(*market, INVENTORYLIST))
        return false;
    const WString key = TypeKey(folder, name);
    MarketType& type = GetType(key);
    bool done = true;
    bool created = false;
    bool animals = false;
    for (uint32 i = 0; i < number; ++i)
    {
        // Reaching the volume is a failure only if nothing was created before. Asking for 5 with 3
        // in stock and a volume of 4 adds one, and the result can still be true.
        if (!force && type.count >= type.maxMarketVolume)
        {
            done = done && created;
            break;
        }
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
        // An entry refused once (none in the data, one that contains itself) is refused again.
        if (!object)
        {
            done = false;
            break;
        }
        created = true;
        // Counted before Randomize receives the type, because GetPrice takes a stocked object to
        // be part of the count and subtracts it.
        ++type.count;
        if (AppGameObject::IsActive(object))
            AppGameObject::Deactivate(object, true);
        // Randomize stands on the left so that it runs for every object, even after an earlier one
        // failed. A failure changes the result, but the object still goes into the stock.
        done = Randomize(object, type) && done;
        animals = animals || object->GetBoolVariable(ANIMAL);
        PutIntoStock(market, object);
    }
    // One repricing after the loop is enough, since the price depends on the final count; it also
    // covers animals of the type that were there before.
    if (animals)
        UpdateSalePrices(key);
    MarkMarketChanged(market);
    return done;
}

// Takes an existing object into the stock with the same steps as AddToMarket, but without testing
// the volume. Randomize is applied to the object itself, and a failure there does not keep it out.
bool MarketplaceController::AddObjectToMarket(const GameObjectPtr& object)
{
    const GameObjectPtr market = GetMarketObject();
    if (!object || !market || !FindVariable<STDvector<uint32>>(*market, INVENTORYLIST))
        return false;
    const WString key = TypeKey(object);
    MarketType& type = GetType(key);
    ++type.count;
    if (AppGameObject::IsActive(object))
        AppGameObject::Deactivate(object, true);
    const bool done = Randomize(object, type);
    PutIntoStock(market, object);
    if (object->GetBoolVariable(ANIMAL))
        UpdateSalePrices(key);
    MarkMarketChanged(market);
    return done;
}

uint32 MarketplaceController::RemoveTypeFromMarket(const WString& folder, const WString& name)
{
    const GameObjectPtr market = GetMarketObject();
    const STDvector<uint32>* stock = market ? FindVariable<STDvector<uint32>>(*market, INVENTORYLIST) : nullptr;
    if (!stock)
        return 0;
    uint32 removed = 0;
    // The loop runs over a copy, because TakeOutOfStock erases from the market's own list.
    for (const uint32 id : STDvector<uint32>(*stock))
    {
        const GameObjectPtr object = TradeObjectOf(id);
        if (!object || object->GetFolder() != folder || object->GetName() != name)
            continue;
        // Taken out before it is destroyed, so no list of the stock keeps the id and the object
        // can still name its type.
        TakeOutOfStock(market, object);
        AppGameObject::DestroyObject(id, false, 0);
        ++removed;
    }
    if (removed)
    {
        MarketType& type = GetType(TypeKey(folder, name));
        // The lower limit keeps the count from turning negative when it was smaller than the
        // number of objects found.
        type.count = std::max<int32>(0, type.count - static_cast<int32>(removed));
        MarkMarketChanged(market);
        UpdateSalePrices(TypeKey(folder, name));
    }
    return removed;
}

void MarketplaceController::ClearMarket()
{
    const GameObjectPtr market = GetMarketObject();
    STDvector<uint32>* stock = market ? FindVariable<STDvector<uint32>>(*market, INVENTORYLIST) : nullptr;
    if (!stock)
        return;
    const STDvector<uint32> ids = *stock;
    // The list is emptied before the first object is destroyed, so it names none of them while
    // that goes on. The ids to work through are in the copy.
    stock->clear();
    for (const uint32 id : ids)
    {
        if (const GameObjectPtr object = TradeObjectOf(id))
            if (uint32* owner = FindVariable<uint32>(*object, OWNERID))
                *owner = 0;
        AppGameObject::DestroyObject(id, false, 0);
    }
    MarkMarketChanged(market);
    // Only the counts and ids are reset; the types keep their settings, so the market can be
    // filled again without another Initialize.
    for (auto& [key, type] : m_Types)
    {
        type.count = 0;
        type.objectIds.clear();
    }
}

// All tests come before the booking, so a refused purchase costs nothing and leaves the stock as
// it was. Afterwards OWNERID is 0, if the object has one; naming the new owner is up to the
// caller.
bool MarketplaceController::BuyFromMarket(uint32 marketId, uint32 objectId, bool book, bool activate)
{
    const GameObjectPtr market = TradeObjectOf(marketId);
    const GameObjectPtr object = TradeObjectOf(objectId);
    const STDvector<uint32>* stock = market ? FindVariable<STDvector<uint32>>(*market, INVENTORYLIST) : nullptr;
    if (!object || !stock)
        return false;
    const String* account = FindVariable<String>(*object, ACCOUNTTYPE);
    const char* accountType = account ? account->c_str() : "";
    // A blocked account stops only purchases that are booked.
    if (book && ECOSIM()->IsAccountBlocked(accountType))
        return false;
    // An object already bought is no longer in the list, so a second purchase of it ends here
    // without being booked.
    if (std::find(stock->begin(), stock->end(), objectId) == stock->end())
        return false;
    if (book)
        ECOSIM()->TradeObject(object, accountType, true, false);
    TakeOutOfStock(market, object);
    if (activate && !AppGameObject::IsActive(object))
        AppGameObject::Activate(object, true);
    return true;
}

// Pays the amount in SALEOFFER and destroys the object. What may enter the stock is a newly
// created object of the same folder and name, not the one sold.
bool MarketplaceController::SellToMarket(const GameObjectPtr& object)
{
    const int32* offer = object ? FindVariable<int32>(*object, SALEOFFER) : nullptr;
    // A negative offer means there is none, which is the state WithdrawSale sets; an offer of 0 is
    // accepted.
    if (!s_bSellingEnabled || !offer || *offer < 0)
        return false;
    // Amount, folder, name and id are copied while the object exists, as the steps below work from
    // these values.
    const int32 amount = *offer;
    const WString folder = object->GetFolder();
    const WString name = object->GetName();
    const uint32 id = object->GetId();
    // A full or disabled animal market does not prevent the sale: the payment and the destruction
    // follow either way.
    const bool added = s_bAnimalMarketEnabled && AddToMarket(folder, name, 1, false);
    ECOSIM()->Transaction("animal", amount, 1.0f, false, false);
    // A destroyed object's id must not stay on offer: a later object could take it.
    const GameObjectPtr market = GetMarketObject();
    if (market)
        RemoveMarketId(FindVariable<STDvector<uint32>>(*market, SELLLIST), id);
    AppGameObject::DestroyObject(id, false, 0);
    if (added && market)
        MarkMarketChanged(market);
    return true;
}

// An id that is not on the sell list changes nothing and gives false. If the id is listed but its
// object is gone, the entry is still removed and the result is true.
bool MarketplaceController::WithdrawSale(uint32 objectId)
{
    const GameObjectPtr market = GetMarketObject();
    if (!market || !RemoveMarketId(FindVariable<STDvector<uint32>>(*market, SELLLIST), objectId))
        return false;
    if (const GameObjectPtr object = TradeObjectOf(objectId))
    {
        // Set to -1 so that SellToMarket refuses the object from now on.
        if (int32* offer = FindVariable<int32>(*object, SALEOFFER))
            *offer = -1;
        if (String* customer = FindVariable<String>(*object, SALEOFFERCUSTOMER))
            customer->clear();
    }
    MarkMarketChanged(market);
    return true;
}
