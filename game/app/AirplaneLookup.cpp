/*
 * Finds the airplane or cabin an object belongs to, and attaches or detaches an airplane's
 * undercarriage. The upward searches share FindInParentChain, which walks PARENTID and takes a
 * flag test as its stop condition; the downward ones read INVENTORYLIST or the subordinator's
 * children. Ids turn into objects through LookupObjectById, whose result may be empty.
 */
#include "game/app/AirplaneLookup.h"

#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"

namespace
{
bool IsAirplaneFlagged(const GameObjectPtr& object)
{
    return object->GetBoolVariable(AIRPLANE);
}

bool IsCabinOrAirplaneFlagged(const GameObjectPtr& object)
{
    return object->GetBoolVariable(CABIN) || object->GetBoolVariable(AIRPLANE);
}

bool IsUndercarriagePart(uint32 id)
{
    const STDvector<String>& slots = ObjectSubordinator::GetInstance()->GetParentSlotList(id);
    // Only the first slot decides, and by prefix, so "undercarriage_2" counts as well.
    return !slots.empty() && slots.front().starts_with("undercarriage");
}

const STDvector<uint32>& InventoryIdsOf(const GameObjectPtr& object)
{
    // Static, so that the reference returned for an object without the list stays valid after the
    // call.
    static const STDvector<uint32> s_none;
    return object->HasVariable<STDvector<uint32>>(INVENTORYLIST)
               ? object->GetVariable<STDvector<uint32>>(INVENTORYLIST)
               : s_none;
}

// The first object of the chain from object up through PARENTID for which stop is true;
// empty when the chain ends, or comes round to an id already met, without one.
GameObjectPtr FindInParentChain(const GameObjectPtr& object, bool (*stop)(const GameObjectPtr&))
{
    std::set<uint32> met;
    // The starting object is tested too. Inserting an id fails on the second meeting, which ends a
    // ring such as 5, 7, 5 after two objects.
    for (GameObjectPtr current = object; current && met.insert(current->GetId()).second;)
    {
        if (stop(current))
            return current;
        current = current->HasVariable<uint32>(PARENTID)
                      ? LookupObjectById(current->GetVariable<uint32>(PARENTID))
                      : GameObjectPtr();
    }
    return GameObjectPtr();
}
} // namespace

GameObjectPtr LookupObjectById(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

bool IsAirplaneObject(const GameObjectPtr& object)
{
    return static_cast<bool>(FindInParentChain(object, &IsAirplaneFlagged));
}

bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out)
{
    GameObjectPtr airplane = FindInParentChain(object, &IsAirplaneFlagged);
    if (!airplane)
        return false;
    out = airplane;
    return true;
}

bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out)
{
    GameObjectPtr found = FindInParentChain(object, &IsCabinOrAirplaneFlagged);
    if (!found)
        return false;
    // An object flagged both ways counts as the cabin. A plain airplane is searched for the first
    // cabin in its inventory, and needs the INVENTORY flag for that.
    if (!found->GetBoolVariable(CABIN))
    {
        if (!found->GetBoolVariable(INVENTORY))
            return false;
        GameObjectPtr cabin;
        for (const uint32 id : InventoryIdsOf(found))
            if (GameObjectPtr item = LookupObjectById(id); item && item->GetBoolVariable(CABIN))
            {
                cabin = item;
                break;
            }
        if (!cabin)
            return false;
        found = cabin;
    }
    out = found;
    return true;
}

GameObjectPtr GetVisualisationAirplane()
{
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectsByMarker(WString(), u"viz_airplane", ids);
    return ids.empty() ? GameObjectPtr() : LookupObjectById(ids.front());
}

void SetUndercarriageAttached(const GameObjectPtr& airplane, bool attached)
{
    if (!airplane)
        return;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    if (attached)
    {
        // The part must resolve to an object, and a parent id of 0 marks it as free to attach; the
        // first such part is taken and the rest are left.
        for (const uint32 id : InventoryIdsOf(airplane))
            if (LookupObjectById(id) && IsUndercarriagePart(id) && subordinator->GetParentId(id) == 0)
            {
                subordinator->Attach(airplane->GetId(), id);
                return;
            }
        return;
    }
    // The set holds copied ids in ascending order, so Detach cannot disturb the loop, and with
    // children 12 and 9 part 9 is tested first.
    std::set<uint32> children;
    subordinator->GetChildIds(airplane, children);
    for (const uint32 id : children)
        if (IsUndercarriagePart(id))
        {
            subordinator->Detach(id);
            return;
        }
}
