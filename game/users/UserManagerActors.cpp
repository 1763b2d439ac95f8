/*
 * Looks up avatars among the live game objects and keeps the links between an owner and its
 * actors: the owner's USERACTORLIST holds the actor ids, and the actor's USERID repeats the user
 * id of the owner. Links are held as ids and resolved at each use, so callers test for an empty
 * pointer. Adding or removing an actor changes both sides, marks the variables as changed and
 * replicates them last; a client is turned away from both. The final part collects what an avatar
 * owns into a numbered list by following inventory, child, limb and layer ids.
 */
#include <algorithm>
#include <set>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

#include "game/online/ClientLocationManager.h"
#include "game/users/UserObjects.h"
#include "game/users/UsersHost.h"

// Id 0 stands for no object. It and a missing manager both give an empty pointer, so callers need
// only test the result.
GameObjectPtr FindUserObject(uint32 id)
{
    GameObjectPtr object;
    if (id && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Decides whether an object may go into a collected list: its folder and name must select a data
// entry. Without a DataImpl there is nothing to check against, and the answer is true.
bool LoadKeepsObject(const GameObjectPtr& object)
{
    // The same question the loads ask of every object they read.
    if (!DataImpl::Exists() ||
        DATA()->SelectEntry(DataFolderName(object->GetFolder()), DataEntryName(object->GetName())))
        return true;
    ConsoleOncePerKey(u"UserManager", __LINE__, u"Save: the data has no entry #; its object is not saved",
                      object->GetFolder() + u"\\" + object->GetName());
    return false;
}

// The result is a vector of its own, so a caller may change the object table while walking it.
STDvector<GameObjectPtr> ObjectsFlagged(HashKey key)
{
    STDvector<GameObjectPtr> objects;
    if (!GameObjectManager::Exists())
        return objects;
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    const GameObjectTable* source = &manager.m_Objects;
    // A key listed in m_IndexKeys has its own table, which spares the walk over all objects. No
    // table for such a key means no object carries it. The flag is still tested below, so an
    // indexed object whose flag is false drops out.
    if (manager.m_IndexKeys.count(key))
    {
        const auto found = manager.m_HashKeyIndex.find(key);
        if (found == manager.m_HashKeyIndex.end())
            return objects;
        source = &found->second;
    }
    for (const auto& [id, object] : *source)
        if (object && object->GetBoolVariable(key))
            objects.push_back(object);
    // Sorting by id makes the order independent of the table. FirstAvatar relies on it to prefer
    // the lowest id when several avatars match.
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    return objects;
}

namespace
{
using IdList = STDvector<uint32>;

// Takes the matching avatar with the lowest id, or returns an empty pointer when none matches.
template <class Match> GameObjectPtr FirstAvatar(Match match)
{
    for (const GameObjectPtr& avatar : ObjectsFlagged(AVATAR))
        if (match(*avatar))
            return avatar;
    return GameObjectPtr();
}

// Gives a pointer into the owner's own variable, so an edit through it changes the owner at once.
// The caller must call SetVariableChanged itself afterwards. Null covers a missing owner, one
// without the ACTOROWNER flag and one without a list.
IdList* ActorListOf(const GameObjectPtr& owner)
{
    if (!owner || !owner->GetBoolVariable(ACTOROWNER) || !owner->HasVariable<IdList>(USERACTORLIST))
        return nullptr;
    return &owner->GetVariable<IdList>(USERACTORLIST);
}

// The caller keeps seen across several calls, so an id found under two keys is appended once, at
// its first place. With 7 already in seen, the list 5, 7, 5 appends only 5.
void AppendIds(const GameObjectPtr& object, HashKey key, IdList& out, std::set<uint32>& seen)
{
    if (!object->HasVariable<IdList>(key))
        return;
    for (const uint32 id : object->GetVariable<IdList>(key))
        if (seen.insert(id).second)
            out.push_back(id);
}
} // namespace

void UserManager::GetCurrentUserAvatar(GameObjectPtr& out)
{
    // Emptied first, because the location service returns without setting it.
    out = GameObjectPtr();
    // The client's avatar is the one its location service made for it; the location
    // service has no local user.
    if (HasNetworkMode(BaseApplication::kClient))
    {
        GameObjectManager::GetInstance()->GetObject(CLIENTLOCATIONMANAGER()->m_uOwnAvatarId, &out);
        return;
    }
    if (HasNetworkMode(BaseApplication::kLocationService))
        return;
    // In the remaining modes the local user is player 0.
    GetAvatarByPlayernumber(out, 0);
}

uint32 UserManager::GetCurrentUserAvatarId()
{
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    return avatar ? avatar->GetId() : 0;
}

// Returns 0 for player 0 and also when the avatar or its number is missing; only the console
// message tells these cases apart.
int32 UserManager::GetCurrentUserPlayernumber()
{
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    if (!avatar)
    {
        ErrorAt(u"UserManager", __LINE__)->Console(u"UserManager::GetCurrentUserPlayernumber - No CurrentUserObject.");
        return 0;
    }
    if (!avatar->HasVariable<int32>(PLAYERNUMBER))
    {
        ErrorAt(u"UserManager", __LINE__)
            ->Console(u"UserManager::GetCurrentUserPlayernumber - UserObject has no playernumber.");
        return 0;
    }
    return avatar->GetVariable<int32>(PLAYERNUMBER);
}

// Having an avatar is not enough: it must carry a USERID equal to m_uCurrentUserId.
bool UserManager::IsCurrentUserAvatar()
{
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    return avatar && avatar->HasVariable<uint32>(USERID) && avatar->GetVariable<uint32>(USERID) == m_uCurrentUserId;
}

// Numbers outside 0 to kKeptAvatars - 1 have no slot and are searched for each time. Code that
// writes PLAYERNUMBER directly must call AvatarSet::Changed afterwards, as CreateRivalAvatars
// does, or an older answer stays in use.
void UserManager::GetAvatarByPlayernumber(GameObjectPtr& out, int32 playerNumber)
{
    // Asked for every player at every airport update and passenger step: the answer is kept
    // while the avatar set stands.
    KeptAvatar* kept = playerNumber >= 0 && playerNumber < kKeptAvatars ? &m_KeptAvatars[playerNumber] : nullptr;
    // The flag, not the pointer, says whether the slot is filled. A player without an avatar is
    // therefore kept as an answer too and is not searched for again until the version moves.
    if (kept && kept->kept && kept->version == AvatarSet::Version())
    {
        out = GameObjectPtr(kept->avatar);
        return;
    }
    // An avatar without a player number counts as player 0, the only one of a bare game.
    out = FirstAvatar([&](GameObject& avatar) {
        return avatar.HasVariable<int32>(PLAYERNUMBER) ? avatar.GetVariable<int32>(PLAYERNUMBER) == playerNumber
                                                        : playerNumber == 0;
    });
    // Dated after the answer, by the state it was found in.
    if (kept)
        *kept = {true, AvatarSet::Version(), out.Get()};
}

// A userId of 0 is compared like any other, so a caller that takes 0 for no user must test it
// first, as GetActorOwnerAvatarId does.
void UserManager::GetAvatarByUserId(GameObjectPtr& out, uint32 userId)
{
    out = FirstAvatar([&](GameObject& avatar) {
        return avatar.HasVariable<uint32>(USERID) && avatar.GetVariable<uint32>(USERID) == userId;
    });
}

void UserManager::GetAvatarByName(GameObjectPtr& out, const WString& name)
{
    out = FirstAvatar([&](GameObject& avatar) { return avatar.GetName() == name; });
}

// Falls back to player 0 when the stored number is out of range. With two players, 1 stays 1,
// while 2 and -1 both give 0.
int32 UserManager::GetDisplayedPlayer() const
{
    return m_iDisplayedPlayer >= 0 && m_iDisplayedPlayer < m_iPlayerCount ? m_iDisplayedPlayer : 0;
}

// The owner's list decides, not the actor's USERID, and the actor itself need not exist any more.
bool UserManager::IsUserActor(uint32 ownerId, uint32 actorId)
{
    const IdList* actors = ActorListOf(FindUserObject(ownerId));
    return actors && std::find(actors->begin(), actors->end(), actorId) != actors->end();
}

// Returns true only when the object was newly linked. False covers a refusal as well as an object
// that was linked already, even though the latter may have had its ANIMALLIST value changed.
bool UserManager::AddUserObject(uint32 ownerId, uint32 objectId, bool animalList)
{
    if (HasNetworkMode(BaseApplication::kClient))
        return false;
    const GameObjectPtr owner = FindUserObject(ownerId);
    IdList* actors = ActorListOf(owner);
    const GameObjectPtr object = FindUserObject(objectId);
    if (!actors || !object || !object->GetBoolVariable(ACTOR))
        return false;
    const bool already = IsUserActor(ownerId, objectId);
    // Written before the duplicate test, so a second call can change the value for an actor that
    // is already linked. Only that case is refreshed here; a newly linked animal is refreshed near
    // the end.
    if (object->HasVariable<bool>(ANIMALLIST))
    {
        object->GetVariable<bool>(ANIMALLIST) = animalList;
        if (already)
            UsersHost::Get()->UpdateObjectListEntries(objectId);
    }
    if (already)
        return false;
    const bool animal = object->GetBoolVariable(ANIMAL);
    // Tested before the id is appended: with a limit of 5 and 5 animals in the list, the sixth is
    // refused.
    if (animal && IsAnimalLimitReached(ownerId))
    {
        ErrorAt(u"UserManager", __LINE__)->Console(u"User has too much animals!");
        UsersHost::Get()->NoticeMaxAnimalsReached(objectId);
        return false;
    }
    // This edits the owner's variable in place. The mark on the next line is what
    // ReplicateUserLinks later looks for.
    actors->push_back(objectId);
    owner->SetVariableChanged<IdList>(USERACTORLIST);
    if (object->HasVariable<uint32>(USERID) && owner->HasVariable<uint32>(USERID))
    {
        object->GetVariable<uint32>(USERID) = owner->GetVariable<uint32>(USERID);
        object->SetVariableChanged<uint32>(USERID);
    }
    // Unless the object is flagged INVENTORY, its subordinates that can still be found enter the
    // inventory of the owner, not of the object.
    if (!object->GetBoolVariable(INVENTORY))
    {
        std::set<uint32> subordinates;
        ObjectSubordinator::GetInstance()->GetChildIds(object, subordinates);
        for (const uint32 id : subordinates)
            if (const GameObjectPtr item = FindUserObject(id))
                Inventory::AddItemToInventory(owner->GetId(), item->GetId(), true);
    }
    if (animal)
        UsersHost::Get()->UpdateObjectListEntries(objectId);
    UsersHost::Get()->SendItemsInInventory(objectId);
    // Replication comes last, when both sides of the link are written, because it clears the
    // change marks.
    ReplicateUserLinks(owner);
    ReplicateUserLinks(object);
    return true;
}

// Undoes AddUserObject: the id leaves the owner's list, the user id goes back to 0 and the items
// equipped on the object leave the owner's inventory. An object that is not in the list is left
// untouched.
void UserManager::RemoveUserObject(uint32 ownerId, uint32 objectId)
{
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    const GameObjectPtr object = FindUserObject(objectId);
    const GameObjectPtr owner = FindUserObject(ownerId);
    IdList* actors = ActorListOf(owner);
    if (!object || !object->GetBoolVariable(ACTOR) || !actors)
        return;
    const auto found = std::find(actors->begin(), actors->end(), objectId);
    if (found == actors->end())
        return;
    actors->erase(found);
    owner->SetVariableChanged<IdList>(USERACTORLIST);
    if (object->HasVariable<uint32>(USERID))
    {
        object->GetVariable<uint32>(USERID) = 0;
        object->SetVariableChanged<uint32>(USERID);
    }
    // The equipped items are gathered into a list of their own first, so removing them does not
    // disturb the walk.
    IdList equipped;
    Inventory::GetEquippedItems(ownerId, equipped, objectId);
    for (const uint32 item : equipped)
        Inventory::RemoveItemFromInventory(ownerId, item);
    if (object->GetBoolVariable(ANIMAL))
        UsersHost::Get()->UpdateObjectListEntries(objectId);
    UsersHost::Get()->SendItemsInInventory(objectId);
    ReplicateUserLinks(owner);
    ReplicateUserLinks(object);
}

// A maximum of 0 means that there is no limit.
bool UserManager::IsAnimalLimitReached(uint32 ownerId)
{
    // CountUserActors answers -1 for an owner without animals, which never reaches a limit.
    return m_uMaxNumAnimal > 0 && CountUserActors(ownerId, WString(), WString(), ANIMAL) >= m_uMaxNumAnimal;
}

// An empty name, an empty folder and a default key each match everything. Without any filter the
// result is the plain list size, including ids whose object is gone. With a filter only objects
// still found are counted, and no match gives -1 instead of 0. For three ids with one object gone,
// no filter gives 3, and a key set on the other two gives 2.
int32 UserManager::CountUserActors(uint32 ownerId, const WString& name, const WString& folder, HashKey key)
{
    const IdList* actors = ActorListOf(FindUserObject(ownerId));
    if (!actors)
        return -1;
    if (name.empty() && folder.empty() && key == HashKey())
        return static_cast<int32>(actors->size());
    int32 count = 0;
    for (const uint32 id : *actors)
    {
        const GameObjectPtr actor = FindUserObject(id);
        if (actor && (name.empty() || actor->GetName() == name) && (folder.empty() || actor->GetFolder() == folder) &&
            (key == HashKey() || actor->GetBoolVariable(key)))
            ++count;
    }
    return count == 0 ? -1 : count;
}

// The first linked object wins when it can be found. Otherwise, unless noFallback is set, the
// avatar's single active actor is taken.
void UserManager::GetCurrentUserActor(GameObjectPtr& out, bool noFallback)
{
    out = GameObjectPtr();
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    if (avatar->HasVariable<IdList>(LINKEDOBJECTS) && !avatar->GetVariable<IdList>(LINKEDOBJECTS).empty())
        if (const GameObjectPtr linked = FindUserObject(avatar->GetVariable<IdList>(LINKEDOBJECTS).front()))
        {
            out = linked;
            return;
        }
    if (noFallback || !avatar->HasVariable<IdList>(USERACTORLIST))
        return;
    GameObjectPtr candidate;
    for (const uint32 id : avatar->GetVariable<IdList>(USERACTORLIST))
    {
        const GameObjectPtr actor = FindUserObject(id);
        if (!actor || !actor->GetBoolVariable(ACTOR) || !actor->GetBoolVariable(ACTIVE))
            continue;
        // Two active actors leave the choice open.
        if (candidate)
            return;
        // Held back until the whole list is walked, since a second active actor leaves out empty.
        candidate = actor;
    }
    out = candidate;
}

// Finds a candidate avatar by user id, then by player number, and accepts it only if its actor
// list holds the actor. A number left on the actor is therefore not enough to name an owner.
uint32 UserManager::GetActorOwnerAvatarId(uint32 actorId)
{
    const GameObjectPtr actor = FindUserObject(actorId);
    if (!actor)
        return 0;
    GameObjectPtr avatar;
    if (actor->HasVariable<uint32>(USERID) && actor->GetVariable<uint32>(USERID) != 0)
        GetAvatarByUserId(avatar, actor->GetVariable<uint32>(USERID));
    if (!avatar && actor->HasVariable<int32>(PLAYERNUMBER))
        GetAvatarByPlayernumber(avatar, actor->GetVariable<int32>(PLAYERNUMBER));
    return avatar && IsUserActor(avatar->GetId(), actorId) ? avatar->GetId() : 0;
}

// A client only clears its change marks, while the location service clears them and sends one
// update for the object. In other modes the marks stay as they are.
void UserManager::ReplicateUserLinks(const GameObjectPtr& object)
{
    if (!object || !GetBaseApplication())
        return;
    const bool client = HasNetworkMode(BaseApplication::kClient);
    const bool service = HasNetworkMode(BaseApplication::kLocationService);
    if (!client && !service)
        return;
    // In both tests below the call stands to the left of the ||, so each mark is cleared even when
    // changed is already true. The other way round, the second call would be skipped and its mark
    // would cause another update later.
    bool changed = false;
    if (object->HasVariable<uint32>(USERID))
        changed = object->TestAndClearVariableChanged<uint32>(USERID) || changed;
    if (object->HasVariable<IdList>(USERACTORLIST))
        changed = object->TestAndClearVariableChanged<IdList>(USERACTORLIST) || changed;
    // The location service's update message comes with its connection.
    if (service && changed)
        UsersHost::Get()->SendUserObjectUpdate(object->GetId());
}

// The numbers map serves both as the result and as the record of visited objects. The counter
// belongs to the caller and runs on: starting at 1, avatar 40 is given 1 and the next object 2.
void UserManager::CollectUserObjects(const GameObjectPtr& avatar, UserIdMap& numbers, uint32& counter,
                                     STDvector<uint32>& list)
{
    if (!avatar || numbers.count(avatar->GetId()) || !LoadKeepsObject(avatar))
        return;
    list.push_back(avatar->GetId());
    numbers[avatar->GetId()] = counter++;
    IdList next;
    std::set<uint32> seen;
    AppendIds(avatar, USERACTORLIST, next, seen);
    // The inventory comes through Inventory instead of AppendIds but shares seen, so an actor that
    // is also listed there is queued once.
    if (avatar->HasVariable<IdList>(INVENTORYLIST))
        for (const uint32 id : Inventory::GetInventoryList(avatar->GetId()))
            if (seen.insert(id).second)
                next.push_back(id);
    FollowUserIds(next, numbers, counter, list);
}

void UserManager::FollowUserIds(STDvector<uint32> next, UserIdMap& numbers, uint32& counter, STDvector<uint32>& list)
{
    // Round by round: what the new objects hold forms the next round; each object is
    // expanded once, so cyclic links end.
    while (!next.empty())
    {
        IdList round;
        std::set<uint32> inRound;
        for (const uint32 id : next)
        {
            // A skipped object is not expanded either, so whatever can be reached only through it
            // stays out of the list.
            const GameObjectPtr object = FindUserObject(id);
            if (!object || numbers.count(id) || !LoadKeepsObject(object))
                continue;
            list.push_back(id);
            numbers[id] = counter++;
            // inRound removes repeats within one round only; repeats from earlier rounds are
            // caught by numbers. If 10 holds 11 and 11 holds 10, the rounds are 10, then 11, then
            // 10 again, which adds nothing and ends the loop.
            for (const HashKey key : {INVENTORYLIST, CHILDIDLIST, LIMBIDLIST, LAYERIDLIST})
                AppendIds(object, key, round, inRound);
        }
        next.swap(round);
    }
}
