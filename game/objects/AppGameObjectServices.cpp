/*
 * Replicates parent and child links between network peers, moves objects between locations and
 * answers questions about holders, mounts, items and opening hours. Initialize hooks OnLinkChanged
 * to the subordinator's attach and detach events, and from then on an event sends the link
 * variables marked as changed and clears their marks. MoveToLocation calls ReleaseInteractor while
 * the object still carries its old state, location and INDOOR flag, because these decide which
 * place counter goes down. The other methods work directly on the variables of the objects passed
 * in, with ObjectsHost and GameObjectManager resolving ids, animations and users.
 */
#include <cmath>
#include <set>

#include "base/ai/AnimCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/ObjectsHost.h"

namespace
{
ObjectsHost& ServicesHost()
{
    return *ObjectsHost::Get();
}

// Id 0 is never looked up and gives an empty pointer, so callers can pass an unset PARENTID or a
// missing WAYID as 0 and test just the result.
GameObjectPtr ServicesGetObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The link variables in the order they are listed in an update, with their net types.
struct ServicesLinkVariable
{
    HashKey key;
    int32 netType;
};
// A key added here must also fit ServicesChangedFlag, which looks for each key other than PARENTID
// and TRANSLATION among the id lists.
constexpr ServicesLinkVariable kServicesLinkVariables[] = {
    {PARENTID, 6}, {TRANSLATION, 12}, {LAYERIDLIST, 22}, {CHILDIDLIST, 22}, {LIMBIDLIST, 22},
};

// The changed flag of a link variable the object has; null when it lacks it.
bool* ServicesChangedFlag(GameObject& object, HashKey key)
{
    // The tables differ in type, hence the generic parameter. The pointer leads into the object's
    // own table, so writing through it resets the real mark.
    auto flagOf = [&](auto& table) -> bool*
    {
        const auto found = table.find(key);
        return found != table.end() ? &found->second.m_bChanged : nullptr;
    };
    if (key == PARENTID)
        return flagOf(object.GetTable<VAR_ULONG>());
    if (key == TRANSLATION)
        return flagOf(object.GetTable<VAR_POINT3>());
    return flagOf(object.GetTable<VAR_ULONG_VECTOR>());
}

// One place fewer on the object; the count never goes below 0.
void ServicesReleasePlace(const GameObjectPtr& object)
{
    if (!object)
        return;
    // A count of 3 becomes 2 and a count of 0 stays 0; an object without INTERACTORCOUNT does not
    // count places and is left alone.
    if (int32* count = FindVariable<int32>(*object, INTERACTORCOUNT))
        *count = *count > 0 ? *count - 1 : 0;
}

// PLAY objects run their clock while open and stand still while closed.
void ServicesApplyPlayback(GameObject& object, bool open)
{
    if (!object.GetBoolVariable(PLAY))
        return;
    if (float* timeScale = FindVariable<float>(object, TIMESCALE))
        *timeScale = open ? 1.0f : 0.0f;
}

// The holder of an object: the existing object its PARENTID names, else its OWNERID.
GameObjectPtr ServicesHolderOf(GameObject& object)
{
    // The order gives the parent precedence. An id of 0, or one whose object no longer exists,
    // does not end the search but passes it on to OWNERID.
    for (const HashKey key : {PARENTID, OWNERID})
        if (const uint32* id = FindVariable<uint32>(object, key))
            if (GameObjectPtr holder = ServicesGetObject(*id))
                return holder;
    return GameObjectPtr();
}

// Copies one animation variable from source to target, declaring it on the target first.
template <class T>
void ServicesCopyAnimationVariable(GameObject& source, GameObject& target, HashKey key, const String& name)
{
    const T* value = FindVariable<T>(source, key);
    if (!value)
        return;
    // An existing value is overwritten in place and only a missing one is declared. The key finds
    // the variable and the name declares it, so both have to denote the same one.
    if (T* existing = FindVariable<T>(target, key))
        *existing = *value;
    else
        target.AddVariable<T>(name.c_str(), *value);
}
} // namespace

// --- set-up ------------------------------------------------------------------------------

void AppGameObject::Initialize()
{
    using LinkCallback = FunctionCallback2Param<bool, uint32, uint32>;
    // The same callback serves attaching and detaching, since the changed marks on the objects,
    // not the kind of event, decide what is sent.
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    // A second run would append the link callbacks again and replicate every link twice.
    // The subordinator's own list tells, so systems made anew are set up anew.
    if (subordinator->HasAttachObserver(LinkCallback(&AppGameObject::OnLinkChanged)))
    {
        ErrorAt(u"AppGameObject", 114)->Debug(u"AppGameObject::Initialize has run already; nothing changed");
        return;
    }
    subordinator->AddAttachObserver(NewCallback<LinkCallback>(&AppGameObject::OnLinkChanged));
    subordinator->AddDetachObserver(NewCallback<LinkCallback>(&AppGameObject::OnLinkChanged));
}

// --- link replication --------------------------------------------------------------------

bool AppGameObject::OnLinkChanged(uint32 parentId, uint32 childId)
{
    // Both calls are made before their results are joined, so a parent that no longer exists does
    // not keep the child's links from being sent.
    const bool parent = ReplicateLinks(parentId);
    const bool child = ReplicateLinks(childId);
    return parent && child;
}

// Returns false only when the object does not exist; having nothing to send counts as success.
bool AppGameObject::ReplicateLinks(uint32 id)
{
    GameObjectPtr object = ServicesGetObject(id);
    if (!object)
        return false;
    // The client role is asked first and excludes the other, so a process with both modes sends to
    // the location service only.
    const bool client = HasNetworkMode(BaseApplication::kClient);
    const bool service = !client && HasNetworkMode(BaseApplication::kLocationService);
    STDvector<ObjectsHost::NetVariable> changed;
    for (const ServicesLinkVariable& link : kServicesLinkVariables)
    {
        bool* flag = ServicesChangedFlag(*object, link.key);
        if (!flag || !*flag)
            continue;
        // The mark is cleared as soon as the variable is listed, which keeps a second event on the
        // same object from sending it again. It is cleared in a process with neither role too,
        // where nothing is sent.
        changed.push_back({link.netType, link.key});
        *flag = false;
    }
    if (!changed.empty())
    {
        if (client)
            ServicesHost().SendToLocationService(id, changed);
        else if (service)
            ServicesHost().SendToClients(id, changed);
    }
    return true;
}

// --- locations ---------------------------------------------------------------------------

void AppGameObject::MoveToLocation(GameObjectPtr object, const String& state, const WString& location)
{
    if (!object)
        return;
    const WString oldLocation = object->GetVariable<WString>(APPLOCATION);
    const String oldState = object->GetVariable<String>(APPSTATE);
    // Moving to the place the object is already in must change nothing, or the last location would
    // be overwritten with the current one.
    if (location == oldLocation && state == oldState)
        return;
    // A change of state alone within the same location skips this block: the object keeps its
    // place and INDOOR flag, and the last state and location are not recorded.
    if (location != oldLocation)
    {
        object->GetVariable<String>(APPLASTSTATE) = oldState;
        object->GetVariable<WString>(APPLASTLOCATION) = oldLocation;
        if (bool* change = FindVariable<bool>(*object, APPLOCATIONCHANGE))
            *change = true;
        // This has to come before the writes below, as IsInCurrentLocation compares the old
        // APPSTATE and APPLOCATION, and ReleaseInteractor reads INDOOR to choose the counter.
        if (IsInCurrentLocation(object))
            ReleaseInteractor(object);
        if (bool* indoor = FindVariable<bool>(*object, INDOOR))
            *indoor = false;
    }
    object->GetVariable<String>(APPSTATE) = state;
    object->GetVariable<WString>(APPLOCATION) = location;
}

void AppGameObject::MoveToCurrentLocation(GameObjectPtr object)
{
    const String state = ServicesHost().GetCurrentStateName();
    MoveToLocation(object, state, ServicesHost().GetLocationName());
}

bool AppGameObject::IsInLocation(GameObjectPtr object, const WString& location, const String& state)
{
    return object && object->GetVariable<String>(APPSTATE) == state &&
           object->GetVariable<WString>(APPLOCATION) == location;
}

// Looser than IsInLocation: an object whose APPLOCATION is empty counts as present as soon as its
// state matches the current one.
bool AppGameObject::IsInCurrentLocation(GameObjectPtr object)
{
    if (!object || object->GetVariable<String>(APPSTATE) != ServicesHost().GetCurrentStateName())
        return false;
    const WString& location = object->GetVariable<WString>(APPLOCATION);
    return location.empty() || ServicesHost().GetLocationName() == location;
}

// --- places on objects -------------------------------------------------------------------

void AppGameObject::ReleaseInteractor(GameObjectPtr actor)
{
    if (!actor)
        return;
    GameObjectPtr interactor = ServicesHost().GetInteractor(actor);
    if (!interactor)
        return;
    // An actor that is not indoors takes up a place only while mounted, so with another animation
    // the interactor's count stays untouched.
    if (!actor->GetBoolVariable(INDOOR))
    {
        if (ServicesHost().IsMountedAnimation(actor))
            ServicesReleasePlace(interactor);
        return;
    }
    // Indoors the counter depends on the interactor: a building counts for itself, a door passes
    // the release on to the building linked to it, and other objects give back a place both on
    // themselves and on their parent.
    if (interactor->GetBoolVariable(BUILDING))
        ServicesReleasePlace(interactor);
    else if (interactor->GetBoolVariable(DOOR))
        ServicesReleasePlace(
            ServicesGetObject(ObjectLinkManager::GetInstance()->FindLinkedObject(interactor, BUILDING, 0)));
    else
    {
        ServicesReleasePlace(interactor);
        // A parent id of 0 resolves to no object, which ServicesReleasePlace ignores.
        if (const uint32* parent = FindVariable<uint32>(*interactor, PARENTID))
            ServicesReleasePlace(ServicesGetObject(*parent));
    }
}

// --- queries -----------------------------------------------------------------------------

void AppGameObject::SetDisplayName(GameObjectPtr object, bool appendNumber)
{
    if (!object)
        return;
    LanguageImpl* language = LANGUAGE();
    // Selects the folder on the shared language object, so later lookups through it use this
    // folder until another one is set.
    language->SetFolder(object->GetFolder());
    const WString& name = object->GetName();
    WString text;
    // A name without a text is shown in brackets, so a missing entry for horse appears as [horse]
    // and is easy to spot on screen.
    if (language->FindEntry(name).textual.empty())
        text = u"[" + name + u"]";
    else
        text = language->GetEntry(name).textual;
    if (appendNumber)
        text += u" " + object->NextObjectNumber();
    object->GetVariable<WString>(OBJECTNAME) = text;
}

// The result is -1 when either object is missing, so callers must test for a negative value before
// comparing it with a range.
float AppGameObject::GetDistance2D(GameObjectPtr a, GameObjectPtr b)
{
    if (!a || !b)
        return -1.0f;
    return GetDistance2D(a, b->GetVariable<NiPoint3>(TRANSLATION));
}

float AppGameObject::GetDistance2D(GameObjectPtr object, const NiPoint3& point)
{
    if (!object)
        return -1.0f;
    // Height is ignored: points at (0, 0, 10) and (3, 4, 50) are 5 apart.
    const NiPoint3& from = object->GetVariable<NiPoint3>(TRANSLATION);
    const float dx = from.x - point.x;
    const float dy = from.y - point.y;
    return std::sqrt(dx * dx + dy * dy);
}

// True when the target lies in the half plane ahead of the object, up to 90 degrees to either
// side, measured without height.
bool AppGameObject::IsFacing(GameObjectPtr object, GameObjectPtr target)
{
    if (!object || !target)
        return false;
    const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
    const NiPoint3& from = object->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3& to = target->GetVariable<NiPoint3>(TRANSLATION);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // When both stand on the same spot the direction stays zero, which avoids a division by zero;
    // the sum below is then 0 and the answer is true.
    float nx = 0.0f;
    float ny = 0.0f;
    if (length > 1e-6f)
    {
        nx = dx / length;
        ny = dy / length;
    }
    // The object looks along (cos, -sin) of its heading. With heading 0 that is (1, 0): a target
    // at +x gives 1 and is faced, one at -x gives -1 and is not.
    return std::cos(heading) * nx + -std::sin(heading) * ny >= 0.0f;
}

// Picks whom the actor's way depends on, in this order: the actor it rides, the current user's
// actor while the guide's way is of type 2, and otherwise the actor itself.
void AppGameObject::GetWayGuide(GameObjectPtr* out, GameObjectPtr actor)
{
    if (!out)
        return;
    *out = nullptr;
    if (!actor)
        return;
    ObjectsHost& host = ServicesHost();
    if (host.IsMountedAnimation(actor))
    {
        // A mount that is not an ACTOR does not lead, and the search goes on with the way guide.
        GameObjectPtr ridden = host.GetInteractor(actor);
        if (ridden && ridden->GetBoolVariable(ACTOR))
        {
            *out = ridden;
            return;
        }
    }
    GameObjectPtr guide;
    if (GameObjectManager::GetInstance()->GetObjectByHashKey(WAYGUIDE, &guide) && guide)
    {
        const uint32* wayId = FindVariable<uint32>(*guide, WAYID);
        // A guide without WAYID yields id 0 and so no way, which the checks below treat like a way
        // of another type.
        GameObjectPtr way = ServicesGetObject(wayId ? *wayId : 0);
        const int32* wayType = way ? FindVariable<int32, VAR_INT>(*way, WAYTYPE) : nullptr;
        if (way && way->GetBoolVariable(WAY) && wayType && *wayType == 2)
            if (GameObjectPtr user = host.GetCurrentUserActor(true))
            {
                *out = user;
                return;
            }
    }
    *out = actor;
}

bool AppGameObject::IsAIStateTarget18(const GameObjectPtr& object)
{
    if (!object || !object->HasVariable<int32>(AISTATE))
        return false;
    // The target alone is not enough: the object must carry AISTATE as well, whatever its value.
    const int32* target = FindVariable<int32>(*object, AISTATETARGET);
    return target && *target == 18;
}

void AppGameObject::GetItemInSlot(GameObjectPtr* out, GameObjectPtr owner, const String& slot)
{
    if (!out)
        return;
    *out = nullptr;
    if (!owner)
        return;
    STDvector<GameObjectPtr> items;
    ServicesHost().GetEquippedItems(owner, items);
    for (const GameObjectPtr& item : items)
    {
        if (!item)
            continue;
        const auto* slots = FindVariable<STDvector<String>>(*item, PARENTSLOTLIST);
        // Only the first slot of the list counts; an item that names the slot further down is not
        // found.
        if (slots && !slots->empty() && slots->front() == slot)
        {
            *out = item;
            return;
        }
    }
}

void AppGameObject::GetActorItem(GameObjectPtr* out, GameObjectPtr owner, const String& slot,
                                 bool searchInventory)
{
    if (!out)
        return;
    *out = nullptr;
    if (!owner)
        return;
    STDvector<GameObjectPtr> items;
    ServicesHost().GetEquippedItems(owner, items);
    for (const GameObjectPtr& item : items)
    {
        if (!item || !item->GetBoolVariable(ACTIVE))
            continue;
        const auto* slots = FindVariable<STDvector<String>>(*item, PARENTSLOTLIST);
        // An active equipped item with ACTORANIM is taken whatever its slot, so the order of the
        // equipped items decides when several qualify.
        if (item->HasVariable<uint32>(ACTORANIM) || (slots && !slots->empty() && slots->front() == slot))
        {
            *out = item;
            return;
        }
    }
    if (!searchInventory)
        return;
    // The inventory is searched only after the equipped items yielded nothing, and the slot plays
    // no part here: the item needs ACTORANIM and ACTIVE.
    for (const uint32 id : ServicesHost().GetInventoryList(owner))
    {
        GameObjectPtr item = ServicesGetObject(id);
        if (item && item->HasVariable<uint32>(ACTORANIM) && item->GetBoolVariable(ACTIVE))
        {
            *out = item;
            return;
        }
    }
}

void AppGameObject::GetMountedAvatar(GameObjectPtr* out, GameObjectPtr mount)
{
    if (!out)
        return;
    *out = nullptr;
    if (!mount)
        return;
    ObjectsHost& host = ServicesHost();
    // Only the current user's avatar is considered, so a mount ridden by somebody else gives an
    // empty result.
    GameObjectPtr avatar = host.GetCurrentUser().avatar;
    if (!avatar || !host.IsMountedAnimation(avatar))
        return;
    GameObjectPtr interactor = host.GetInteractor(avatar);
    if (interactor && interactor->GetId() == mount->GetId())
        *out = avatar;
}

void AppGameObject::CopyMoveOffsets(GameObjectPtr source, GameObjectPtr target)
{
    if (!source || !target)
        return;
    for (int32 index = 0; index < AnimCodes::kCount; ++index)
    {
        const auto code = static_cast<AnimCode>(index);
        const String name = AnimCodes::GetName(code);
        // Codes without a name have no variable name to build and are skipped.
        if (name.empty())
            continue;
        ServicesCopyAnimationVariable<NiPoint3>(*source, *target,
                                                AnimCodes::GetKey(AnimCodes::kKeyMove, code), "move" + name);
    }
}

void AppGameObject::CopyTransitionTimes(GameObjectPtr source, GameObjectPtr target)
{
    constexpr int32 kStand = 110;
    if (!source || !target)
        return;
    for (int32 index = 0; index < AnimCodes::kCount; ++index)
    {
        const auto code = static_cast<AnimCode>(index);
        const String name = AnimCodes::GetName(code);
        // The stand code is left out because these are times between standing and another
        // animation. A code named walk yields timestand2walk and timewalk2stand.
        if (index == kStand || name.empty())
            continue;
        ServicesCopyAnimationVariable<float>(
            *source, *target, AnimCodes::GetKey(AnimCodes::kKeyTimeFromStand, code), "timestand2" + name);
        ServicesCopyAnimationVariable<float>(
            *source, *target, AnimCodes::GetKey(AnimCodes::kKeyTimeToStand, code), "time" + name + "2stand");
    }
}

void AppGameObject::SetOpen(GameObjectPtr object, bool open)
{
    if (!object)
        return;
    // OPEN marks what can be opened; without it neither the object nor its children are touched.
    bool* openFlag = FindVariable<bool>(*object, OPEN);
    if (!openFlag)
        return;
    *openFlag = open;
    ObjectsHost& host = ServicesHost();
    if (open)
        host.StartObjectPlayback(object->GetId());
    else
        host.StopObjectPlayback(object->GetId());
    // The marker text is set only while closed and emptied again on opening.
    if (WString* marker = FindVariable<WString>(*object, INDICATIONOBJECTVISUALISATION))
        *marker = open ? WString() : WString(u"closed");
    if (object->GetBoolVariable(COOLINGUNIT) || object->GetBoolVariable(HEATRADIATOR))
        ObjectsHost::Get()->UpdateClimateInfluence(object, false);
    ServicesApplyPlayback(*object, open);
    // Children follow the object's state in their playback, whether or not they have an OPEN
    // variable of their own.
    std::set<uint32> children;
    ObjectSubordinator::GetInstance()->GetChildIds(object, children);
    for (const uint32 id : children)
    {
        GameObjectPtr child = ServicesGetObject(id);
        if (!child)
            continue;
        ServicesApplyPlayback(*child, open);
        const String* kind = FindVariable<String>(*child, KIND);
        bool* invisible = FindVariable<bool>(*child, INVISIBLE);
        // Water shows only while the object is open, for instance a child of kind water under a
        // tap that is turned on.
        if (kind && *kind == "water" && invisible)
            *invisible = !open;
    }
}

// Follows the holders upwards: for a cup on table 5 in house 3 the result is 3. An object without
// a holder gives 0, not its own id.
uint32 AppGameObject::GetRootHolderId(GameObjectPtr object)
{
    if (!object)
        return 0;
    // Damaged data may link holders in a ring; the walk ends where an id comes round again.
    std::set<uint32> met{object->GetId()};
    uint32 root = 0;
    for (GameObjectPtr holder = ServicesHolderOf(*object); holder; holder = ServicesHolderOf(*holder))
    {
        // With 1 held by 2 and 2 held by 1, the walk from 1 sets the root to 2, meets 1 again and
        // stops, so the result is 2.
        if (!met.insert(holder->GetId()).second)
        {
            ErrorAt(u"AppGameObject", 477)
                ->DebugFormat(u"holders of game object # form a cycle at #", object->GetId(),
                              holder->GetId());
            break;
        }
        root = holder->GetId();
    }
    return root;
}

bool AppGameObject::IsOpen(GameObjectPtr object)
{
    if (!object)
        return true;
    const uint32 hour = CALENDARLOGIC()->m_Date.m_uHour;
    const uint32* begin = FindVariable<uint32>(*object, OPENINGBEGINHOUR);
    const uint32* end = FindVariable<uint32>(*object, OPENINGENDHOUR);
    // The begin hour is included and the end hour is not: with 9 and 18 the object is open from
    // 9:00 until 17:59. A missing bound does not restrict, and a missing object counts as open.
    if (begin && hour < *begin)
        return false;
    return !(end && hour >= *end);
}
