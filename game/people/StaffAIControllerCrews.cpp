// Hiring, assigning and dismissing crews, the crew queries and the staff homes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/AppGameObject.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

namespace
{
const char16_t kStaffFolder[] = u"staff\\employees";

// Looks only at index 0, so the first linked airplane counts as the member's airplane.
// AssignToAirplane treats an id of 0 as no airplane.
uint32 AirplaneOfStaff(const GameObjectPtr& staff)
{
    return ObjectLinkManager::GetInstance()->FindLinkedObject(staff, AIRPLANE, 0);
}

// Takes one occurrence of id out of the list; whether there was one.
bool RemoveOnce(STDvector<uint32>& ids, uint32 id)
{
    // The order of the remaining ids stays: taking 4 out of 4, 7, 4 leaves 7, 4.
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
    ids.erase(found);
    return true;
}

// Checked before a crew list is fetched with GetVariable, so that GetVariable is asked only for a
// list the airplane has.
bool HasCrewList(const GameObjectPtr& airplane, HashKey key)
{
    return airplane->HasVariable<STDvector<uint32>>(key);
}
} // namespace

bool StaffAIController::IsStaffAssignedToAirplane(GameObjectPtr staff)
{
    return staff && staffvars::IsOnAirplane(*staff);
}

// Every refusal comes before the first write, so a false result leaves the member, both airplanes
// and the links unchanged. After the checks the member leaves the old crew list, enters the new
// one, has its airplane link turned to the new airplane, and the values of both crews are updated.
bool StaffAIController::AssignToAirplane(GameObjectPtr staff, GameObjectPtr airplane)
{
    if (!staff || !airplane || !staff->HasVariable<String>(KIND))
        return false;
    const uint32 oldId = AirplaneOfStaff(staff);
    const GameObjectPtr old = staffvars::ObjectOf(oldId);
    // A member of a flying airplane can't be moved. An id without an object gives a null pointer
    // here and blocks nothing.
    if (old && AirplaneController::IsFlying(old))
        return false;
    const int32 kind = staffvars::CrewKindOf(staff->GetVariable<String>(KIND));
    // The test for a negative kind must stay first, because it keeps CrewListKey from being asked
    // for a kind that is no crew kind.
    if (kind < 0 || !HasCrewList(airplane, staffvars::CrewListKey(kind)))
        return false;
    const HashKey listKey = staffvars::CrewListKey(kind);
    // The new crew's room is checked first, so that a refused move leaves the member where it
    // was; a member already on this crew takes no second place.
    STDvector<uint32>& crew = airplane->GetVariable<STDvector<uint32>>(listKey);
    const bool alreadyThere = std::find(crew.begin(), crew.end(), staff->GetId()) != crew.end();
    // The member's own place doesn't count against it. With a maximum of 2 and 2 in the crew, a
    // member already among them sees 1 other and passes, while a newcomer sees 2 and is refused.
    const std::size_t others = crew.size() - (alreadyThere ? 1 : 0);
    // The size is compared as a signed number, so a maximum of zero or below refuses everybody
    // instead of turning into a huge unsigned limit.
    if (static_cast<int64>(others) >= staffvars::ReadCount(airplane, staffvars::CrewMaxKey(kind)))
        return false;

    // An assignment to the airplane the member is already on must skip this. The id would be taken
    // out of the list, and alreadyThere, worked out earlier, would keep it from being put back.
    if (old && old != airplane && HasCrewList(old, listKey))
    {
        RemoveOnce(old->GetVariable<STDvector<uint32>>(listKey), staff->GetId());
        UpdateCrewValues(old, listKey);
    }
    if (!alreadyThere)
        crew.push_back(staff->GetId());
    if (staff->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
    {
        STDvector<uint32>& links = staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS);
        // The link to the old airplane is overwritten in place, so the member never keeps two
        // airplane links from a move and its other links stay where they are. Without an old link
        // the new one is appended.
        const auto found = oldId != 0 ? std::find(links.begin(), links.end(), oldId) : links.end();
        if (found != links.end())
            *found = airplane->GetId();
        else
            links.push_back(airplane->GetId());
    }
    UpdateCrewValues(airplane, listKey);
    return true;
}

// Counterpart of AssignToAirplane: takes the member off the crew list and drops the link. A member
// on no airplane also gives true, which lets DismissStaff remove idle staff; false means a null
// member, one without KIND, or a flying airplane.
bool StaffAIController::UnassignFromAirplane(GameObjectPtr staff)
{
    if (!staff || !staff->HasVariable<String>(KIND))
        return false;
    const uint32 airplaneId = AirplaneOfStaff(staff);
    const GameObjectPtr airplane = staffvars::ObjectOf(airplaneId);
    if (airplane)
    {
        if (AirplaneController::IsFlying(airplane))
            return false;
        const int32 kind = staffvars::CrewKindOf(staff->GetVariable<String>(KIND));
        // A kind that is no crew kind has no list to leave, but its link is still removed below.
        if (kind >= 0 && HasCrewList(airplane, staffvars::CrewListKey(kind)))
        {
            RemoveOnce(airplane->GetVariable<STDvector<uint32>>(staffvars::CrewListKey(kind)), staff->GetId());
            UpdateCrewValues(airplane, staffvars::CrewListKey(kind));
        }
    }
    // Done outside the airplane check, so a link whose airplane no longer exists is dropped too.
    if (staff->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        RemoveOnce(staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS), airplaneId);
    UpdateSalary(staff);
    return true;
}

void StaffAIController::DismissStaff(GameObjectPtr staff)
{
    // The result also guards the next line: a null member gives false, so GetId is not reached. A
    // member who can't leave a flying airplane is not destroyed.
    if (UnassignFromAirplane(staff))
        AppGameObject::DestroyObject(staff->GetId(), false, 0);
}

// Brings one crew of the airplane to the wanted size and skill: clamps the count, derives the
// required skill, dismisses the members below it, then creates, names and assigns new ones. True
// means that nobody had to be hired or that each hire ended in the crew; hires made before or
// after a failed one stay.
bool StaffAIController::HireCrew(int32 crewKind, GameObjectPtr airplane, uint16 desiredCount, float quality)
{
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE) || (crewKind != kPilot && crewKind != kSteward))
        return false;
    PeopleHost* host = PeopleHost::Get();
    const int32 player = staffvars::PlayerOf(airplane);
    if (player < 0 || player >= host->GetPlayerCount())
        return false;
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
    if (!avatar)
        return false;

    const int32 minimum = staffvars::ReadCount(airplane, staffvars::CrewMinKey(crewKind));
    const int32 maximum = staffvars::ReadCount(airplane, staffvars::CrewMaxKey(crewKind));
    // Clamped to the airplane's limits, then turned into a fill between 0 and 1. With a minimum of
    // 2 and a maximum of 6, a request for 1 becomes 2 and one for 9 becomes 6, while 3 gives a
    // fill of (3 - 2) / (6 - 2) = 0.25. Equal limits give 1.
    int32 desired = desiredCount;
    if (desired < minimum)
        desired = minimum;
    else if (desired > maximum)
        desired = maximum;
    // Differences of damaged counts overflow 32 bits.
    const float fill = minimum < maximum ? static_cast<float>(static_cast<double>(int64{desired} - minimum) /
                                                              static_cast<double>(int64{maximum} - minimum))
                                         : 1.0f;
    // An infinite or NaN scale is replaced by 1 before it can enter the skill calculation.
    float scale = staffvars::Read<float>(avatar, SALARYSCALE);
    if (!std::isfinite(scale))
        scale = 1.0f;
    // The same level decides who may stay and which employee types are offered for hire.
    const uint16 required = GetRequiredSkillLevel(quality, fill, scale);

    // Members below the level go; those of a flying airplane refuse and stay.
    const HashKey listKey = staffvars::CrewListKey(crewKind);
    // The ids are gathered before anybody is dismissed, because DismissStaff changes the crew list
    // through UnassignFromAirplane.
    STDvector<uint32> lowSkilled;
    for (const uint32 id : staffvars::ReadIds(airplane, listKey))
        if (const GameObjectPtr member = staffvars::ObjectOf(id))
            if (staffvars::Read<uint16>(member, SKILLLEVEL) < required)
                lowSkilled.push_back(id);
    for (const uint32 id : lowSkilled)
        if (const GameObjectPtr member = staffvars::ObjectOf(id))
            DismissStaff(member);

    // Hires stop at the crew's room: a damaged minimum above the maximum would otherwise
    // make members no crew takes, without end.
    const int32 members = static_cast<int32>(staffvars::ReadIds(airplane, listKey).size());
    // Members are counted after the dismissals, so those who refused to go still take a place.
    // With 4 wanted, a maximum of 6 and 2 members left, 2 are hired. A crew larger than wanted
    // gives a negative number and is not reduced.
    const int32 hires = std::min(desired, maximum) - members;
    if (hires <= 0)
        return true;
    const WStringList& types = GetEmployeeTypes(crewKind, required);
    // Also protects the draw below, where size() - 1 would wrap around for an empty list.
    if (types.empty())
        return false;
    // One failure turns this false for good, but the loop goes on with the remaining hires.
    bool result = true;
    for (int32 hire = 0; hire < hires; ++hire)
    {
        const uint32 pick = MTRand::Instance()->RandIntMax(static_cast<uint32>(types.size() - 1));
        GameObjectPtr member;
        AppGameObject::CreateObject(member, types[pick], kStaffFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0,
                                    0);
        if (!member)
        {
            result = false;
            continue;
        }
        NameStaff(member, player);
        if (!host->AddUserObject(avatar->GetId(), member->GetId()))
        {
            result = false;
            continue;
        }
        staffvars::Write<int32>(member, PLAYERNUMBER, player);
        if (avatar->HasVariable<WString>(CARRIER))
            staffvars::Write<WString>(member, CARRIER, avatar->GetVariable<WString>(CARRIER));
        // A hired member is in no location.
        staffvars::Write<String>(member, APPSTATE, String());
        staffvars::Write<WString>(member, APPLOCATION, WString());
        // The call stands left of && so that it runs even after an earlier hire failed; the other
        // way round, later members would be created but never assigned.
        result = AssignToAirplane(member, airplane) && result;
    }
    return result;
}

// Appends to out without clearing it. The result tells whether out holds anything at the end,
// entries from before the call included.
bool StaffAIController::FindIdleStaff(STDvector<GameObjectPtr>& out, int32 playerNumber, int32 crewKind)
{
    if (crewKind != kPilot && crewKind != kSteward)
        return false;
    for (const GameObjectPtr& staff : staffvars::Flagged(STAFF))
        if (staffvars::PlayerOf(staff) == playerNumber && staff->HasVariable<String>(KIND) &&
            staffvars::CrewKindOf(staff->GetVariable<String>(KIND)) == crewKind && !IsStaffAssignedToAirplane(staff))
            out.push_back(staff);
    return !out.empty();
}

// Returns the first match in the order of the flagged staff, whether assigned or idle, and a null
// pointer when there is none.
GameObjectPtr StaffAIController::FindStaff(int32 playerNumber, const String& kind)
{
    for (const GameObjectPtr& staff : staffvars::Flagged(STAFF))
        if (staffvars::PlayerOf(staff) == playerNumber && staff->HasVariable<String>(KIND) &&
            staff->GetVariable<String>(KIND) == kind)
            return staff;
    return GameObjectPtr();
}

bool StaffAIController::GetCrewShortage(int32& pilots, int32& stewards)
{
    // Summed wide: damaged minima lie at the ends of 32 bits.
    int64 missingPilots = 0, missingStewards = 0;
    const auto missing = [](const GameObjectPtr& airplane, HashKey minKey, HashKey listKey) {
        // Floored at 0 for each airplane, so that spare crew on one doesn't hide a gap on another:
        // a minimum of 2 with 1 member and a minimum of 1 with 3 members give 1 missing, not -1.
        return std::max<int64>(0, int64{staffvars::ReadCount(airplane, minKey)} -
                                      static_cast<int64>(staffvars::ReadIds(airplane, listKey).size()));
    };
    for (const GameObjectPtr& airplane : staffvars::Flagged(AIRPLANE))
    {
        // Only the airplanes of player 0 are counted.
        if (staffvars::PlayerOf(airplane) != 0)
            continue;
        missingPilots += missing(airplane, MINNUMPILOT, PILOTIDLIST);
        missingStewards += missing(airplane, MINNUMSTEWARD, STEWARDIDLIST);
    }
    // The wide sums are cut to the largest int32 before the casts, which could otherwise turn a
    // large shortage negative.
    const int64 most = std::numeric_limits<int32>::max();
    pilots = static_cast<int32>(std::min(missingPilots, most));
    stewards = static_cast<int32>(std::min(missingStewards, most));
    return pilots != 0 || stewards != 0;
}

void StaffAIController::CreateStaffForHome(GameObjectPtr home)
{
    // A home with any link counts as occupied, so repeated calls don't create a second member.
    if (!home || !staffvars::ReadIds(home, LINKEDOBJECTS).empty())
        return;
    const STDvector<String> targets = staffvars::Read<STDvector<String>>(home, EMITTERTARGET);
    const STDvector<String> folders = staffvars::Read<STDvector<String>>(home, EMITTERFOLDER);
    if (targets.empty() || targets.front().empty())
        return;
    // Only the first target and the first folder are used; without a folder the home's own is
    // taken.
    const WString folder = folders.empty() ? home->GetFolder() : ToWide(folders.front());
    GameObjectPtr member;
    AppGameObject::CreateObject(member, ToWide(targets.front()), folder,
                                staffvars::Read<NiPoint3>(home, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)), -1.0f, true,
                                0, 0, 0);
    if (!member)
        return;
    ActorController::SnapToGround(member);
    // This link is how PlaceStaffAtHome and DestroyStaffOfHome find the member again, both at
    // index 0.
    ObjectLinkManager::GetInstance()->Link(home, member);
}

void StaffAIController::PlaceStaffAtHome(GameObjectPtr home)
{
    if (!home)
        return;
    const GameObjectPtr member = staffvars::ObjectOf(ObjectLinkManager::GetInstance()->GetLinkedId(home, 0));
    if (!member)
        return;
    // Without a collision system or a POSITION on the home the member isn't moved, only snapped to
    // the ground where it stands. The snap comes after the move, so that it acts at the new place.
    if (CollisionSystemImpl::Exists() && home->HasVariable<cPosition>(POSITION))
        COLLISIONSYSTEM()->SetObjectPosition(member, home->GetVariable<cPosition>(POSITION), 0.0f, 0.0f);
    ActorController::SnapToGround(member);
}

void StaffAIController::DestroyStaffOfHome(uint32 homeId)
{
    const GameObjectPtr home = staffvars::ObjectOf(homeId);
    // Only homes flagged STAFF lose their linked object here; for other objects the call does
    // nothing.
    if (!home || !home->GetBoolVariable(STAFF))
        return;
    const uint32 memberId = ObjectLinkManager::GetInstance()->GetLinkedId(home, 0);
    if (memberId != 0)
        AppGameObject::DestroyObject(memberId, false, 0);
}
