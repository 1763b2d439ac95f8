// The visitors' price and attractiveness tests, their remarks in the objects' blogs, and
// their payments for services, items and entrances.
#include <algorithm>
#include <cmath>

#include "base/ai/NeedCodes.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/Statistic.h"
#include "game/objects/Inventory.h"

namespace
{
// A missing variable reads as the fallback, by default zero or an empty string, so a service
// without FEE is judged as one that charges 0.
template <class T> T VisitorValue(const GameObjectPtr& object, HashKey key, T fallback = T())
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

// Points at the object's own list, not at a copy. A call that grows or replaces that variable can
// leave the pointer dangling, so callers fetch the list again after bookings and remarks.
template <class T> const STDvector<T>* VisitorList(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<STDvector<T>>(key) ? &object->GetVariable<STDvector<T>>(key) : nullptr;
}

// A missing flag counts as false; only OPEN, tested below, is read the other way round.
bool VisitorFlag(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<bool>(key) && object->GetVariable<bool>(key);
}

// Closed only when OPEN is there and false.
bool VisitorClosed(const GameObjectPtr& object)
{
    return object->HasVariable<bool>(OPEN) && !object->GetVariable<bool>(OPEN);
}

// Need 0 stands for no particular need and accepts any service. Otherwise the offer variable only
// has to exist; its value is not looked at.
bool VisitorOffers(const GameObjectPtr& service, NeedCode need)
{
    return need == 0 || service->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, need));
}

// Two switches must agree: the caller asks for remarks, and the object keeps a blog. Callers that
// merely repeat a test before a payment pass false.
bool VisitorWritesBlog(const GameObjectPtr& object, bool writeBlog)
{
    return writeBlog && VisitorFlag(object, BLOG);
}

// The remark, unless the blog holds that label already (or keeps no labels).
void VisitorAddRemark(const GameObjectPtr& object, const String& label, const GameObjectPtr& visitor,
                      float satisfaction, uint32 level)
{
    const STDvector<String>* labels = VisitorList<String>(object, BLOGTEXTLABELLIST);
    if (labels && std::find(labels->begin(), labels->end(), label) == labels->end())
        AppAI::AddBlogEntry(object, label, WString(), VisitorValue<WString>(visitor, OBJECTNAME),
                            satisfaction, level);
}

// A multiplier on the highest acceptable fee: at 0.5 visitors accept half of it, at 2 twice as
// much.
float VisitorSatisfactionScale()
{
    return STATISTIC()->m_fVisitorSatisfaction;
}

// Overpriced is looked at first, so it wins should both flags be set.
const char* VisitorPriceLabel(bool overpriced, bool underpriced, const char* over, const char* under,
                              const char* normal)
{
    return overpriced ? over : underpriced ? under : normal;
}

// The item's key in the service's list; null past its end.
const String* VisitorItemKey(const GameObjectPtr& service, uint32 item)
{
    const STDvector<String>* items = VisitorList<String>(service, PROVIDEITEMLIST);
    return items && item < items->size() ? &(*items)[item] : nullptr;
}

// Takes the fee from the visitor's money (nothing for a fee of 0 or less).
void VisitorPay(const GameObjectPtr& visitor, int32 fee)
{
    // Whether the money suffices is not tested here; that belongs to the Can... methods which run
    // first. A visitor without MONEY pays nothing, and the service's income is counted all the
    // same.
    if (fee > 0 && visitor->HasVariable<int32>(MONEY))
        visitor->GetVariable<int32>(MONEY) -= fee;
}

void VisitorCountIncome(const GameObjectPtr& object, int32 fee)
{
    // The two counters are independent, and an object may have either, both or neither. The
    // running total is 64 bits wide because it goes on growing.
    if (object->HasVariable<int32>(INCOME))
        object->GetVariable<int32>(INCOME) += fee;
    if (object->HasVariable<int64>(INCOMETOTAL))
        object->GetVariable<int64>(INCOMETOTAL) += fee;
}

void VisitorPlayServiceSound(const GameObjectPtr& service)
{
    // Without an audio system, a sound record or a sound number the sale simply stays silent.
    if (!AudioSystem::Exists())
        return;
    const ObjectSoundRecord* record = AUDIOSYSTEM()->GetObjectSoundRecord(service->GetId());
    if (record && record->loopSound != 0)
        AUDIOSYSTEM()->PlayObjectSound(service, record->loopSound, false);
}

// Adds fee to entry item of the list; false when the list is missing or too short.
template <class T> bool VisitorAddAt(const GameObjectPtr& service, HashKey key, uint32 item, int32 fee)
{
    // T must be the list's exact element type, since the variable is looked up by type: int32 for
    // the income list, int64 for the totals.
    if (!service->HasVariable<STDvector<T>>(key))
        return false;
    STDvector<T>& list = service->GetVariable<STDvector<T>>(key);
    if (item >= list.size())
        return false;
    list[item] += fee;
    return true;
}
} // namespace

// Compares FEE with MAXFEE times the general satisfaction. With MAXFEE 10 and satisfaction 1, a
// fee of 11 is overpriced, 5 to 10 is normal and 4 is underpriced; with satisfaction 0.5 a fee of
// 6 is already too much. The answer does not depend on whether a remark is written.
bool EcoSimImpl::IsServiceOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& service,
                                     bool writeBlog)
{
    if (!visitor || !service)
        return false;
    const float scale = VisitorSatisfactionScale();
    const int32 fee = VisitorValue<int32>(service, FEE);
    const float max = static_cast<float>(VisitorValue<int32>(service, MAXFEE));
    // A fee of 0 or 1 is never overpriced. Without MAXFEE the limit is 0, so every fee from 2 up
    // is.
    const bool overpriced = fee > 1 && static_cast<float>(fee) > scale * max;
    const bool underpriced = static_cast<float>(fee) < 0.5f * scale * max;
    if (VisitorWritesBlog(service, writeBlog) && visitor->HasVariable<uint32>(ATTRACTIVENESSLEVEL))
    {
        const uint32 level = visitor->GetVariable<uint32>(ATTRACTIVENESSLEVEL);
        // A visitor who expects less than the service gives does not complain of its price.
        if (!overpriced || static_cast<float>(level) >= AppAI::GetObjectAttractiveness(service))
            VisitorAddRemark(
                service,
                VisitorPriceLabel(overpriced, underpriced, "overpriced", "underpriced", "normalpriced"),
                visitor, scale, level);
    }
    return overpriced;
}

// Like IsServiceOverpriced, but the limit comes from the item's fair fee and may be stretched or
// shrunk per visitor. Fair fee 20, MAXFEESCALE 1.5 and satisfaction 0.8 give a limit of 24: a fee
// of 25 is overpriced, one of 11 lies under half the limit and is underpriced.
bool EcoSimImpl::IsItemOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item,
                                  bool writeBlog)
{
    if (!visitor || !service)
        return false;
    const STDvector<int32>* fees = VisitorList<int32>(service, PROVIDEITEMFEELIST);
    const String* key = VisitorItemKey(service, item);
    int32 fairFee = 0;
    // Without a fee, a key or a known fair fee there is nothing to compare, and the item counts as
    // not overpriced.
    if (!fees || item >= fees->size() || !key || !AppAI::GetItemMaxFee(*key, fairFee))
        return false;
    const float scale = VisitorSatisfactionScale();
    const float fee = static_cast<float>((*fees)[item]);
    float max = static_cast<float>(fairFee);
    if (visitor->HasVariable<float>(MAXFEESCALE))
        max *= visitor->GetVariable<float>(MAXFEESCALE);
    const bool overpriced = fee > scale * max && (*fees)[item] > 1;
    const bool underpriced = 0.5f * scale * max > fee;
    if (VisitorWritesBlog(service, writeBlog) && visitor->HasVariable<uint32>(ATTRACTIVENESSLEVEL))
    {
        const uint32 level = visitor->GetVariable<uint32>(ATTRACTIVENESSLEVEL);
        float attractiveness = 0.0f;
        AppAI::GetItemAttractiveness(*key, attractiveness);
        const WString& name = AppAI::GetItemName(*key);
        // Only the item's name is looked up, not the label. An item already named in the list gets
        // no second remark when its price moves from normal to overpriced.
        const STDvector<WString>* names = VisitorList<WString>(service, BLOGTEXTSUBSTITUTIONLIST);
        // One remark per item, from a visitor who expects just what the item gives.
        if (attractiveness == static_cast<float>(level) && names &&
            std::find(names->begin(), names->end(), name) == names->end())
            AppAI::AddBlogEntry(service,
                                VisitorPriceLabel(overpriced, underpriced, "overpriceditem",
                                                  "underpriceditem", "normalpriceditem"),
                                name, VisitorValue<WString>(visitor, OBJECTNAME), scale, level);
    }
    return overpriced;
}

// An entrance has two limits, one from the park's value and one from the visitor's own scale, and
// passing either makes it overpriced. With MAXFEE 20, park value 150 and MAXFEESCALE 0.75 the
// limits are 30 and 15, so a fee of 16 is too high. Underpriced needs a fee below half of both,
// here 7 or less.
bool EcoSimImpl::IsEntranceOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& entrance,
                                      bool writeBlog)
{
    if (!visitor || !entrance)
        return false;
    const int64 fee = VisitorValue<int32>(entrance, FEE);
    const int64 max = VisitorValue<int32>(entrance, MAXFEE);
    // The park value acts as a percentage of MAXFEE. The 64-bit operand keeps the product from
    // overflowing, and the limit does not sink below 1.
    const int64 limit = std::max<int64>(1, max * STATISTIC()->GetCappedParkValue() / 100);
    int64 scaled = max;
    if (visitor->HasVariable<float>(MAXFEESCALE))
    {
        // Should the scaled value be infinite, not a number or too large, the visitor's limit
        // becomes 0 and every fee above 1 is refused.
        const float value = std::trunc(static_cast<float>(max) * visitor->GetVariable<float>(MAXFEESCALE));
        // A damaged scale must not become a cast's undefined value.
        scaled = std::isfinite(value) && std::fabs(value) < 9.0e18f ? static_cast<int64>(value) : 0;
    }
    const bool overpriced = fee > 1 && (fee > limit || fee > scaled);
    const bool underpriced = !overpriced && 0.5 * static_cast<double>(scaled) > static_cast<double>(fee) &&
                             0.5 * static_cast<double>(limit) > static_cast<double>(fee);
    // Unlike the remarks on services and items, this one needs no ATTRACTIVENESSLEVEL on the
    // visitor; a missing level is passed as 0.
    if (VisitorWritesBlog(entrance, writeBlog))
        VisitorAddRemark(entrance,
                         VisitorPriceLabel(overpriced, underpriced, "overpricedentrance",
                                           "underpricedentrance", "normalpricedentrance"),
                         visitor, 0.0f, VisitorValue<uint32>(visitor, ATTRACTIVENESSLEVEL));
    return overpriced;
}

// Compares what the service gives for the need with the level the visitor expects. A service that
// does not offer the need fails; where either side has nothing to compare, the service passes.
bool EcoSimImpl::IsAttractiveEnough(const GameObjectPtr& visitor, const GameObjectPtr& service, NeedCode need,
                                    bool writeBlog)
{
    if (!visitor || !service || !VisitorOffers(service, need))
        return false;
    if (!visitor->HasVariable<uint32>(ATTRACTIVENESSLEVEL) || !service->GetBoolVariable(SERVICE) ||
        !service->HasVariable<float>(ATTRACTIVENESS))
        return true;
    // The fraction is cut off before the comparison: 2.9 counts as 2, which satisfies level 2 but
    // not level 3. The clamp also keeps the cast to uint32 within its range.
    const uint32 level = visitor->GetVariable<uint32>(ATTRACTIVENESSLEVEL);
    const float attractiveness = AppAI::GetObjectNeedAttractiveness(service, need);
    // The scale runs from 0 to 3: anything below counts as 0.
    if (static_cast<uint32>(std::clamp(std::trunc(attractiveness), 0.0f, 4.0e9f)) >= level)
        return true;
    // The complaint is written only while the service's maximum for this need lies above its
    // present value, that is, while it could still do better.
    if (AppAI::GetMaxObjectNeedAttractiveness(service, need) > attractiveness &&
        VisitorWritesBlog(service, writeBlog))
        VisitorAddRemark(service, "attractiveness_" + NeedCodes::GetName(need), visitor,
                         VisitorValue<float>(visitor, SATISFACTION, 1.0f), level);
    return false;
}

// A service with its own FEE is judged by that fee alone. One without is judged by its items, of
// which a single one the visitor can buy is enough; without an item list it is free to use.
bool EcoSimImpl::CanUseService(const GameObjectPtr& visitor, const GameObjectPtr& service, NeedCode need,
                               bool writeBlog)
{
    if (!visitor || !service || VisitorClosed(service) || IsAccountBlocked("service") ||
        !VisitorOffers(service, need))
        return false;
    if (service->HasVariable<int32>(FEE))
    {
        // Animals are turned away from anything with a FEE, even a fee of 0. The price test comes
        // before the money test, so a visitor too poor to pay can still leave a remark.
        if (VisitorFlag(visitor, ANIMAL) || IsServiceOverpriced(visitor, service, writeBlog))
            return false;
        // A service that pays out costs the visitor nothing it must have.
        if (service->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, NeedCode(43))))
            return true;
        // A missing MONEY reads as 0, so such a visitor can only use a service whose fee is 0 or
        // less.
        return service->GetVariable<int32>(FEE) <= VisitorValue<int32>(visitor, MONEY);
    }
    const STDvector<String>* items = VisitorList<String>(service, PROVIDEITEMLIST);
    if (!items)
        return true;
    // Stops at the first item that can be bought, so items behind it are neither tested nor
    // remarked on in this call.
    for (uint32 i = 0; i < items->size(); ++i)
        if (CanBuyItem(visitor, service, i, need, writeBlog))
            return true;
    return false;
}

// A chain of vetoes, with the price near the end so that price remarks come only from visitors
// whom the item otherwise suits. Missing optional data mostly means no objection: no list of open
// items leaves every item on sale, and no fee list makes them free.
bool EcoSimImpl::CanBuyItem(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item,
                            NeedCode need, bool writeBlog)
{
    if (!visitor || !service || VisitorFlag(visitor, ANIMAL) || IsAccountBlocked("service"))
        return false;
    const String* keyInList = VisitorItemKey(service, item);
    if (!keyInList)
        return false;
    // The blog may grow the service's lists below; the key is kept apart.
    const String key = *keyInList;
    // When the list exists, an item past its end counts as closed.
    if (const STDvector<bool>* open = VisitorList<bool>(service, PROVIDEITEMOPENLIST))
        if (item >= open->size() || !(*open)[item])
            return false;
    // With need 0 any item will do; otherwise an item with no known need is refused as well.
    NeedCode itemNeed = NeedCode(0);
    if (need != 0 && (!AppAI::GetItemNeed(key, itemNeed) || itemNeed != need))
        return false;
    // The display name serves twice below, as the attachment to match on the visitor and as the
    // inventory entry to look for.
    const WString& name = AppAI::GetItemName(key);
    if (AppAI::IsAttachmentItem(key) &&
        (name.empty() || !ObjectSubordinator::GetInstance()->MatchesAttachmentNode(visitor, name)))
        return false;
    // A visitor who already has the item in the inventory does not buy another. An item without a
    // name cannot be looked up and skips this test.
    WString folder;
    AppAI::GetItemFolder(folder, key);
    if (!name.empty() && Inventory::FindInventoryItem(visitor->GetId(), name, folder) != 0)
        return false;
    if (AppAI::IsItemRoofing(key) && !EconomyHost::Get()->NeedsRainProtection(visitor))
        return false;
    // A temperature satisfaction of exactly 1 means comfortable, and so does a missing one; then
    // neither warming nor cooling items sell. Otherwise LOWTEMPERATURE decides: true lets warming
    // items through, false cooling ones.
    const bool uncomfortable =
        visitor->HasVariable<float>(SATTEMPERATURE) && visitor->GetVariable<float>(SATTEMPERATURE) != 1.0f;
    if (AppAI::IsItemWarming(key) && !(uncomfortable && visitor->GetBoolVariable(LOWTEMPERATURE)))
        return false;
    if (AppAI::IsItemCooling(key) && !(uncomfortable && !visitor->GetBoolVariable(LOWTEMPERATURE)))
        return false;
    // The item's value is not truncated here, unlike in IsAttractiveEnough, yet for whole levels
    // the outcome is the same: 1.9 fails level 2 and 2.9 passes it.
    float attractiveness = 0.0f;
    if (visitor->HasVariable<uint32>(ATTRACTIVENESSLEVEL) &&
        AppAI::GetItemAttractiveness(key, attractiveness) &&
        static_cast<float>(visitor->GetVariable<uint32>(ATTRACTIVENESSLEVEL)) > attractiveness)
        return false;
    const STDvector<int32>* fees = VisitorList<int32>(service, PROVIDEITEMFEELIST);
    if (!fees)
        return true;
    if (item >= fees->size() || IsItemOverpriced(visitor, service, item, writeBlog))
        return false;
    // The fee list is fetched anew instead of through fees, because the price test may just have
    // written to the service's blog lists.
    return service->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST)[item] <=
           VisitorValue<int32>(visitor, MONEY);
}

// Does not look at the visitor's money; an entrance without FEE admits everyone once it is open
// and its account is not blocked.
bool EcoSimImpl::CanEnter(const GameObjectPtr& visitor, const GameObjectPtr& entrance, bool writeBlog)
{
    if (!visitor || !entrance || IsAccountBlocked("entrance") || VisitorClosed(entrance))
        return false;
    return !entrance->HasVariable<int32>(FEE) || !IsEntranceOverpriced(visitor, entrance, writeBlog);
}

// Tests once more before taking money, with need 0 and without remarks, so a payment adds nothing
// to the blog. A service without its own FEE books nothing here; its items are paid for through
// BuyItem.
bool EcoSimImpl::UseService(const GameObjectPtr& visitor, const GameObjectPtr& service)
{
    if (!CanUseService(visitor, service, NeedCode(0), false))
        return false;
    if (!service->HasVariable<int32>(FEE))
        return true;
    const int32 fee = service->GetVariable<int32>(FEE);
    VisitorPay(visitor, fee);
    String account = VisitorValue<String>(service, ACCOUNTTYPE);
    // Services on the entrance account are booked under the same name that PayEntranceFee uses, so
    // both land together.
    if (account == "entrance")
        account = "entrancefee";
    Transaction(account, fee, 1.0f, false, false);
    VisitorCountIncome(service, fee);
    return true;
}

// Books two things: what the item costs the operator and what the visitor pays for it. With price
// 3 and fee 5, OUTGO grows by 3, the visitor loses 5 and INCOME grows by 5.
bool EcoSimImpl::BuyItem(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item)
{
    if (!CanBuyItem(visitor, service, item, NeedCode(0), false) || !VisitorItemKey(service, item))
        return false;
    // Copied, so that the key does not depend on the service's list during the bookings that
    // follow.
    const String key = *VisitorItemKey(service, item);
    const String account = VisitorValue<String>(service, ACCOUNTTYPE);
    int32 price = 0;
    // An item without a known price causes no expense and plays no sound, but is still sold.
    if (AppAI::GetItemPrice(key, price))
    {
        Transaction(account, price, 1.0f, true, false);
        VisitorPlayServiceSound(service);
        if (service->HasVariable<int32>(OUTGO))
            service->GetVariable<int32>(OUTGO) += price;
        if (service->HasVariable<int64>(OUTGOTOTAL))
            service->GetVariable<int64>(OUTGOTOTAL) += price;
    }
    // Fetched only after the expense is booked. Without a fee for this item it is given away, and
    // the purchase counts as done.
    const STDvector<int32>* fees = VisitorList<int32>(service, PROVIDEITEMFEELIST);
    if (!fees || item >= fees->size())
        return true;
    const int32 fee = (*fees)[item];
    VisitorPay(visitor, fee);
    Transaction(account, fee, 1.0f, false, false);
    VisitorCountIncome(service, fee);
    // The payment and the service's income are already booked here; the result only tells whether
    // both per-item lists had room for the entry. The total is left alone when the first list
    // fails.
    return VisitorAddAt<int32>(service, PROVIDEITEMINCOMELIST, item, fee) &&
           VisitorAddAt<int64>(service, PROVIDEITEMINCOMETOTALLIST, item, fee);
}

// Books the fee for the operator and leaves the visitor's MONEY as it is. Neither price nor
// opening is tested; that is CanEnter's part. An entrance without FEE succeeds and books nothing.
bool EcoSimImpl::PayEntranceFee(const GameObjectPtr& visitor, const GameObjectPtr& entrance)
{
    if (!visitor || !entrance)
        return false;
    if (entrance->HasVariable<int32>(FEE))
    {
        const int32 fee = entrance->GetVariable<int32>(FEE);
        Transaction("entrancefee", fee, 1.0f, false, false);
        VisitorCountIncome(entrance, fee);
    }
    return true;
}
