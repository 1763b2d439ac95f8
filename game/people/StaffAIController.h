#pragma once
// The staff's controller ("staffai"): the airlines' employees of the data folder
// "staff\employees". Pilots and stewards crew the airplanes; advisors are employees without
// an airplane. It keeps the table of hireable employee types, hires, assigns and dismisses
// crews, computes salaries and morale, names the employees from pools saved with the game,
// and makes the member of a placed staff home. The avatars and the user's objects come
// through PeopleHost. Staff in a location work the square round their home, cross passages
// and go home when there is nothing to do. The workers the player sends (keepers, gardeners,
// veterinaries, garbage men) run on controllers of this class registered under their trade's
// name; each finds the member for a job and does the job once there.
// Files: StaffAIController.cpp (table, controller operations), StaffAIControllerCrews.cpp,
// StaffAIControllerSalary.cpp, StaffAIControllerNames.cpp, StaffAIControllerPassage.cpp,
// StaffAIControllerJobs.cpp, StaffAIStates.cpp.
#include <map>
#include <set>

#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"
#include "game/actors/ActorController.h"
#include "platform/pathengine/cPosition.h"

class XMLFile;

class StaffAIController : public ActorController
{
public:
    // Crew kinds.
    static constexpr int32 kPilot = 0;
    static constexpr int32 kSteward = 1;
    static constexpr uint16 kMaxSkillLevel = 5;

    // The trades whose members are sent for jobs: "keeperai", "gardenerai", "veterinaryai"
    // and "garbagemanai". The employees' own "staffai" has none and does no jobs.
    enum class Trade : uint8
    {
        kNone,
        kKeeper,
        kGardener,
        kVeterinary,
        kGarbageMan,
    };
    StaffAIController() = default;
    explicit StaffAIController(Trade trade) : m_Trade(trade) {}
    Trade GetTrade() const { return m_Trade; }

    // --- the controller's operations ---
    // Builds the employee-type table, then the actor base's start.
    bool Initialize() override;
    void Shutdown() override;
    // The skill lists sized to SKILLLIST, then the actor base.
    bool OnAddObject(GameObjectPtr object) override;
    // Skill satisfaction and salary, then the actor base.
    void OnUpdate(GameObjectPtr object) override;

    // --- the employee-type table (process-wide) ---
    // Reads "staff\employees": every hireable pilot and steward type by kind and level.
    // A damaged entry (no KIND, a level outside 1-5) is skipped with a record.
    static bool ReadParameters();
    static void ReleaseParameters();
    // The type names of a kind and level with the fallbacks to lower levels; a static empty
    // list outside the table.
    static const WStringList& GetEmployeeTypes(int32 crewKind, uint16 skillLevel);
    // The level a crew must have, 0 to 5.
    static uint16 GetRequiredSkillLevel(float quality, float fill, float salaryScale);

    // --- crews ---
    // Dismisses the airplane's members below the required level and hires until it has the
    // desired crew (clamped to its minimum and maximum). True when every hire was added to
    // the airline and assigned (and when none was needed).
    static bool HireCrew(int32 crewKind, GameObjectPtr airplane, uint16 desiredCount, float quality);
    // Appends the player's unassigned pilots (kind 0) or stewards (kind 1); whether the
    // list is not empty.
    static bool FindIdleStaff(STDvector<GameObjectPtr>& out, int32 playerNumber, int32 crewKind);
    // A refused move changes nothing: the member keeps its old crew.
    static bool AssignToAirplane(GameObjectPtr staff, GameObjectPtr airplane);
    // False while its airplane flies.
    static bool UnassignFromAirplane(GameObjectPtr staff);
    // Unassigns and destroys; a member of a flying airplane is kept.
    static void DismissStaff(GameObjectPtr staff);
    // The first STAFF object (index order) of that player whose KIND is kind; empty when none.
    static GameObjectPtr FindStaff(int32 playerNumber, const String& kind);
    // Over player 0's airplanes, the pilots and stewards missing to their minima (summed
    // where positive); true when either sum is not 0.
    static bool GetCrewShortage(int32& pilots, int32& stewards);
    static bool IsStaffAssignedToAirplane(GameObjectPtr staff);

    // --- staff homes ---
    static void CreateStaffForHome(GameObjectPtr home);
    static void PlaceStaffAtHome(GameObjectPtr home);
    static void DestroyStaffOfHome(uint32 homeId);

    // --- passages (StaffAIControllerPassage.cpp); the visitors cross them the same way ---
    // At a tunnel, bridge or catwalk piece: on to the next piece linked to the jamb on the
    // actor's side (crossed; up to the entrance height on a bridge), else the jamb becomes
    // the interactor. False when the actor is on the side of neither jamb.
    static bool CrossPassage(const GameObjectPtr& actor, const GameObjectPtr& passage, bool& crossed);

    // --- salary and morale ---
    static int32 GetBaseSalary(GameObjectPtr staff);
    static void ComputeSalaryAndMorale(GameObjectPtr staff, float crewRatio, bool onCrew);
    static void UpdateSalary(GameObjectPtr staff);
    // key: PILOTIDLIST or STEWARDIDLIST.
    static void UpdateCrewValues(GameObjectPtr airplane, HashKey key);
    static int32 GetSalaryOf(GameObjectPtr object);
    // Means over the player's pilots and stewards; advisors add only their salary. Every
    // output but count may be null.
    static void GetStaffStatistics(int32 playerNumber, int32& count, int32* idleCount, float* motivation,
                                   float* quality, float* stress, float* skillLevel, int32* salarySum, bool update);
    static int32 CountCompletedSkills(GameObjectPtr staff);
    static void UpdateSkillSatisfaction(GameObjectPtr staff);

    // --- the state machine and the work area (StaffAIStates.cpp) ---
    // The staff's states on the actor base's frame: start, outdoors (work in the area, else
    // home, else the base's walk), indoors, under way, pausing, passages, animating, decaying
    // and parked. State 4 has no branch: a member sent there stays until someone else moves it.
    bool HandleState(GameObjectPtr staff, int32 event, ActorMessage* message, int32 state) override;
    // The work area is the home's (the first linked object): the square of its INFLUENCERADIUS
    // round the cell of its POSITION moved by INFLUENCEOFFSET. Without a home there is none:
    // no radius, an invalid centre, no position inside.
    bool HasInfluenceRadius(GameObjectPtr staff) override;
    cPosition GetPosition(GameObjectPtr staff) override;
    float GetInfluenceRadius(GameObjectPtr staff) override;
    void SetInfluenceRadius(GameObjectPtr staff, float radius) override;
    float GetMaxInfluenceRadius(GameObjectPtr staff) override;
    bool IsPositionInInfluence(GameObjectPtr staff, const cPosition& position) override;
    // An animation was applied: feeding milk, healing and stroking make the animal react and
    // the member animate (16), as does any animation that serves a need; a place it cannot
    // stand at makes it stand.
    void OnStartAction(GameObjectPtr staff, GameObjectPtr interactor, AnimCode& animation) override;
    // Each tick of state 16; false when the action is over (the member stands, and is outdoors
    // or indoors again).
    bool OnInteractionTick(GameObjectPtr staff, GameObjectPtr interactor, AnimCode animation) override;
    // Staff take no need objects: 0, value 0.
    AnimCode EvaluateNeedObject(GameObjectPtr staff, GameObjectPtr object, int32 need, float& value) override;

    // --- jobs the player sends a member to do (StaffAIControllerJobs.cpp) ---
    // The job of the trade that the object needs, when the member is free and the object lies
    // in its work area; 0 otherwise. urgency: -1. Without a trade: the actor base's.
    AnimCode GetActionForObject(GameObjectPtr staff, GameObjectPtr object, float& urgency) override;
    // A job that the member would take (as above): the walk there with the job as the action.
    // Without a trade: the actor base's walk.
    bool GoToObject(GameObjectPtr staff, GameObjectPtr target, AnimCode job) override;
    // The job search: of the members who would take the job, the nearest to the target; null
    // when none would.
    virtual GameObjectPtr FindWorkerForJob(const GameObjectPtr& target, int32 job);
    // Neither walking to nor busy with an interactor, nor indoors, in a passage, parked or
    // decaying.
    static bool IsFree(const GameObjectPtr& staff);

    static GameObjectPtr GetHome(const GameObjectPtr& staff);
    // A walk to the home's POSITION, unless there already, idling or homeless; true when the
    // member is on its way.
    static bool ReturnToHome(const GameObjectPtr& staff);

    // --- names and advisors ---
    static void NameStaff(GameObjectPtr staff, int32 playerNumber);
    static void NameStaffForCurrentPlayer(GameObjectPtr staff);
    static void ResetNamePools();
    // "randomstaffnamedata" of the user's game file; both true.
    static bool SaveRandomStaffNames(XMLFile& file);
    static bool LoadRandomStaffNames(XMLFile& file);
    // The label of an advisor kind in the texts "advisor"; empty for other kinds.
    static WString GetAdvisorLabel(const String& kind);
    // The pools and round counters, for the game's tests and tools.
    static const std::map<WString, std::set<uint16>>& GetNamePools() { return s_NamePools; }
    static const STDvector<uint16>& GetRoundCounters() { return s_RoundCounters; }

private:
    // The tick branches of states 2, 3, 5, 12 and 13, within the work area's query bounds.
    void TickOutdoors(const GameObjectPtr& staff);
    void TickIndoors(const GameObjectPtr& staff);
    void TickUnderWay(const GameObjectPtr& staff);
    void TickPassageEntry(const GameObjectPtr& staff);
    void TickPassing(const GameObjectPtr& staff);
    // The work the base's search finds in the area: a waiting animal, then the walk.
    bool SearchWork(const GameObjectPtr& staff, bool underWay);
    // A free member of a trade that does the job, the target needing it and in its work area.
    bool WouldTake(const GameObjectPtr& staff, const GameObjectPtr& target, AnimCode job);
    // On arrival: the job's effect on a target that still needs it; whether it was a job.
    bool DoJob(const GameObjectPtr& staff, const GameObjectPtr& target, AnimCode job);

    Trade m_Trade = Trade::kNone;

    static inline std::map<WString, std::set<uint16>> s_NamePools;
    static inline STDvector<uint16> s_RoundCounters;
    // [crew kind][level - 1]: the type names.
    static inline STDvector<STDvector<WStringList>> s_EmployeeTypes;
};
