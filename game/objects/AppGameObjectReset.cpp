/*
 * Clears what an object gathered while it was running: its path, targets, cells, scan results,
 * links and need lists. ResetTransientState deactivates the object and then applies one group of
 * resets after another, as its type flags ask; the groups add up, so an animal that is an actor
 * gets both. The helpers write through FindVariable or the variable tables and pass over a key the
 * object lacks, so a group may name more keys than a given object has. A pending AI state change
 * is completed first, not dropped.
 */
#include <utility>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr uint16 kResetNoWaypoint = 65535;
constexpr AnimCode kResetStand = static_cast<AnimCode>(110);
constexpr uint32 kResetWalk = 114;

// V selects the kind of variable to look for. Calls that name VAR_INT do so to override the kind
// VariableTypeOf gives for int32; with the wrong kind the variable is not found and silently keeps
// its value.
template <class T, VariableType V = VariableTypeOf<T>()>
void ResetValue(GameObject& object, HashKey key, const T& value)
{
    if (T* variable = FindVariable<T, V>(object, key))
        *variable = value;
}

void ResetPosition(GameObject& object, HashKey key)
{
    // Just the cell is invalidated; the other members of the position keep their values.
    if (cPosition* position = FindVariable<cPosition>(object, key))
        position->cell = -1;
}

// Empties the list of key whatever its element type, and gives its storage back, so that
// a capacity reserved at registration is gone too.
template <std::size_t... I> void ResetEmptyAnyList(GameObject& object, HashKey key, std::index_sequence<I...>)
{
    auto empty = [&](auto& table)
    {
        const auto found = table.find(key);
        // Swapping with an empty temporary hands the old storage to it, to be freed at the end of
        // the statement; clear() would keep the capacity.
        if (found != table.end())
            std::remove_reference_t<decltype(found->second.m_Value)>().swap(found->second.m_Value);
    };
    (empty(object.GetTable<static_cast<VariableType>(VAR_LONG_VECTOR + I)>()), ...);
}

void ResetList(GameObject& object, HashKey key)
{
    // Tries every list type from VAR_LONG_VECTOR to VAR_POSITION_VECTOR, both included. This
    // relies on the values between them being consecutive and each naming a table of lists, so a
    // new type put among them must be a list type too.
    ResetEmptyAnyList(object, key, std::make_index_sequence<VAR_POSITION_VECTOR - VAR_LONG_VECTOR + 1>());
}

// A list triple: the list L, L + "value" and the position L + "pos".
void ResetListTriple(GameObject& object, const String& name)
{
    // For "listdoor" the keys are "listdoor", "listdoorvalue" and "listdoorpos". The position goes
    // back to 0 along with the lists, so that it does not point past the end of an empty one.
    ResetList(object, HashKey(name));
    ResetList(object, HashKey(name + "value"));
    ResetValue<uint32>(object, HashKey(name + "pos"), 0);
}

// The lists a need keeps besides its own, by need code.
struct ResetNeedLists
{
    int32 need;
    // A row with one name leaves the second pointer null, which is why ResetNeeds tests each
    // before use. Need 16 has two names and so resets two triples, six variables in all.
    const char* lists[2];
};
constexpr ResetNeedLists kResetNeedLists[] = {
    {2, {"listrockside"}},       {16, {"listwaterside", "listwateractor"}},
    {6, {"listswimwater"}},      {14, {"listmud"}},
    {17, {"listlawn"}},          {21, {"listfleshactor"}},
    {22, {"listfishactor"}},     {25, {"listinsectactor"}},
    {54, {"listmilkactor"}},     {36, {"listeatactor"}},
    {8, {"listplayactor"}},      {33, {"listcleanotheractor"}},
    {41, {"liststrokeactor"}},   {403, {"listparentactor"}},
    {34, {"listcopulateactor"}},
};

// The need counts as held when its variable exists, whatever its value, so a need at 0 is still
// reset.
bool ResetHasNeed(GameObject& object, NeedCode need)
{
    return object.HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need));
}

void ResetNeeds(GameObject& object)
{
    ResetValue<uint32>(object, NEEDLISTPOS, 0);
    // NEEDLIST itself is kept. The loop reads the object's own list and not a copy, so no reset
    // inside it may empty NEEDLIST.
    if (const auto* needs = FindVariable<STDvector<NeedCode>>(object, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            if (!ResetHasNeed(object, need))
                continue;
            if (NeedCodes::IsListNeed(need))
            {
                ResetList(object, NeedCodes::GetKey(NeedCodes::kKeyList, need));
                ResetList(object, NeedCodes::GetKey(NeedCodes::kKeyListValue, need));
                ResetValue<uint32>(object, NeedCodes::GetKey(NeedCodes::kKeyListPosition, need), 0);
            }
            else // the registration's name + "pos", not the need table's position key
                ResetPosition(object, HashKey(NeedCodes::GetName(need) + "pos"));
            for (const ResetNeedLists& row : kResetNeedLists)
                if (row.need == need)
                    for (const char* list : row.lists)
                        if (list)
                            ResetListTriple(object, list);
        }
    // Outside the loop, so these are cleared even for an object without a NEEDLIST.
    ResetList(object, NEWINTERACTORLIST);
    ResetListTriple(object, "listescape");
    ResetList(object, NEWCELLLIST);
}

void ResetActor(GameObject& object)
{
    // Settled first, so that AISTATE takes the state the actor was changing to before the rest of
    // its targets are cleared.
    AppGameObject::SettleStateChange(object);
    object.SetPath(nullptr);
    ResetPosition(object, TARGETPOS);
    ResetValue(object, TARGETTRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    ResetValue(object, TARGETDIR, -1.0f);
    ResetValue(object, TARGETANIM, kResetStand);
    ResetValue(object, CURVERADIUS, 0.0f);
    ResetValue<uint32>(object, WALKANIMATION, kResetWalk);
    ResetValue(object, INTERACTORNODENAME, String());
    ResetValue<uint32>(object, INTERACTORID, 0);
}

void ResetActorScans(GameObject& object)
{
    ResetValue(object, COLLIDING, false);
    ResetValue<int32, VAR_INT>(object, OBJECTSCANCENTER, -1);
    ResetValue<int32, VAR_INT>(object, COLLIDERSCANCENTER, -1);
    ResetList(object, COLLIDERLIST);
    ResetValue<uint32>(object, WAYID, 0);
    ResetValue(object, WAYCURRENTWAYPOINT, kResetNoWaypoint);
    ResetValue(object, WAYLASTWAYPOINT, kResetNoWaypoint);
    ResetValue(object, INDICATIONLAYERGEOMVISUALISATION, WString());
    ResetValue<uint16>(object, LASTWAYPOINTACTIONKEYRESET, 0);
    ResetValue<int32>(object, LASTWAYPOINTACTIONKEY, 0);
    ResetValue(object, INDICATIONOBJECTVISUALISATION, WString());
    ResetListTriple(object, "listdoor");
    ResetListTriple(object, "listroofing");
}

void ResetVisitor(GameObject& object)
{
    ResetListTriple(object, "listwayside");
    // Lists of the riding, feeding and watching needs, each only while the need is held.
    const std::pair<int32, const char*> needLists[] = {
        {39, "listrideactor"}, {44, "listfeedforageactor"}, {40, "listwatchactor"}};
    // An object that lacks need 40, for example, keeps whatever "listwatchactor" holds; with the
    // need, the list, its values and its position are reset.
    for (const auto& [need, list] : needLists)
        if (ResetHasNeed(object, static_cast<NeedCode>(need)))
            ResetListTriple(object, list);
    ResetValue<int32, VAR_INT>(object, HashKey(String("lastwaycell")), -1);
    ResetList(object, LASTWAYCELLLIST);
    if (object.GetBoolVariable(RIOTER))
        ResetListTriple(object, "listfence");
}
} // namespace

// Completes a pending change: with AISTATE 2, AISTATETARGET 3 and the flag set, the state becomes
// 3 and the flag false. A second call does nothing, and if one of the three variables is missing
// nothing is written.
void AppGameObject::SettleStateChange(GameObject& object)
{
    bool* change = FindVariable<bool>(object, AISTATECHANGE);
    int32* state = FindVariable<int32>(object, AISTATE);
    const int32* target = FindVariable<int32>(object, AISTATETARGET);
    if (!change || !*change || !state || !target)
        return;
    *state = *target;
    *change = false;
}

void AppGameObject::ResetTransientState(GameObjectPtr object)
{
    if (!object)
        return;
    // Comes before the resets, so the deactivation hooks still see the cells and lists the object
    // was running with. Attachments are deactivated too, but the resets below touch this object
    // alone.
    if (IsActive(object))
        Deactivate(object, true);
    GameObject& o = *object;
    const bool actor = o.GetBoolVariable(ACTOR);
    if (actor)
        ResetActor(o);
    ResetValue<int32, VAR_INT>(o, CELL, -1);
    ResetPosition(o, POSITION);
    if (o.GetBoolVariable(RAILVEHICLE))
    {
        ResetValue<uint32>(o, FRONTINTERACTOR, 0);
        ResetValue<uint32>(o, BACKINTERACTOR, 0);
    }
    // Empties this object's side of the links; lists in other objects are not changed here.
    ResetList(o, LINKEDOBJECTS);
    if (actor)
        ResetActorScans(o);
    const bool animal = o.GetBoolVariable(ANIMAL);
    // Passengers are reset like visitors, needs included.
    const bool visitor = o.GetBoolVariable(VISITOR) || o.GetBoolVariable(PASSENGER);
    const bool staff = o.GetBoolVariable(STAFF);
    if (animal || visitor || staff || o.GetBoolVariable(VEHICLE))
        ResetNeeds(o);
    if (animal)
    {
        ResetListTriple(o, "listherd");
        ResetListTriple(o, "listfence");
    }
    if (visitor)
        ResetVisitor(o);
    if (staff)
    {
        ResetListTriple(o, "listworkactor");
        ResetList(o, LISTWORKCELL);
        ResetList(o, LISTWORKCELLVALUE);
        ResetValue<uint32>(o, LISTWORKCELLPOS, 0);
    }
    // A way and its waypoints are cleared separately: resetting the way leaves WAYPARENTID in its
    // waypoints until they are reset themselves.
    if (o.GetBoolVariable(WAY))
        ResetList(o, WAYPOINTLIST);
    if (o.GetBoolVariable(WAYPOINT))
        ResetValue<uint32>(o, WAYPARENTID, 0);
}
