// The cabin part list's pending changes: the cabin stored per slot when the list opens, the
// price of what was fitted since, booked on "planeupgrades" when bought, or the stored parts
// put back when declined.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/PartListRows.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// A cabin part: a child of the cabin from the folder "cabin" with a named first slot.
struct CabinPart
{
    GameObjectPtr object;
    String slot;
};

// The parts are gathered into a list of their own before anyone acts on them, which matters to
// RevertCabinChanges: it removes and replaces children of the cabin while it walks the result.
// Other children, such as those from another folder or without a slot, are neither priced nor
// reverted.
STDvector<CabinPart> CabinPartsOf(const GameObjectPtr& cabin)
{
    STDvector<CabinPart> parts;
    STDvector<uint32> ids;
    ObjectSubordinator::GetInstance()->GetChildIds(*cabin, ids);
    for (uint32 id : ids)
    {
        GameObjectPtr child = PartListObject(id);
        if (!child || child->GetFolder() != u"cabin")
            continue;
        const STDvector<String>* slots = FindVariable<STDvector<String>>(*child, PARENTSLOTLIST);
        if (slots && !slots->empty() && !slots->front().empty())
            parts.push_back({child, slots->front()});
    }
    return parts;
}

GameObjectPtr CabinOwner(const GameObject& cabin)
{
    const uint32* ownerId = FindVariable<uint32>(cabin, OWNERID);
    return PartListObject(ownerId ? *ownerId : 0);
}

void UpdateCabinSatisfaction(const GameObject& cabin)
{
    if (const GameObjectPtr owner = CabinOwner(cabin))
        AirplaneController::UpdateAirplaneValues(owner);
}
} // namespace

// Makes the cabin as it stands the state that later prices and reverts are measured against. The
// pending flag falls before Close(), so a RevertCabinChanges reached while closing returns at
// once.
void GuiCabinPartList::StoreCabinState()
{
    m_bPendingChanges = false;
    m_uEditedCabinId = EditedCabin() ? EditedCabin()->GetId() : 0;
    const GameObjectPtr cabin = PartListObject(m_uEditedCabinId);
    if (!cabin)
        Close();
    m_StoredCabinState.clear();
    if (!cabin)
        return;
    // emplace keeps the first part met for a slot; a second part with the same slot does not
    // overwrite it.
    for (const CabinPart& part : CabinPartsOf(cabin))
        m_StoredCabinState.emplace(part.slot,
                                   CabinSlotPart{part.object->GetId(), part.object->GetName(), part.object->GetFolder()});
}

// Prices only what is on the cabin now, so an emptied slot gives no refund. Two new parts at 200
// and 50 on an airplane with 150 seats cost 200 * 150 + 50 * 150 = 37500.
int64 GuiCabinPartList::GetCabinChangeCost(const GameObjectPtr& cabin)
{
    if (!cabin)
        return 0;
    int64 multiplier = 1;
    if (const GameObjectPtr owner = CabinOwner(*cabin))
    {
        const int32* seats = FindVariable<int32>(*owner, MAXNUMBOOKEDSEAT);
        // An owner without a positive seat count makes the whole sum 0; the multiplier of 1 is
        // left for a cabin without an owner.
        multiplier = seats && *seats > 0 ? *seats : 0;
    }
    // Summed in 64 bits: a few dear parts on many seats pass 2^31, which would book income.
    int64 sum = 0;
    for (const CabinPart& part : CabinPartsOf(cabin))
    {
        const auto found = m_StoredCabinState.find(part.slot);
        const CabinSlotPart stored = found != m_StoredCabinState.end() ? found->second : CabinSlotPart();
        // The name is compared too because swapping a part out and back gives it a new id: the
        // same model in its old slot costs nothing. The folder needs no test, as CabinPartsOf
        // returns parts of one folder. A slot that was not stored compares with id 0 and an empty
        // name, so its part is charged.
        if (stored.id == part.object->GetId() || stored.name == part.object->GetName())
            continue;
        if (const int32* price = FindVariable<int32>(*part.object, PRICE))
            sum += int64(*price) * multiplier;
    }
    return sum;
}

void GuiCabinPartList::BuyCabinChanges()
{
    if (!m_bPendingChanges)
        return;
    const GameObjectPtr cabin = PartListObject(m_uEditedCabinId);
    if (!cabin)
    {
        Close();
        return;
    }
    // The cost has to be taken before StoreCabinState, which makes the fitted parts the stored
    // ones; after it the sum would be 0.
    const int64 cost = GetCabinChangeCost(cabin);
    if (Balance::Exists() && UserManager::Exists())
        BALANCE()->Book(USERMANAGER()->GetCurrentUserPlayernumber(), -cost, "planeupgrades");
    StoreCabinState();
    UpdateCabinSatisfaction(*cabin);
    SetBuyButtonShown(false);
}

void GuiCabinPartList::RevertCabinChanges()
{
    if (!m_bPendingChanges)
        return;
    const GameObjectPtr cabin = PartListObject(m_uEditedCabinId);
    if (!cabin)
        return;
    for (const CabinPart& part : CabinPartsOf(cabin))
    {
        const auto found = m_StoredCabinState.find(part.slot);
        if (found == m_StoredCabinState.end())
        {
            // Fitted into a slot that was empty: unpaid, so it goes rather than stays for free.
            Customization::RemoveItem(part.object->GetId());
            continue;
        }
        const CabinSlotPart& stored = found->second;
        // Only the id counts here, unlike in the price: a part of the stored name with another id
        // is made anew as well.
        if (stored.id == part.object->GetId())
            continue;
        GameObjectPtr restored;
        if (!stored.name.empty())
            AppGameObject::CreateObject(restored, stored.name, stored.folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                        cabin->GetBoolVariable(ACTIVE), 0, 0, 0);
        if (!restored)
        {
            ErrorAt(u"GuiCabinPartListChanges", __LINE__)
                ->ConsoleFormat(u"stored cabin part [#\\#] cannot be made again", stored.folder, stored.name);
            continue;
        }
        // The replacement is a finished object before it displaces the fitted part. If it cannot
        // be attached it is destroyed, so that no object without a cabin is left behind.
        if (!Customization::EquipOrAttachItem(restored->GetId(), cabin->GetId(), Customization::kReplace))
            AppGameObject::DestroyObject(restored->GetId(), false, 0);
    }
    UpdateCabinSatisfaction(*cabin);
    // The store keeps the old ids while the restored parts have new ones; GetCabinChangeCost still
    // matches them by name.
    m_bPendingChanges = false;
}
