// The object data reload: every object of the running location rereads its data in place.
#include <algorithm>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/devtools/TestImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

namespace
{
using IdList = STDvector<uint32>;

// A list as it stood before the reload. The ids are a copy, because refilling the object from its
// data may replace the variable they came from.
struct KeptList
{
    GameObjectPtr object;
    IdList ids;
};

// An animation bound to the object the actor interacts with.
bool IsInInteractionAnimationForReload(GameObject& actor)
{
    if (!actor.HasVariable<AnimCode>(ANIMATION))
        return false;
    const AnimCode code = actor.GetVariable<AnimCode>(ANIMATION);
    // Both conditions must hold: an attached animation with code 700 or above does not count.
    return code < 700 && AnimCodes::GetKind(code) == AnimCodes::kKindAttached;
}

void ReloadObject(const GameObjectPtr& object)
{
    // Read before the refill, which may change ACTIVE. An object that was inactive is not
    // activated afterwards.
    const bool wasActive = object->HasVariable<bool>(ACTIVE) && object->GetVariable<bool>(ACTIVE);
    if (wasActive)
        AppGameObject::Deactivate(object, true);
    // The order matters: the entry is reread first, or the fill would use the old data, and the
    // graphic is set up last from the refilled variables.
    DATA()->ReloadEntry(DataEntryName(ToLowerAZ(object->GetName())), DataFolderName(ToLowerAZ(object->GetFolder())));
    FillObjectFromData(object.Get());
    object->InitGraphic();
    if (wasActive)
        AppGameObject::Activate(object, true);
}
} // namespace

bool TestImpl::Reload(const EventData&)
{
    // 1. What the game built on the data.
    AnimCode animation = AnimCode(0);
    uint32 interactor = 0;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Otherwise the animation stays 0, and the restoring near the end is skipped.
    if (avatar && IsInInteractionAnimationForReload(*avatar))
    {
        animation = avatar->GetVariable<AnimCode>(ANIMATION);
        interactor = avatar->HasVariable<uint32>(INTERACTORID) ? avatar->GetVariable<uint32>(INTERACTORID) : 0;
    }
    // Kept because reloading the objects may change the master camera; it is set again as the last
    // step.
    const uint32 masterCamera = CAMERASYSTEM()->m_uiMasterId;

    // 2. The objects in id order, so that a run replays; the lists are read before any reload.
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The pointers are copied out of the manager's table, so a reload that adds or removes objects
    // cannot disturb the loop.
    STDvector<GameObjectPtr> objects;
    for (const auto& [id, object] : manager->m_Objects)
        if (object)
            objects.push_back(object);
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    STDvector<KeptList> inventories;
    STDvector<KeptList> actors;
    for (const GameObjectPtr& object : objects)
    {
        // An object can have both lists and then appears in both collections.
        if (object->HasVariable<IdList>(INVENTORYLIST))
            inventories.push_back({object, object->GetVariable<IdList>(INVENTORYLIST)});
        if (object->HasVariable<IdList>(USERACTORLIST))
            actors.push_back({object, object->GetVariable<IdList>(USERACTORLIST)});
    }
    for (const GameObjectPtr& object : objects)
        ReloadObject(object);

    // 3. and 4. Items are objects too: they were reloaded before they go back. The lists
    // start empty, so that ids of items gone meanwhile drop out.
    for (const KeptList& kept : inventories)
        if (kept.object->HasVariable<IdList>(INVENTORYLIST))
            kept.object->GetVariable<IdList>(INVENTORYLIST).clear();
    // Starts only after each kept list has been emptied, so no later clearing can wipe an item
    // already put back. Items return in their old order.
    for (const KeptList& kept : inventories)
        for (uint32 itemId : kept.ids)
        {
            GameObjectPtr item;
            if (!manager->GetObject(itemId, &item) || !item)
                continue;
            Inventory::AddItemToInventory(kept.object->GetId(), itemId, true);
            // ACTIVE is read from the reloaded item, and only an active one is equipped again.
            if (item->HasVariable<bool>(ACTIVE) && item->GetVariable<bool>(ACTIVE))
                Inventory::EquipItem(kept.object->GetId(), itemId, 0, true, true, true);
        }
    // Unlike the inventories, these ids go back unchecked and in one piece. An object that lost
    // the variable in the reload is passed over.
    for (const KeptList& kept : actors)
        if (kept.object->HasVariable<IdList>(USERACTORLIST))
            kept.object->GetVariable<IdList>(USERACTORLIST) = kept.ids;

    // 5. to 7.
    if (CExteriorAreaImpl::Exists())
        EXTERIORAREA()->Rebuild();
    // The interactor is set before the animation, which is bound to that object. If the target no
    // longer exists, just its state is left out.
    if (avatar && animation != AnimCode(0) && interactor != 0)
    {
        ActorController::SetInteractorId(avatar, interactor);
        if (avatar->HasVariable<AnimCode>(ANIMATION))
            avatar->GetVariable<AnimCode>(ANIMATION) = animation;
        ActorController::WriteTargetAnimation(avatar, animation);
        GameObjectPtr target;
        if (manager->GetObject(interactor, &target) && target)
            ActorController::SetAIStateTarget(target, 22);
    }
    CAMERASYSTEM()->SetMaster(masterCamera);
    // The count covers the objects gathered above, without the table's empty entries.
    ErrorAt(u"TestImpl", __LINE__)
        ->ConsoleFormat(u"TestImpl::Reload - the data of # objects reread", static_cast<uint32>(objects.size()));
    return false;
}
