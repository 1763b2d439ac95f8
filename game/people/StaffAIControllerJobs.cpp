// The jobs the player sends a worker to do: which trade does which job on what, the search for
// the worker, the walk there and the job's effect on arrival. The staff's own search for work
// (SearchWork) is not these: a sent job is the player's order.
#include <limits>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/people/PeopleFrame.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

namespace
{
using Trade = StaffAIController::Trade;

constexpr NeedCode kJobNeedWater = NeedCode(16);
constexpr NeedCode kJobNeedMilk = NeedCode(54);

bool JobFlag(const GameObject& target, HashKey key)
{
    const bool* flag = FindVariable<bool>(target, key);
    return flag && *flag;
}

bool JobSick(const GameObject& target)
{
    const String* disease = FindVariable<String>(target, DISEASE);
    return disease && !disease->empty();
}

bool JobWalkingAnimal(const GameObject& target)
{
    return JobFlag(target, ANIMAL) && JobFlag(target, GRAVITYMODE);
}

// A feeder is eaten up as its DECAY rises to 1; a bin fills as its DECAY falls to 0.
bool JobFeederEaten(const GameObject& target)
{
    const float* decay = FindVariable<float>(target, DECAY);
    return JobFlag(target, FEEDER) && decay && *decay > 0.0f;
}
bool JobBinUsed(const GameObject& target)
{
    const float* decay = FindVariable<float>(target, DECAY);
    return JobFlag(target, WASTECONTAINER) && decay && *decay < 1.0f;
}
bool JobSucklingAnimal(const GameObject& target)
{
    return JobWalkingAnimal(target) &&
           target.HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, kJobNeedMilk));
}
bool JobSickAnimal(const GameObject& target)
{
    return JobWalkingAnimal(target) && JobSick(target);
}
bool JobThirstyPlant(const GameObject& target)
{
    const float* water = FindVariable<float>(target, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kJobNeedWater));
    return JobFlag(target, PLANT) && water && *water < 1.0f;
}
bool JobSickPlant(const GameObject& target)
{
    return JobFlag(target, PLANT) && JobSick(target);
}
bool JobDirt(const GameObject& target)
{
    return JobFlag(target, SHIT) || JobFlag(target, WASTE);
}
// The pie menu shows the dirt's "clean" only while the garbage command applies to it too.
bool JobGarbage(const GameObject& target)
{
    return JobBinUsed(target) || JobDirt(target);
}

void JobFill(const GameObjectPtr& target)
{
    staffvars::Write<float>(target, DECAY, 0.0f);
}
void JobRemove(const GameObjectPtr& target)
{
    AppGameObject::DestroyObject(target->GetId(), false, 0);
}
void JobEmpty(const GameObjectPtr& target)
{
    if (JobFlag(*target, WASTECONTAINER))
        staffvars::Write<float>(target, DECAY, 1.0f);
    else
        JobRemove(target);
}
void JobHeal(const GameObjectPtr& target)
{
    staffvars::Write<String>(target, DISEASE, String());
}
void JobWater(const GameObjectPtr& target)
{
    staffvars::Write<float>(target, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kJobNeedWater), 1.0f);
}

// What each trade is sent for, as the job's animation code, the target that needs it, and the
// job's effect when the worker arrives (none where the worker's reaction is the job: the
// animal drinks the keeper's milk).
struct StaffJob
{
    Trade trade;
    AnimCode job;
    bool (*needs)(const GameObject& target);
    void (*done)(const GameObjectPtr& target);
};
const StaffJob kStaffJobs[] = {
    {Trade::kKeeper, AnimCode(300), JobFeederEaten, JobFill},
    {Trade::kKeeper, AnimCode(424), JobSucklingAnimal, nullptr},
    {Trade::kGardener, AnimCode(305), JobThirstyPlant, JobWater},
    {Trade::kGardener, AnimCode(302), JobSickPlant, JobHeal},
    {Trade::kVeterinary, AnimCode(302), JobSickAnimal, JobHeal},
    {Trade::kGarbageMan, AnimCode(301), JobDirt, JobRemove},
    {Trade::kGarbageMan, AnimCode(308), JobGarbage, JobEmpty},
};

const StaffJob* FindStaffJob(Trade trade, AnimCode job, const GameObject& target)
{
    for (const StaffJob& row : kStaffJobs)
        if (row.trade == trade && row.job == job && row.needs(target))
            return &row;
    return nullptr;
}

float JobDistanceSquared(const GameObject& a, const GameObject& b)
{
    const NiPoint3 from = staffvars::ValueOf<NiPoint3>(a, TRANSLATION);
    const NiPoint3 to = staffvars::ValueOf<NiPoint3>(b, TRANSLATION);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    return dx * dx + dy * dy;
}
} // namespace

bool StaffAIController::IsFree(const GameObjectPtr& staff)
{
    if (!staff)
        return false;
    switch (GetAIStateTarget(staff))
    {
    case PeopleFrame::kStateStart:
    case PeopleFrame::kStateOutdoors:
    case PeopleFrame::kStatePausing:
        return true;
    case PeopleFrame::kStateUnderWay:
        // A walk home or about the area may be given up; a walk to work may not.
        return !GetInteractor(staff);
    default:
        return false;
    }
}

bool StaffAIController::WouldTake(const GameObjectPtr& staff, const GameObjectPtr& target, AnimCode job)
{
    return staff && target && staff != target && FindStaffJob(m_Trade, job, *target) && IsFree(staff) &&
           IsPositionInInfluence(staff, staffvars::Read<cPosition>(target, POSITION, cPosition(0, 0, -1)));
}

AnimCode StaffAIController::GetActionForObject(GameObjectPtr staff, GameObjectPtr object, float& urgency)
{
    if (m_Trade == Trade::kNone)
        return ActorController::GetActionForObject(staff, object, urgency);
    urgency = -1.0f;
    for (const StaffJob& row : kStaffJobs)
        if (row.trade == m_Trade && WouldTake(staff, object, row.job))
            return row.job;
    return AnimCode(0);
}

GameObjectPtr StaffAIController::FindWorkerForJob(const GameObjectPtr& target, int32 job)
{
    if (!target || job == 0)
        return GameObjectPtr();
    GameObjectPtr nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const uint32 id : GetObjectIds())
    {
        const GameObjectPtr worker = staffvars::ObjectOf(id);
        // One of the trade on its way there or at it already: nobody more is sent.
        if (worker && !IsFree(worker) && staffvars::Read<uint32>(worker, INTERACTORID) == target->GetId())
            return GameObjectPtr();
        if (!WouldTake(worker, target, AnimCode(job)))
            continue;
        const float distance = JobDistanceSquared(*worker, *target);
        if (!nearest || distance < best)
        {
            nearest = worker;
            best = distance;
        }
    }
    return nearest;
}

bool StaffAIController::GoToObject(GameObjectPtr staff, GameObjectPtr target, AnimCode job)
{
    if (m_Trade == Trade::kNone)
        return ActorController::GoToObject(staff, target, job);
    if (!WouldTake(staff, target, job) || !ActorController::GoToObject(staff, target, job))
        return false;
    // The player's order, once per click.
    ErrorAt(u"StaffAIController", __LINE__)
        ->ConsoleFormat(u"Staff: # [#] goes to # [#] for job #", staff->GetName(),
                        ToWide(std::to_string(staff->GetId())), target->GetName(),
                        ToWide(std::to_string(target->GetId())), ToWide(std::to_string(static_cast<int32>(job))));
    return true;
}

bool StaffAIController::DoJob(const GameObjectPtr& staff, const GameObjectPtr& target, AnimCode job)
{
    if (!staff || !target || m_Trade == Trade::kNone)
        return false;
    const StaffJob* row = FindStaffJob(m_Trade, job, *target);
    if (!row)
        return false;
    if (row->done)
        row->done(target);
    return true;
}
