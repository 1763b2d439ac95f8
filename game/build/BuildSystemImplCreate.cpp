/*
 * Creates an object and, by recursion, the linked object and default attachments its data names.
 * The public overloads start at depth 0, and links and attachments pass the same depth on, which
 * bounds data that leads back to itself. Linked objects go through CreateBuildObject in full,
 * while attachments are made by the object manager directly and then carried or attached.
 * DEFAULTBASEATTACHMENTLIST records what an object has already received, so a repeated call adds
 * just what is missing.
 */
#include "game/build/BuildSystemImpl.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/build/BuildShared.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"

namespace
{
// Data that names its own object as its link or attachment would recurse for ever.
constexpr int32 kMostNesting = 8;

void ReportTooDeep(const WString& name)
{
    ErrorAt(u"BuildSystem", __LINE__)->DebugFormat(u"attachments of # nest deeper than 8", name);
}

// "folder\name" with every "/" a "\"; the key DEFAULTBASEATTACHMENTLIST keeps.
WString AttachmentKey(const WString& folder, const WString& name)
{
    WString key = folder + u"\\" + name;
    // One spelling makes keys comparable: the folder "items/food" with the name "bowl" and the
    // folder "items\food" with the same name both give "items\food\bowl".
    std::replace(key.begin(), key.end(), u'/', u'\\');
    return key;
}

// The unique item is held already by another object of its name and folder.
bool HoldsUnique(const STDvector<uint32>& inventory, const GameObjectPtr& item)
{
    for (const uint32 id : inventory)
        if (const GameObjectPtr other = BuildFind(id))
            if (other->GetId() != item->GetId() && other->GetName() == item->GetName() &&
                other->GetFolder() == item->GetFolder())
                return true;
    return false;
}
// What sits on the owner in one of the item's slots comes off for it.
void FreeSlotsFor(const GameObjectPtr& owner, const GameObjectPtr& item)
{
    if (!item->HasVariable<STDvector<String>>(PARENTSLOTLIST))
        return;
    // A copy, so that nothing UnequipItem changes can disturb the loop.
    const STDvector<String> slots = item->GetVariable<STDvector<String>>(PARENTSLOTLIST);
    for (const String& slot : slots)
    {
        if (slot.empty())
            continue;
        GameObjectPtr occupant;
        AppGameObject::GetItemInSlot(&occupant, owner, slot);
        if (occupant && occupant->GetId() != item->GetId())
            Inventory::UnequipItem(owner->GetId(), occupant->GetId(), 0, false, 0, false);
    }
}
} // namespace

uint32 BuildSystemImpl::CreateBuildObject(const WString& name, const WString& folder, const NiPoint3& position,
                                          float heading, int64 lifeCount)
{
    return CreateBuildObject(name, folder, position, heading, lifeCount, 0);
}

bool BuildSystemImpl::AddDefaultAttachments(GameObjectPtr object)
{
    return AddDefaultAttachments(object, 0);
}

uint32 BuildSystemImpl::CreateBuildObject(const WString& name, const WString& folder, const NiPoint3& position,
                                          float heading, int64 lifeCount, int32 depth)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, folder, 0);
    if (!object)
        return 0;
    // The life count applies to animals and plants alone; for other objects the argument has no
    // effect.
    if ((object->GetBoolVariable(ANIMAL) || object->GetBoolVariable(PLANT)) && object->HasVariable<int64>(LIFECOUNT))
        object->GetVariable<int64>(LIFECOUNT) = lifeCount;
    // Position and heading are set before the link is made, because the linked object is created
    // from these two values.
    BuildMove(object, position);
    BuildTurn(object, heading);

    if (object->HasVariable<String>(LINKOBJECT))
    {
        const WString link = ToWide(object->GetVariable<String>(LINKOBJECT));
        // The last backslash separates folder and name: "items\food\bowl" gives "items\food" and
        // "bowl". Without one the folder is empty, unlike an attachment entry, which then takes
        // its owner's folder.
        const std::size_t split = link.rfind(u'\\');
        const WString linkFolder = split == WString::npos ? WString() : link.substr(0, split);
        const WString linkName = split == WString::npos ? link : link.substr(split + 1);
        // At depth 8 the link is reported and left out, but the object itself is still completed.
        // A chain of links thus ends after nine objects, at depths 0 to 8.
        if (depth >= kMostNesting)
            ReportTooDeep(name);
        else if (const uint32 linked =
                     CreateBuildObject(linkName, linkFolder, object->GetVariable<NiPoint3>(TRANSLATION),
                                       object->GetVariable<NiPoint3>(ROTATION).z, 0, depth + 1))
        {
            // Parent and child are tied in both directions, each side only if it has the variable
            // for it.
            if (const GameObjectPtr child = BuildFind(linked); child && child->HasVariable<uint32>(PARENTID))
                child->GetVariable<uint32>(PARENTID) = object->GetId();
            if (object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
                object->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(linked);
        }
    }
    AddDefaultAttachments(object, depth);
    if (object->GetBound() && object->HasVariable<NiPoint3>(DIMENSION))
        object->UpdateBoundCenter();
    // Collision and graphics get the object last, once it is in place and has its attachments.
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->AddObject(object);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->AddObject(object);
    return object->GetId();
}

bool BuildSystemImpl::AddDefaultAttachments(GameObjectPtr object, int32 depth)
{
    if (!object || !object->HasVariable<STDvector<String>>(DEFAULTATTACHMENTLIST))
        return false;
    if (depth >= kMostNesting)
    {
        ReportTooDeep(object->GetName());
        // The result is still true, since it tells that the object has a list, not that every
        // entry was attached.
        return true;
    }
    const STDvector<String> list = object->GetVariable<STDvector<String>>(DEFAULTATTACHMENTLIST);
    // The record has to exist before the loop, which reads it for each entry.
    if (!object->HasVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST))
        object->AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>());
    const bool carries = object->GetBoolVariable(INVENTORY) && object->HasVariable<STDvector<uint32>>(INVENTORYLIST);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const String& entry : list)
    {
        const WString wide = ToWide(entry);
        const std::size_t split = wide.rfind(u'\\');
        const WString name = split == WString::npos ? wide : wide.substr(split + 1);
        // An entry "hat" or "\hat" is looked for in the owner's folder, while "items\hat" names
        // its own.
        const WString folder = split == WString::npos || split == 0 ? object->GetFolder() : wide.substr(0, split);
        const STDvector<WString>& done = object->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST);
        // This also catches an entry listed twice, because the first one is recorded below under
        // the folder and name the child reports.
        if (std::find(done.begin(), done.end(), AttachmentKey(folder, name)) != done.end())
            continue;
        GameObjectPtr child;
        manager->CreateObject(&child, name, folder, 0);
        if (!child)
        {
            ErrorAt(u"BuildSystem", 252)
                ->DebugFormat(u"Invalid entry (#) in defaultattachmentlist of #", wide, object->GetName());
            continue;
        }
        RandomizeMorphState(child);
        if (carries)
        {
            STDvector<uint32>& inventory = object->GetVariable<STDvector<uint32>>(INVENTORYLIST);
            if (!Inventory::CanAddItemToInventory(object->GetId(), child->GetName(), child->GetFolder(), true) ||
                (child->GetBoolVariable(UNIQUE) && HoldsUnique(inventory, child)))
                continue;
            // The item is carried from here on, even if the test below finds that it cannot be
            // equipped and it stays unattached.
            inventory.push_back(child->GetId());
            if (Inventory::CanEquipItem(object->GetId(), child->GetId()) && ObjectSubordinator::Exists())
            {
                // Has to come before Attach, or the new item would meet the old one in its slot.
                FreeSlotsFor(object, child);
                ObjectSubordinator::Instance()->Attach(object->GetId(), child->GetId());
            }
        }
        else if (ObjectSubordinator::Exists())
        {
            ObjectSubordinator::Instance()->Attach(object->GetId(), child->GetId());
        }
        object->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST)
            .push_back(AttachmentKey(child->GetFolder(), child->GetName()));
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->AddObject(child);
        // The child's own defaults follow one level deeper, so attachments of attachments count
        // towards the limit.
        AddDefaultAttachments(child, depth + 1);
    }
    return true;
}
