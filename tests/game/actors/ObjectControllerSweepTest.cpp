// Bad input to the candidate-list, emitter, animation, decay and edit-mode controllers: a
// seeded sweep builds objects with damaged variables (wrong types, values that are no
// number, negative or huge, lists of unequal lengths, cursors past the end, ids of the actor
// itself or of objects that are gone) and controllers with damaged data entries, lets them
// join, update for a few ticks, take the actor controllers' calls and leave. Every case must
// finish (the sanitizer build turns a read past a list or an overflow into a failure) and
// keep the fallbacks the controllers promise. SKYROUTE_CONTROLLER_SWEEP raises the count for
// a long run, SKYROUTE_CONTROLLER_SWEEP_FIRST starts at a later case (each case has its own
// seed, so a failing one runs again alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/CellListController.h"
#include "game/actors/DecayAnimController.h"
#include "game/actors/DecayDestroyController.h"
#include "game/actors/EditmodeController.h"
#include "game/actors/EmitterController.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/LastWayCellListController.h"
#include "game/actors/SyncAnimController.h"
#include "game/actors/SystemTimeAnimController.h"
#include "game/actors/VelocityAnimController.h"
#include "game/objects/FindVariable.h"
#include "game/objects/ObjectsHost.h"
#include "platform/pathengine/cPosition.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/application/TestApplication.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/actors/CellListTestSupport.h"
#include "tests/game/actors/EmitterTestSupport.h"

namespace objectcontrollersweep
{
// Runs ten controllers through numbered random cases and compares each object before and after its
// update. SetUp writes the data files, starts the world, installs the host doubles and registers
// the controllers. A case then draws its scene, makes its objects, joins them, runs ticks with
// stray calls in between, and clears up. UpdateAndCheck ties the parts together: it takes a
// snapshot, calls OnUpdate and hands the survivor to the check named in the controller's entry.
// The draws share one generator, so the order of the calls is part of what a case number means.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// All 32 bits set; it serves both as an id that names no object and as the largest count or
// cursor.
constexpr uint32 kNone = 0xFFFFFFFFu;

// The roles and neighbours the game would answer, as each case sets them.
class SweepHost : public ActorHost
{
public:
    bool IsReplaying() override { return replaying; }
    bool IsClient() override { return client; }
    bool IsLocationService() override { return locationService; }
    bool IsUserAnimalLimitReached() override { return animalLimit; }
    // The position is ignored: one depth holds for the whole map during a case, and it may be
    // negative, infinite or no number.
    float GetWaterDepthAt(TerrainImpl*, float, float, bool) override { return depth; }
    // A null object is no airplane, whatever id the case has set.
    bool IsAirplaneObject(const GameObjectPtr& object) override { return object && object->GetId() == airplane; }
    bool GetWayEditorSelection(uint32& wayId) override
    {
        // The selection is written even when the editor is closed; only the return value tells
        // whether it counts.
        wayId = selectedWay;
        return wayEditorOpen;
    }
    bool replaying = false;
    bool client = false;
    bool locationService = false;
    bool animalLimit = false;
    float depth = 0.0f;
    uint32 airplane = 0;
    bool wayEditorOpen = false;
    uint32 selectedWay = 0;
};

// Gives the state name that SetScene draws from the same four names as the emitterstate lists, so
// an emitter sometimes matches and sometimes does not.
class SweepObjects : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    String state = "airport";
};

// Stands for an open or closed editor, whatever dialog is asked about; CheckVisibility reads the
// same flag to work out what must be hidden.
class SweepApplication : public apptest::TestApplication
{
public:
    bool IsDialogActive() override { return editorOpen; }
    bool editorOpen = false;
};

// The templates an emitter may make; any other name or folder names nothing.
const std::pair<const char16_t*, const char16_t*> kTemplates[] = {
    {u"balloon", u"special"}, {u"kite", u"special"}, {u"balloon", u"toys"}, {u"goat", u"animals"}};

// The damaged data entries each controller is read from, one per case.
const char* const kIntervals[] = {"", "interval = 0\n", "interval = -3\n", "interval = 3\n", "interval = 25\n",
                                  "interval = many\n"};
// 3.4e38 still fits a float, whose largest value is about 3.4028e38, while 1e39 does not. The pair
// therefore stands on both sides of the limit that CheckEntryFallbacks tests.
const char* const kRanges[] = {"",
                               "maxrange = -5\n",
                               "maxrange = nan\n",
                               "maxrange = inf\n",
                               "maxrange = -inf\n",
                               "maxrange = 0\n",
                               "maxrange = far\n",
                               "maxrange = 1e30\n",
                               "maxrange = 3.4e38\n",
                               "maxrange = 1e39\n",
                               "maxrange = 100000\n",
                               "maxrange = 2500\n"};
// The large sizes sit around the integer limits: 2147483648 is one past the signed 32-bit maximum,
// 4294967295 is the unsigned maximum, and 99999999999 fits neither.
const char* const kListSizes[] = {"",
                                  "maxlistsize = -1\n",
                                  "maxlistsize = 0\n",
                                  "maxlistsize = 1\n",
                                  "maxlistsize = 3\n",
                                  "maxlistsize = 8\n",
                                  "maxlistsize = 4294967295\n",
                                  "maxlistsize = 2147483648\n",
                                  "maxlistsize = 99999999999\n",
                                  "maxlistsize = few\n"};
// The controllers without entries of their own.
const char* const kPlain[] = {""};
// Chances belong within 0 and 1, so the table holds both ends' neighbours outside, a plain 0.5,
// the values that are no finite number, and a word.
const char* const kChances[] = {"",
                                "chanceemission = nan\n",
                                "chanceemission = -1\n",
                                "chanceemission = 0\n",
                                "chanceemission = 0.5\n",
                                "chanceemission = 2\n",
                                "chanceemission = inf\n",
                                "chanceemission = -inf\n",
                                "chanceemission = sometimes\n"};

// The lists of the interactor list controller that every actor may have.
const char* const kFixedLists[] = {
    "listworkactor",   "listrideactor",      "listfeedforageactor", "listwatchactor",      "listwateractor",
    "listfleshactor",  "listfishactor",      "listinsectactor",     "listmilkactor",       "listeatactor",
    "listescape",      "listplayactor",      "listcleanotheractor", "liststrokeactor",     "listparentactor",
    "listcopulateactor", "listherd",         "listdoor",            "listroofing",         "listfence"};
// These names are used to give the lists to objects and to look them up in the checks. The table
// of list descriptors below is drawn from on its own by Call, so the two need no common order.
const char* const kCellLists[] = {"listrockside", "listwaterside", "listwayside", "listswimwater",
                                  "listmud",      "listlawn",      "listworkcell"};
const CellListController::CellList* const kCellListKeys[] = {
    &CellListController::kRockSide, &CellListController::kWaterSide, &CellListController::kWaySide,
    &CellListController::kSwimWater, &CellListController::kMud,      &CellListController::kLawn,
    &CellListController::kWorkCell};
// Needs the lists know, and codes past every table.
const int32 kNeeds[] = {0, 2, 6, 8, 9, 14, 16, 17, 21, 36, 38, 39, 40, 44, 53, 54, 403, 501, 502, 700, 65535, -1};
// 1e-40 is below the smallest normal float and so is a denormal; 3.4e38 overflows to infinity as
// soon as it is doubled. Negative zero compares equal to zero but keeps its sign.
const float kNumbers[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1.5f, 0.2f, 0.0625f, 5.0f, 100.0f, 300.0f, 43200.0f,
                          1e30f, -1e30f, 3.4e38f, 1e-40f, kNaN, kInf, -kInf};
// The values past 100 sit at the two wraps: 0x7FFFFFFF and 0x80000000 are where a signed reading
// turns negative, and 0xFFFFFFFE and kNone are where adding 1 or 2 comes back to 0.
const uint32 kCounts[] = {0u, 1u, 2u, 3u, 5u, 7u, 8u, 100u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, kNone};

// The wall clock the system-time controller reads.
std::time_t g_sweepNow = 0;
// SetClock takes a plain function, which can hold no state of its own, so the time lives in a
// global that SetScene sets for each case.
std::time_t SweepClock()
{
    return g_sweepNow;
}

// Holds one world for the whole test. Cases follow each other in it, so whatever a case adds to
// the controllers, the collision world or the object manager has to be taken out by
// RemoveCaseObjects before the next one.
class ControllerSweep : public celllisttest::CellWorldTest
{
protected:
    // Declared ahead because the Check type names both structs while Entry itself holds a Check.
    struct Before;
    struct Entry;
    // What a controller's update of an object must leave.
    using Check = void (ControllerSweep::*)(const Entry&, const Before&, const GameObjectPtr&, const std::string&);
    // The controllers under their game names, in the AI system's order of updates.
    struct Entry
    {
        // Doubles as the registered name, the stem of the data file names and the word that Snap
        // and the checks compare, so a change here must be made in those places too.
        const char* name;
        // Created in SetUp and registered with the AI system under the name above; the sweep calls
        // it directly through this pointer.
        AIController* controller;
        // The damaged entries of this controller: the interval lines with its own lines.
        std::vector<std::string> variants;
        // Called only for an object that outlived the update; UpdateAndCheck deals with destroyed
        // ones itself.
        Check check;
    };

    void SetUp() override
    {
        CellWorldTest::SetUp();
        // Gives the data reader the type of each key that the damaged entries and the templates
        // use, such as float for maxrange and ulong for maxlistsize.
        WriteData("datatypes.ini",
                  std::string(terraintest::kTerrainTypes) +
                      "collisioncontextadd = string_vector\nsize = vec3float\nmaxrange = float\n"
                      "maxlistsize = ulong\ninteractorfront = bool\nactor = bool\nanimal = bool\n"
                      "chanceemission = float\ninterval = long\n");
        // Each template becomes a file under its folder, for example special/balloon.ini; only
        // those under animals are marked as animals.
        for (const auto& [name, folder] : kTemplates)
            WriteData(std::string(ToNarrow(WString(folder) + u"/" + name)) + ".ini",
                      std::u16string(folder) == u"animals" ? "actor = 1\nanimal = 1\n" : "actor = 1\n");
        m_entries = {
            {"interactorlist", new InteractorListController, Lines(kRanges), &ControllerSweep::CheckInteractorLists},
            {"celllist", new CellListController, Lines(kRanges), &ControllerSweep::CheckCellLists},
            {"lastwaycelllist", new LastWayCellListController, Lines(kListSizes), &ControllerSweep::CheckWayMemory},
            {"emitter", new EmitterController, Lines(kChances), &ControllerSweep::CheckEmitter},
            {"syncanim", new SyncAnimController, Lines(kPlain), &ControllerSweep::CheckSyncTime},
            {"velocityanim", new VelocityAnimController, Lines(kPlain), &ControllerSweep::CheckVelocityTime},
            {"systemtimeanim", new SystemTimeAnimController, Lines(kPlain), &ControllerSweep::CheckFractionTime},
            {"decaydestroy", new DecayDestroyController, Lines(kPlain), &ControllerSweep::CheckWear},
            {"decayanim", new DecayAnimController, Lines(kPlain), &ControllerSweep::CheckFractionTime},
            {"editmode", new EditmodeController, Lines(kPlain), &ControllerSweep::CheckVisibility}};
        // Each controller gets an empty file under its real name, then one file per damaged
        // variant. All of them are written before StartData, and cases later switch between them
        // by name.
        for (const Entry& entry : m_entries)
        {
            WriteData(std::string("controller/") + entry.name + ".ini", "");
            for (std::size_t v = 0; v < entry.variants.size(); ++v)
                WriteData("controller/" + VariantName(entry, v) + ".ini", entry.variants[v]);
        }
        StartData();
        // Must come before m_cellCount is read below, since that count is taken from the loaded
        // collision system.
        LoadCells(1000);
        m_hostScope = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &emittertest::DeclarePlacement;
        ActorHost::Install(&m_host);
        ObjectsHost::Install(&m_objects);
        for (const Entry& entry : m_entries)
            AISYSTEM()->AddController(entry.name, entry.controller);
        // This setting is global, so TearDown puts it back to 1.
        GLOBALDATE()->SetTicksPerDay(100);
        // Valid cell indices run from 0 to one below this count; CellIndex also hands out the
        // count itself as the first index past the end.
        m_cellCount = COLLISIONSYSTEM()->m_iVertexCount;
        // Comes last because it asks for hash keys, which are kept for the whole test so that the
        // snapshots need no lookup by name.
        KeepListKeys();
    }
    void TearDown() override
    {
        // The clock, the day length, the tick count and the hosts are global and outlive the
        // fixture. They are reset here before the base fixture ends the world, and the installed
        // hosts are members that are about to be destroyed.
        SystemTimeAnimController::SetClock(nullptr);
        GLOBALDATE()->SetTicksPerDay(1);
        AITIME()->SetCount(0);
        ActorHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        // Ended by hand so that the object host is gone before the base fixture tears down, not
        // after it as a member would be.
        m_hostScope.reset();
        CellWorldTest::TearDown();
    }

    // Pairs the controller's own lines with the intervals in turn and then adds each interval
    // alone. With the 12 ranges and 6 intervals, range 7 gets interval 7 % 6 = 1, giving "interval
    // = 0" with "maxrange = 1e30", and the result has 18 variants. A new line in either table
    // shifts which variant a case draws.
    template <std::size_t N>
    static std::vector<std::string> Lines(const char* const (&own)[N])
    {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < N; ++n)
            out.push_back(std::string(kIntervals[n % std::size(kIntervals)]) + own[n]);
        for (const char* interval : kIntervals)
            out.push_back(interval);
        return out;
    }
    // Variant 3 of celllist is "celllistsweep3", which SetUp writes as
    // controller/celllistsweep3.ini; ReadVariant relies on the same name.
    static std::string VariantName(const Entry& entry, std::size_t v)
    {
        return std::string(entry.name) + "sweep" + std::to_string(v);
    }
    // The controller reads one of its damaged entries as the AI system reads its own.
    void ReadVariant(const Entry& entry, std::size_t v)
    {
        // The name is changed only for the reading, which picks the data file by it. It goes back
        // to the registered name afterwards, and Initialize runs on the new values while the
        // variant's name is still set.
        entry.controller->SetName(String(VariantName(entry, v).c_str()));
        entry.controller->ReadParameters();
        entry.controller->Initialize();
        entry.controller->SetName(String(entry.name));
    }
    // The cast is unchecked, so the name has to belong to a controller of type T.
    template <class T> T* Controller(const char* name) const
    {
        return static_cast<T*>(AISYSTEM()->FindController(name));
    }

    // The generator of the case.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }
    // True once in n draws on average. Since it takes a remainder by n, n must not be 0.
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    template <class T, std::size_t N> T Draw(const T (&pool)[N]) { return pool[Below(N)]; }
    float Number() { return Draw(kNumbers); }
    // A third of the counts come from the extreme table and the rest are 0 to 5, close to the
    // lengths of the short lists, so that an index often falls just inside or just past an end.
    uint32 Count() { return OneIn(3) ? Draw(kCounts) : static_cast<uint32>(Below(6)); }
    // One draw in four is a point on the grid from 0 to 64000 in steps of 1000; the others are the
    // origin or hold values from the number table, NaN and infinities among them.
    NiPoint3 Point()
    {
        switch (Below(4))
        {
        case 0: return NiPoint3(0.0f, 0.0f, 0.0f);
        case 1: return NiPoint3(Number(), 0.0f, 0.0f);
        case 2: return NiPoint3(static_cast<float>(Below(65) * 1000), static_cast<float>(Below(65) * 1000), 0.0f);
        default: return NiPoint3(Number(), Number(), Number());
        }
    }
    // Half the draws lie outside the world: one step before the first cell, one past the last, and
    // both integer extremes. The other half are real cells, some of them aimed at the way, lawn
    // and mud so that the cell lists and the way memory have something to find.
    int32 CellIndex()
    {
        switch (Below(8))
        {
        case 0: return -1;
        case 1: return m_cellCount;
        case 2: return std::numeric_limits<int32>::max();
        case 3: return std::numeric_limits<int32>::min();
        case 4: return Cell(static_cast<int>(2 + Below(5)), 2); // the way
        case 5: return Cell(static_cast<int>(2 + Below(5)), static_cast<int>(3 + Below(3))); // lawn and mud
        default: return static_cast<int32>(Below(static_cast<std::size_t>(m_cellCount)));
        }
    }
    // The two extreme cases put the coordinates at opposite ends of the integer range, so a
    // difference or a square of them overflows if taken in 32 bits. On the grid, one place in four
    // has a cell that was drawn apart from its coordinates.
    cPosition Place()
    {
        switch (Below(5))
        {
        case 0: return cPosition();
        case 1:
            return cPosition(std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), CellIndex());
        case 2:
            return cPosition(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max(), CellIndex());
        default:
        {
            const int x = static_cast<int>(Below(65));
            const int y = static_cast<int>(Below(65));
            return cPosition(x * 1000, y * 1000, OneIn(4) ? CellIndex() : Cell(x, y));
        }
        }
    }
    // An id of the case: its objects (the actor itself among them), one that is gone, none.
    uint32 AnyId()
    {
        // Two draws in three take an object of the case. Kill leaves ids in m_ids, so even this
        // branch can return one that is gone.
        if (!m_ids.empty() && !OneIn(3))
            return m_ids[Below(m_ids.size())];
        if (!m_dead.empty() && OneIn(2))
            return m_dead[Below(m_dead.size())];
        // The first client-local id may belong to a real object, since MakeObject hands out ids
        // from there upwards.
        const uint32 odd[] = {0u, kNone, 99999999u, SyncAnimController::kFirstClientLocalId};
        return Draw(odd);
    }
    // Gives 0 to 5 ids, drawn independently, so the same id can stand in the list twice.
    STDvector<uint32> Ids()
    {
        STDvector<uint32> out(Below(6));
        for (uint32& id : out)
            id = AnyId();
        return out;
    }
    // Gives 0 to 5 cells, with repeats and with indices outside the world.
    STDvector<int32> Cells()
    {
        STDvector<int32> out(Below(6));
        for (int32& cell : out)
            cell = CellIndex();
        return out;
    }
    // A value list for a list of n entries: often shorter or longer.
    STDvector<float> Values(std::size_t n)
    {
        // For three entries the sizes are 3, 3, 2, 0 or 5. An empty list keeps 0 for the shorter
        // size, because n - 1 would wrap to a huge length.
        const std::size_t sizes[] = {n, n, n ? n - 1 : 0, 0, n + 2};
        STDvector<float> out(Draw(sizes));
        for (float& value : out)
            value = Number();
        return out;
    }
    // For a list of three the plain draw gives 0 to 5: 0, 1 and 2 stand inside, 3 stands exactly
    // at the end, 4 and 5 past it. One draw in three is taken from the extreme counts instead.
    uint32 Cursor(std::size_t n)
    {
        return OneIn(3) ? Draw(kCounts) : static_cast<uint32>(Below(n + 3));
    }
    // Gives 0 to 3 texts, possibly repeated. The pool must not be empty, as its size is the
    // divisor of the draw.
    STDvector<String> Texts(std::initializer_list<const char*> pool)
    {
        STDvector<String> out(Below(4));
        for (String& text : out)
            text = String(*(pool.begin() + Below(pool.size())));
        return out;
    }

    // Adds a variable of that name: mostly of its type, now and then of another, or not at all.
    template <class T, VariableType V = VariableTypeOf<T>()>
    void Give(GameObject& o, const char* name, const T& value)
    {
        // Nine draws in twelve add the proper value, one adds nothing, one a text and one a
        // number. When T is itself String or float, one of the damaged cases has the right type
        // and only an odd value.
        switch (Below(12))
        {
        case 0: return;
        case 1: o.AddVariable<String>(name, String("damaged")); return;
        case 2: o.AddVariable<float>(name, Number()); return;
        default:
            o.AddVariable<T, V>(name, value);
            return;
        }
    }
    // For variables whose kind must be stated because the C++ type alone does not settle it. A
    // tenth are texts, a tenth of the remaining nine tenths are left out, and so about 81 in 100
    // have the proper kind.
    template <class T, VariableType V> void GiveTyped(GameObject& o, const char* name, const T& value)
    {
        if (OneIn(10))
            o.AddVariable<String>(name, String("damaged"));
        else if (!OneIn(10))
            o.AddVariable<T, V>(name, value);
    }
    // Two objects in three get the flag, and it is true for one in oneIn of those; a missing flag
    // and a false one are therefore both common.
    void GiveFlag(GameObject& o, const char* name, std::size_t oneIn)
    {
        if (!OneIn(3))
            o.AddVariable<bool>(name, OneIn(oneIn));
    }
    // A list of ids or cells, its values and its cursor, each perhaps damaged; half the time none.
    template <class Element, VariableType V = VariableTypeOf<STDvector<Element>>()>
    void GiveList(GameObject& o, const std::string& stem, const STDvector<Element>& entries)
    {
        // Decides for all three variables at once. Past this point each of them is damaged on its
        // own, so a list may have values but no cursor, or a cursor of the wrong type.
        if (OneIn(2))
            return;
        Give<STDvector<Element>, V>(o, stem.c_str(), entries);
        Give(o, (stem + "value").c_str(), Values(entries.size()));
        Give(o, (stem + "pos").c_str(), Cursor(entries.size()));
    }

    // An object of the case with a random share of every controller's variables.
    GameObjectPtr MakeObject()
    {
        // One object in eight gets an id from the client-local range. The counter runs on across
        // cases and wraps after 9999, which keeps the ids within that many of the first one.
        const uint32 id =
            OneIn(8) ? SyncAnimController::kFirstClientLocalId + m_clientIds++ % 9999u : GameObjectManager::GetInstance()->NextId();
        GameObjectPtr o;
        if (!OneIn(4))
        {
            // An agent of the collision world, where the ground lets it stand.
            o = MakeAgent(id, At(static_cast<int>(Below(65)), static_cast<int>(Below(65))),
                          OneIn(2) ? "animal" : "visitor", {});
            // The world may refuse the object where the ground does not suit. Only accepted ids
            // are noted, because Kill and RemoveCaseObjects take exactly those out again.
            if (COLLISIONSYSTEM()->AddObject(o))
                m_inWorld.push_back(id);
        }
        else
            o = aitest::MakeObject(id);
        m_ids.push_back(id);
        GameObject& g = *o;
        // Names the controller that rates offers; SetScene sets its use and offer. A quarter of
        // the objects name none.
        o->m_sActorControllerName = OneIn(4) ? "" : "rating";

        // The lists and what the scan hands in.
        Give(g, "influenceradius", OneIn(2) ? 1000.0f * static_cast<float>(Below(70)) : Number());
        Give(g, "newinteractorlist", Ids());
        GiveTyped<STDvector<int32>, VAR_INT_VECTOR>(g, "newcelllist", Cells());
        STDvector<NeedCode> needs(Below(5));
        for (NeedCode& need : needs)
            need = NeedCode(Draw(kNeeds));
        Give(g, "needlist", needs);
        for (const NeedCode need : needs)
        {
            // Codes outside the table stay in needlist for the controllers to meet, but they must
            // not be used here to look up a key.
            if (need <= 0 || need >= NeedCodes::kCount)
                continue;
            // The same need can be drawn twice, so its value and its list are added only if they
            // are not there yet.
            if (!g.HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need)))
                g.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.5f);
            if (NeedCodes::IsListNeed(need) && !g.HasVariable<STDvector<uint32>>(NeedCodes::GetKey(NeedCodes::kKeyList, need)))
                GiveList(g, std::string(NeedCodes::ListKeyName(need)), Ids());
        }
        for (const char* stem : kFixedLists)
            if (OneIn(3))
                GiveList(g, stem, Ids());
        for (const char* stem : kCellLists)
            if (OneIn(2))
                GiveList<int32, CellListController::kCellsKind>(g, stem, Cells());
        // An agent already carries some of these flags; those stay as they are and only the
        // missing ones are drawn.
        for (const char* flag : {"colliding", "staff", "visitor", "passenger", "gravitymode", "door", "roofing",
                                 "building", "fence", "waymode", "indoor", "actor"})
            if (!g.HasVariable<bool>(flag))
                GiveFlag(g, flag, 3);
        // The checks that newinteractorlist and newcelllist are emptied apply only to objects that
        // are not colliding, so a quarter are set that way to keep those checks in use.
        if (OneIn(4))
            g.GetVariable<bool>(COLLIDING) = false;
        for (const char* number : {"escapedistance", "heat", "trainlevel", "stability"})
            Give(g, number, Number());
        Give(g, "kind", String(OneIn(2) ? "goat" : "sheep"));
        Give(g, "watchedspecieslist", Texts({"goat", "sheep", ""}));
        // An agent already has a position, which is overwritten for one in three. The object then
        // claims a place that differs from where the collision world put it.
        if (!g.HasVariable<cPosition>(POSITION))
            Give(g, "position", Place());
        else if (OneIn(3))
            g.GetVariable<cPosition>(POSITION) = Place();
        if (!g.HasVariable<NiPoint3>(DIMENSION))
            Give(g, "dimension", Point());
        if (!g.HasVariable<NiPoint3>(ROTATION))
            Give(g, "rotation", Point());
        else if (OneIn(3))
            g.GetVariable<NiPoint3>(ROTATION).z = Number();
        if (!g.HasVariable<NiPoint3>(TRANSLATION))
            Give(g, "translation", Point());

        // The way memory.
        if (g.HasVariable<int32, VAR_INT>(CELL))
            g.GetVariable<int32, VAR_INT>(CELL) = CellIndex();
        else
            GiveTyped<int32, VAR_INT>(g, "cell", CellIndex());
        GiveTyped<int32, VAR_INT>(g, "lastwaycell", CellIndex());
        Give(g, "lastwaycelldirection", Number());
        GiveTyped<STDvector<int32>, VAR_INT_VECTOR>(g, "lastwaycelllist", Cells());

        // Emitters.
        if (OneIn(2))
        {
            // Targets and folders are drawn apart, so many pairs name no template: kite in special
            // exists, while kite in toys and goat in special do not. One target carries its folder
            // in its own name.
            Give(g, "emittertarget", Texts({"balloon", "kite", "goat", "nothing", "", "special\\balloon"}));
            Give(g, "emitterfolder", Texts({"special", "animals", "toys", "nowhere", ""}));
            if (OneIn(2))
                Give(g, "emitterstate", Texts({"airport", "outdoor", "", "elsewhere"}));
            // A count that is positive but huge is a burst of that many attempts, as the data says.
            const uint32 bursts[] = {0u, 1u, 2u, 3u, 5u, 50u, 0x80000000u, 0xFFFFFFFEu, kNone};
            // The ordinary counts stop at 50 and the others have the top bit set. The count table
            // is not used here, because its 0x7FFFFFFF would be a burst of about two billion
            // attempts.
            if (OneIn(2))
                Give(g, "emittercount", Draw(bursts));
            for (const char* count : {"emittermax", "emitterglobalmin", "emitterglobalmax"})
                if (OneIn(2))
                    Give(g, count, Count());
            GiveFlag(g, "emitterpermanent", 2);
            if (OneIn(2))
                Give(g, "chanceemission", Number());
            if (OneIn(3))
                Give(g, "emitteroffset", Point());
        }
        if (!g.HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
            Give(g, "linkedobjects", OneIn(2) ? STDvector<uint32>() : Ids());

        // Animation times and wear.
        Give(g, "time", Number());
        if (OneIn(2))
            Give(g, "maxtime", Number());
        for (const char* flag : {"started", "loop", "autodestroyer", "particle", "play", "soluble", "shit", "obstacle",
                                 "waypoint", "invisible"})
            if (!g.HasVariable<bool>(flag))
                GiveFlag(g, flag, 2);
        for (const char* point : {"movetranslation", "lastmovetranslation", "moverotation", "lastmoverotation"})
            Give(g, point, Point());
        Give(g, "blendtime", Number());
        Give(g, "movetime", Number());
        // The -1 is first widened to an unsigned size and then cut to 16 bits, which gives -1
        // again; the other values are 0 to 2.
        Give(g, "moveinterpolation", static_cast<int16>(OneIn(2) ? Below(3) : -1));
        if (OneIn(2))
        {
            Give(g, "decay", Number());
            Give(g, "decayspeed", Number());
        }
        if (OneIn(2))
            Give(g, "maxwaterdepth", Number());
        if (OneIn(4))
        {
            Give(g, "graphicarray", Texts({"damaged", "undamaged", "other"}));
            Give(g, "morphstate", String(OneIn(2) ? "damaged" : "undamaged"));
        }
        // Half the ids are 0 to 2, the same range as the selected way in SetScene, so waypoints of
        // the selected way and of other ways both occur.
        Give(g, "wayparentid", OneIn(2) ? static_cast<uint32>(Below(3)) : AnyId());
        return o;
    }

    // The ids of the case's objects and what the emitters made, for the next case.
    void RemoveCaseObjects()
    {
        // Objects leave the controllers first, then the collision world, then the manager, so each
        // step still finds them known to the next. The id list is copied because RemoveObject
        // changes the list being walked.
        for (const Entry& entry : m_entries)
            for (const uint32 id : STDvector<uint32>(entry.controller->GetObjectIds()))
                entry.controller->RemoveObject(id);
        // Killed objects are still in this list and are removed a second time. Objects made by
        // emitters are in no list of the sweep and have to be found by their template, or they
        // would count towards the next case.
        std::vector<uint32> all = m_ids;
        for (const auto& [name, folder] : kTemplates)
        {
            STDvector<uint32> made;
            GameObjectManager::GetInstance()->FindObjectIds(made, folder, name);
            all.insert(all.end(), made.begin(), made.end());
        }
        for (const uint32 id : m_inWorld)
            COLLISIONSYSTEM()->RemoveObject(id);
        for (const uint32 id : all)
            GameObjectManager::GetInstance()->RemoveObject(id);
        m_ids.clear();
        m_inWorld.clear();
        m_dead.clear();
    }
    // An id that the manager finds but answers with a null object counts as gone.
    bool Alive(uint32 id) const
    {
        GameObjectPtr object;
        return GameObjectManager::GetInstance()->GetObject(id, &object) && object;
    }
    // Destroys an object without telling the controllers, which go on holding its id; so do m_ids
    // and m_inWorld. Later updates and calls then meet an id with nothing behind it.
    void Kill(uint32 id)
    {
        if (std::find(m_inWorld.begin(), m_inWorld.end(), id) != m_inWorld.end())
            COLLISIONSYSTEM()->RemoveObject(id);
        GameObjectManager::GetInstance()->RemoveObject(id);
        m_dead.push_back(id);
    }

    // The list keys of a stem, or of two stems mixed up.
    static InteractorListController::ListKeys KeysOf(const std::string& list, const std::string& other)
    {
        // The cursor key may come from another list: with "listdoor" and "listfence" the result is
        // listdoor, listdoorvalue and listfencepos.
        return {HashKeyCache::GetKey(list), HashKeyCache::GetKey(list + "value"), HashKeyCache::GetKey(other + "pos")};
    }
    InteractorListController::ListKeys AnyListKeys()
    {
        const std::string list = Draw(kFixedLists);
        // One draw in six takes its cursor from a second list, whose length has nothing to do with
        // the first, so the cursor may stand past the end.
        return KeysOf(list, OneIn(6) ? std::string(Draw(kFixedLists)) : list);
    }
    // Returns null when the drawn id has no object, and Call passes that null on to many of the
    // methods.
    GameObjectPtr AnyObject()
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(AnyId(), &object);
        return object;
    }
    // Counts the objects of the four templates in the whole manager. Only the difference between
    // two counts is used, so what was already there does not matter.
    std::size_t CountMade() const
    {
        std::size_t total = 0;
        for (const auto& [name, folder] : kTemplates)
        {
            STDvector<uint32> made;
            GameObjectManager::GetInstance()->FindObjectIds(made, folder, name);
            total += made.size();
        }
        return total;
    }
    // Read afresh at each check, since Call can switch either role in the middle of a case.
    bool HeldBack() const { return m_host.client || m_host.replaying; }

    // The roles, neighbours and controller entries of the case.
    void SetScene()
    {
        m_host.client = OneIn(8);
        m_host.replaying = OneIn(8);
        m_host.locationService = OneIn(4);
        m_host.animalLimit = OneIn(4);
        // The depths lie around the small water depths an object may have as its maximum, with a
        // negative one, an infinite one and one that is no number.
        const float depths[] = {0.0f, 0.5f, 1.5f, kNaN, -1.0f, kInf};
        m_host.depth = Draw(depths);
        m_host.wayEditorOpen = OneIn(2);
        m_host.selectedWay = static_cast<uint32>(Below(3));
        m_application.editorOpen = OneIn(2);
        const char* const states[] = {"airport", "outdoor", "", "elsewhere"};
        m_objects.state = String(Draw(states));
        const int32 uses[] = {0, 200, 110};
        m_rating->use = static_cast<AnimCode>(Draw(uses));
        m_rating->offer = Number();
        // 43200 is half of a day's 86400 seconds and 86399 its last second; -1 is a time before
        // the epoch, and the last two are the ends of the type.
        const std::time_t clocks[] = {0, 43200, 43201, 86399, -1, 1700000000, std::numeric_limits<std::time_t>::max(),
                                      std::numeric_limits<std::time_t>::min()};
        // Half the cases take a time in the first 200000 seconds, a little over two days, so day
        // boundaries are crossed without extreme values.
        g_sweepNow = OneIn(2) ? static_cast<std::time_t>(Below(200000)) : Draw(clocks);
        for (const Entry& entry : m_entries)
        {
            const std::size_t v = Below(entry.variants.size());
            // The fallbacks are tested straight after the reading and before an object joins, so a
            // wrong limit shows up here and not as a puzzling failure in an update.
            ReadVariant(entry, v);
            CheckEntryFallbacks(entry, entry.variants[v]);
        }
    }

    // A range that is no number, negative or past every float is the default 100; an interval
    // below 1 is 1; a list size that came negative or past the signed range is 0.
    static void CheckEntryFallbacks(const Entry& entry, const std::string& text)
    {
        EXPECT_GE(entry.controller->m_iInterval, 1) << entry.name << " " << text;
        // Returns false if the key is missing or no number follows, as in "maxrange = far". The
        // text "nan" and "inf" do parse, so callers have to test the range of the result as well.
        const auto value = [&](const char* key, double& out)
        {
            const std::size_t at = text.find(key);
            if (at == std::string::npos)
                return false;
            const char* begin = text.c_str() + at + std::string(key).size();
            char* end = nullptr;
            out = std::strtod(begin, &end);
            return end != begin;
        };
        // Shared by the checks below: a failed range test still leaves the parsed number here, and
        // the list size check reads it again in its second branch.
        double number = 0.0;
        const auto checkRange = [&](float range)
        {
            // Holds for each variant, including those whose exact result is not compared further
            // down.
            EXPECT_TRUE(std::isfinite(range) && range >= 0.0f) << text << ": " << range;
            // A missing entry is the default; text that is no number or a number past every
            // float ("inf" among them) the data reader reads as it reads every float.
            if (text.find("maxrange") == std::string::npos)
            {
                EXPECT_FLOAT_EQ(100.0f, range) << text;
            }
            else if (value("maxrange = ", number) && std::fabs(number) <= std::numeric_limits<float>::max())
            {
                // -5 must give 100, 0 must stay 0 and 3.4e38 must stay itself. 1e39 and infinity
                // are past the float limit and NaN fails the comparison, so for them only the
                // finite test above applies.
                EXPECT_FLOAT_EQ(number >= 0.0 ? static_cast<float>(number) : 100.0f, range) << text;
            }

        };
        // The casts pick the checks by the real type: two controllers have a range, one has a list
        // size, and the others stop at the interval.
        if (auto* lists = dynamic_cast<InteractorListController*>(entry.controller))
            checkRange(lists->GetMaxRange());
        if (auto* cells = dynamic_cast<CellListController*>(entry.controller))
            checkRange(cells->GetRange().m_fMaxRange);
        if (auto* way = dynamic_cast<LastWayCellListController*>(entry.controller))
        {
            EXPECT_LE(way->GetMaxListSize(), static_cast<uint32>(std::numeric_limits<int32>::max())) << text;
            // 8 must stay 8. For -1 and 4294967295 this test fails and the next branch expects 0;
            // for 2147483648 and 99999999999 only the upper limit above is required.
            if (value("maxlistsize = ", number) && number >= 0.0 && number <= 2147483647.0)
            {
                EXPECT_EQ(static_cast<uint32>(number), way->GetMaxListSize()) << text;
            }
            else if (text.find("maxlistsize = -") != std::string::npos || number == 4294967295.0)
            {
                EXPECT_EQ(0u, way->GetMaxListSize()) << text;
            }
        }
    }

    // What the checks compare after an update.
    struct Before
    {
        // A list that the object lacked has no entry here, so whatever is found in it after the
        // update counts as new.
        std::map<std::string, std::vector<uint32>> lists;
        std::map<std::string, std::vector<int32>> cells;
        uint32 links = 0;
        // Tells a missing time from a time of 0, which the field below cannot do.
        bool hasTime = false;
        float time = 0.0f;
        float decay = 0.0f;
        std::size_t made = 0;
    };
    // The interactor lists the sweep gives (the fixed ones and those of its needs) and the cell lists.
    void KeepListKeys()
    {
        for (const char* name : kFixedLists)
            m_idLists.emplace_back(name, HashKeyCache::GetKey(name));
        // The code is tested against the table before its name is asked for. A need whose list is
        // also a fixed one would stand here twice, which only repeats its checks.
        for (const int32 need : kNeeds)
            if (need > 0 && need < NeedCodes::kCount && NeedCodes::IsListNeed(NeedCode(need)))
            {
                const std::string name(NeedCodes::ListKeyName(NeedCode(need)));
                m_idLists.emplace_back(name, HashKeyCache::GetKey(name));
            }
        for (const char* name : kCellLists)
            m_cellLists.emplace_back(name, HashKeyCache::GetKey(name));
    }
    // What the controller's checks need of the object before its update.
    Before Snap(const std::string& controller, const GameObjectPtr& o) const
    {
        // The lists are copied, because the update changes them in place. Only the part that the
        // controller's check needs is filled; the rest keeps its defaults.
        Before before;
        if (controller == "interactorlist")
            for (const auto& [name, key] : m_idLists)
                if (const auto* ids = FindVariable<STDvector<uint32>>(*o, key))
                    before.lists[name].assign(ids->begin(), ids->end());
        if (controller == "celllist")
            for (const auto& [name, key] : m_cellLists)
                if (const auto* cells = CellListController::FindCells(*o, key))
                    before.cells[name].assign(cells->begin(), cells->end());
        if (controller == "emitter")
        {
            // Links belong to the one object, while the made count covers the whole manager; the
            // first is compared with the emitter's maximum and the second with the ban on a client
            // or in a replay.
            before.links = ObjectLinkManager::GetInstance()->CountLinks(o);
            before.made = CountMade();
        }
        if (const float* time = FindVariable<float>(*o, TIME))
            before.hasTime = true, before.time = *time;
        if (const float* decay = FindVariable<float>(*o, DECAY))
            before.decay = *decay;
        return before;
    }
    // A flag that is missing or has the wrong type reads as false.
    static bool Flag(const GameObject& o, HashKey key)
    {
        const bool* flag = FindVariable<bool>(o, key);
        return flag && *flag;
    }
    // NaN differs from itself under ==, so an untouched NaN would otherwise look like a change.
    static bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

    // One controller's update of one object, and what it must leave.
    // One controller's update of one object, and what it must leave.
    void UpdateAndCheck(const Entry& entry, const GameObjectPtr& o)
    {
        // Has to be taken before OnUpdate, as the update works on the very object that is
        // compared.
        const Before before = Snap(entry.name, o);
        const uint32 id = o->GetId();
        const std::string what = std::string(entry.name) + " object " + std::to_string(id);
        entry.controller->OnUpdate(o);
        // Asked of the manager and not of the pointer, which still holds the object after it has
        // been removed.
        if (!Alive(id))
        {
            // Only wear, an ended animation and a removed particle destroy.
            const std::string name = entry.name;
            EXPECT_TRUE(name == "decaydestroy" || name == "syncanim") << what;
            EXPECT_FALSE(HeldBack() && name == "decaydestroy") << what;
            // Noted as gone so that AnyId can hand it out; its entry in m_ids stays for the
            // clean-up.
            m_dead.push_back(id);
            return;
        }
        (this->*entry.check)(entry, before, o, what);
    }

    // The actor's own id and ids of objects that are gone are never filed; what the scan
    // handed in is taken.
    void CheckInteractorLists(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        for (const auto& [list, key] : m_idLists)
            if (const auto* ids = FindVariable<STDvector<uint32>>(*o, key))
            {
                const auto found = before.lists.find(list);
                for (const uint32 filed : *ids)
                {
                    // The damaged lists may start with the actor's own id or with ids that are
                    // gone. Only ids that were not in the list before the update are judged.
                    if (found != before.lists.end() &&
                        std::find(found->second.begin(), found->second.end(), filed) != found->second.end())
                        continue;
                    EXPECT_NE(filed, o->GetId()) << what << " " << list;
                    EXPECT_TRUE(Alive(filed)) << what << " " << list << " " << filed;
                }
            }
        // A colliding actor may keep its new interactors, so nothing is required of it.
        if (!Flag(*o, COLLIDING))
            if (const auto* met = FindVariable<STDvector<uint32>>(*o, NEWINTERACTORLIST))
            {
                EXPECT_TRUE(met->empty()) << what;
            }
    }
    // Only cells of the world are filed, the new ones are taken and the query bounds cleared.
    void CheckCellLists(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        // The query radius belongs to the collision system that all objects share; a value left
        // behind would carry over into the next query.
        EXPECT_EQ(0, COLLISIONSYSTEM()->m_iQueryRadius) << what;
        for (const auto& [list, key] : m_cellLists)
            if (const auto* cells = CellListController::FindCells(*o, key))
            {
                const auto found = before.cells.find(list);
                // Cells outside the world that were already in the damaged list are passed over; a
                // cell that appears for the first time must have a valid index.
                for (const int32 filed : *cells)
                    if (found == before.cells.end() ||
                        std::find(found->second.begin(), found->second.end(), filed) == found->second.end())
                    {
                        EXPECT_TRUE(filed >= 0 && filed < m_cellCount) << what << " " << list << " " << filed;
                    }
            }
        if (!Flag(*o, COLLIDING))
            if (const auto* fresh = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*o, NEWCELLLIST))
            {
                EXPECT_TRUE(fresh->empty()) << what;
            }
    }
    // A walker on the way remembers its cell within the limit.
    void CheckWayMemory(const Entry& entry, const Before&, const GameObjectPtr& o, const std::string& what)
    {
        // Read after the update. An object that is indoors, not in way mode, without a cell or not
        // on a way cell has nothing to remember and is not judged.
        const int32* cell = FindVariable<int32, VAR_INT>(*o, CELL);
        if (Flag(*o, INDOOR) || !Flag(*o, WAYMODE) || !cell || !LastWayCellListController::IsWayCell(*cell))
            return;
        const uint32 limit = static_cast<LastWayCellListController*>(entry.controller)->GetMaxListSize();
        const auto* list = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*o, LASTWAYCELLLIST);
        ASSERT_TRUE(list) << what;
        EXPECT_LE(list->size(), limit) << what;
        // With a limit of 0 the list must exist but stay empty, so the cell must not be found in
        // it; with any other limit it must be found. lastwaycell is set in both cases.
        EXPECT_EQ(limit != 0, LastWayCellListController::IsInLastWayCells(o, *cell)) << what;
        const int32* last = FindVariable<int32, VAR_INT>(*o, LASTWAYCELL);
        ASSERT_TRUE(last) << what;
        EXPECT_EQ(*cell, *last) << what;
    }
    // Nothing is made on a client or in a replay, and never past the emitter's maximum.
    void CheckEmitter(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        if (HeldBack())
        {
            EXPECT_EQ(before.made, CountMade()) << what;
        }
        const uint32* maximum = FindVariable<uint32>(*o, EMITTERMAX);
        // A damaged link list can be past the maximum from the start, and then nothing is
        // required. With a maximum of 3 and 2 links before, 3 afterwards is allowed and 4 is not.
        if (maximum && before.links < *maximum)
        {
            EXPECT_LE(ObjectLinkManager::GetInstance()->CountLinks(o), *maximum) << what;
        }
    }
    // A negative time or one that is no number holds; so does a graphic that plays itself.
    void CheckSyncTime(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        const float* time = FindVariable<float>(*o, TIME);
        if (!before.hasTime || !time)
            return;
        // Written as a negation so that NaN is caught along with the negative times; "time < 0"
        // would let NaN through. Negative zero counts as 0 and may move.
        if (!(before.time >= 0.0f) || Flag(*o, PLAY))
        {
            EXPECT_TRUE(Same(before.time, *time)) << what << " " << before.time << " -> " << *time;
        }
        // A number must not turn into NaN, though an infinite time is allowed here.
        EXPECT_FALSE(std::isnan(*time) && !std::isnan(before.time)) << what;
    }
    // A time that moves moves to a finite number.
    void CheckVelocityTime(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        const float* time = FindVariable<float>(*o, TIME);
        // A time that was NaN or infinite may stay as it is; only a changed time has to be finite.
        if (before.hasTime && time && !Same(before.time, *time))
        {
            EXPECT_TRUE(std::isfinite(*time)) << what << " " << before.time << " -> " << *time;
        }
    }
    // The dial and the wear show as a time within [0, 1].
    void CheckFractionTime(const Entry& entry, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        const float* time = FindVariable<float>(*o, TIME);
        // Shared by two controllers. The system time applies to each object with a time, while
        // decay is shown only on an object that has a decay of the right type.
        const bool shown = std::string(entry.name) == "systemtimeanim" || FindVariable<float>(*o, DECAY);
        if (time && shown && !Same(before.time, *time))
        {
            EXPECT_TRUE(*time >= 0.0f && *time <= 1.0f) << what << " " << *time;
        }
    }
    // Wear stays within [0, 1) on an object that lives on, and holds on a client or in a replay.
    void CheckWear(const Entry&, const Before& before, const GameObjectPtr& o, const std::string& what)
    {
        const float* decay = FindVariable<float>(*o, DECAY);
        // The decay compared here is 0 if the object had none before, so a wear that appears
        // during a held-back update must be 0 as well.
        if (HeldBack() && decay)
        {
            EXPECT_TRUE(Same(before.decay, *decay)) << what;
        }
        else if (decay && FindVariable<float>(*o, DECAYSPEED))
        {
            // Wear that reaches 1 destroys the object, and UpdateAndCheck returns before this
            // point, so a survivor has to be below 1. NaN fails both comparisons. Without a decay
            // speed nothing is required.
            EXPECT_TRUE(*decay >= 0.0f && *decay < 1.0f) << what << " " << *decay;
        }
    }
    // Hidden unless the editor is open, and then the waypoints of ways not selected.
    void CheckVisibility(const Entry&, const Before&, const GameObjectPtr& o, const std::string& what)
    {
        const bool* hidden = FindVariable<bool>(*o, INVISIBLE);
        // Required of each object, even one that came without the variable or with a text in its
        // place.
        ASSERT_TRUE(hidden) << what;
        const uint32* way = FindVariable<uint32>(*o, WAYPARENTID);
        // A waypoint without a way id counts as belonging to way 0 and so is shown when way 0 is
        // selected.
        const bool otherWay = Flag(*o, WAYPOINT) && m_host.wayEditorOpen && (way ? *way : 0u) != m_host.selectedWay;
        // With the editor closed everything is hidden. With both editors open and way 1 selected,
        // a waypoint of way 2 is hidden and one of way 1 is shown; with the way editor closed both
        // are shown.
        EXPECT_EQ(!m_application.editorOpen || otherWay, *hidden) << what;
    }

    // A new pass starts at 0 unless the cursor still stands inside its list.
    template <class Element> static void ExpectCursorWithin(const GameObjectPtr& o, HashKey list, HashKey cursor)
    {
        // No object or no usable cursor leaves nothing to test. In a list of three a cursor of 2
        // may stay and one of 3 must be 0; without a usable list only 0 is right.
        const uint32* at = o ? FindVariable<uint32>(*o, cursor) : nullptr;
        const auto* entries = o ? FindVariable<STDvector<Element>>(*o, list) : nullptr;
        if (at)
        {
            EXPECT_TRUE(*at == 0 || (entries && *at < entries->size())) << "cursor " << *at;
        }
    }

    // One of the calls the actor controllers and the game make between the updates.
    void Call()
    {
        // May be null. Cases 13 to 16 test for that before they call; the others that take the
        // object pass the null on, as those methods have to cope with it.
        const GameObjectPtr o = AnyObject();
        auto* lists = Controller<InteractorListController>("interactorlist");
        auto* cells = Controller<CellListController>("celllist");
        auto* emitter = Controller<EmitterController>("emitter");
        const CellListController::CellList& cellList = *Draw(kCellListKeys);
        const NeedCode need = NeedCode(Draw(kNeeds));
        // Drawn from as the limit of a search step, so a step may be allowed nothing, a negative
        // number or practically everything.
        const int32 limits[] = {-1, 0, 1, 10, std::numeric_limits<int32>::max()};
        switch (Below(20))
        {
        case 0: SyncAnimController::StartById(AnyId()); break;
        case 1: SyncAnimController::StopById(AnyId()); break;
        case 2: SyncAnimController::AutoDestroy(o); break;
        case 3:
        {
            const InteractorListController::ListKeys keys = AnyListKeys();
            InteractorListController::ResetListCursor(o, keys.list, keys.cursor);
            ExpectCursorWithin<uint32>(o, keys.list, keys.cursor);
            break;
        }
        case 4:
            CellListController::RestartCursor(o, cellList.cells, cellList.cursor);
            ExpectCursorWithin<int32>(o, cellList.cells, cellList.cursor);
            break;
        case 5:
        {
            // The last argument runs from -1 to 3; the cast comes before the subtraction so that 0
            // gives -1 and does not wrap. The result is dropped, as the call only has to finish.
            const cPosition found =
                LastWayCellListController::FindNewWayCell(o, CellIndex(), static_cast<int32>(Below(5)) - 1);
            (void)found;
            LastWayCellListController::IsInLastWayCells(o, CellIndex());
            break;
        }
        case 6:
        {
            const std::size_t made = CountMade();
            EmitterController::FillGlobalMinimums();
            if (HeldBack())
            {
                EXPECT_EQ(made, CountMade()) << "the load fill held back";
            }
            break;
        }
        case 7:
            if (OneIn(2))
                emitter->Emit(o);
            else
                emitter->Update(o, OneIn(2));
            break;
        case 8:
        {
            const InteractorListController::ListKeys keys = AnyListKeys();
            // One call in four passes the cursor's key as that of the values, so a single number
            // stands where a list is expected. The index is often past the end.
            InteractorListController::RemoveListEntry(o, keys.list, OneIn(4) ? keys.cursor : keys.values, Count());
            break;
        }
        case 9:
        {
            const GameObjectPtr other = AnyObject();
            // Two null objects are equal as well, so at most one of the pair is null when the
            // entry is added.
            if (other != o)
                InteractorListController::AddListEntry(o, other, AnyListKeys(), Number());
            break;
        }
        case 10: lists->PruneList(o, AnyListKeys()); break;
        case 11: lists->EvaluateNextEntry(o, AnyListKeys(), need, Draw(limits)); break;
        case 12: lists->EvaluateNextEntryByDistance(o, AnyListKeys(), need, Number()); break;
        case 13:
            if (o)
            {
                // Drawn once and used twice, so the cell object and the index handed to AddCell
                // agree, even for an index outside the world.
                const int32 cell = CellIndex();
                CellListController::AddCell(o, COLLISIONSYSTEM()->GetCellObject(cellList.kind, cell), cellList, cell,
                                            Number());
            }
            break;
        case 14:
            if (o)
                CellListController::RemoveCellAt(o, cellList, Count());
            break;
        case 15:
            if (o)
            {
                switch (Below(4))
                {
                case 0: cells->RefreshCellList(o, cellList); break;
                case 1: cells->EvaluateNextCell(o, cellList, need, Draw(limits)); break;
                case 2: cells->EvaluateNextWaySideCell(o, cellList, Draw(limits)); break;
                default: cells->EvaluateNextCellByDistance(o, cellList, Number()); break;
                }
            }
            break;
        case 16:
            if (o)
            {
                // Updates empty this list, so it is filled again here; otherwise the call below
                // would often have nothing to take in.
                if (auto* fresh = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*o, NEWCELLLIST))
                    *fresh = Cells();
                cells->IntegrateNewCells(o);
            }
            break;
        case 17:
            // May pick an id that is already gone, which is then simply noted a second time.
            if (!m_ids.empty())
                Kill(m_ids[Below(m_ids.size())]);
            break;
        case 18:
            // The roles change while objects are joined, so emitters and wear are stopped and
            // released in mid-case and not only at the start.
            if (OneIn(2))
                m_host.client = !m_host.client;
            else
                m_host.replaying = !m_host.replaying;
            break;
        default:
            if (OneIn(2))
                SyncAnimController::Start(o);
            else
                SyncAnimController::Stop(o);
            break;
        }
    }

    void RunCase()
    {
        // Comes before the objects so that they join controllers that have already read the
        // damaged entries.
        SetScene();
        // At least two objects, so the draws from m_ids below never divide by zero.
        const std::size_t objects = 2 + Below(6);
        for (std::size_t n = 0; n < objects; ++n)
            MakeObject();
        if (OneIn(3))
            m_host.airplane = m_ids[Below(m_ids.size())];
        // Done before the join, so that the other objects' lists and links may name something that
        // is already gone.
        if (OneIn(4))
            Kill(m_ids[Below(m_ids.size())]);

        // Join: the burst of an emitter makes nothing on a client or in a replay.
        for (const uint32 id : std::vector<uint32>(m_ids))
            for (const Entry& entry : m_entries)
                if (!OneIn(8) && Alive(id))
                {
                    // Counting walks the whole manager, so it is done only for the controller that
                    // makes objects.
                    const bool emitter = std::string(entry.name) == "emitter";
                    const std::size_t made = emitter ? CountMade() : 0;
                    entry.controller->AddObject(id);
                    if (HeldBack() && emitter)
                    {
                        EXPECT_EQ(made, CountMade()) << "join of " << id;
                    }
                }

        const std::size_t ticks = 1 + Below(5);
        // Stops at the first failure, so the log shows its cause and not what follows from it.
        for (std::size_t tick = 0; tick < ticks && !HasFailure(); ++tick)
        {
            AITIME()->IncCount();
            for (const Entry& entry : m_entries)
            {
                if (OneIn(8))
                {
                    // One pass in eight goes through the controller's own Update without the
                    // checks per object. The other passes call OnUpdate directly on each object
                    // held, so the checks do not depend on the drawn interval.
                    entry.controller->Update();
                    continue;
                }
                // A copy, because an update can destroy objects and make new ones while the loop
                // runs. Ids that join meanwhile wait for the next pass.
                for (const uint32 id : STDvector<uint32>(entry.controller->GetObjectIds()))
                {
                    GameObjectPtr object;
                    // An earlier update in this pass, or a call after the last tick, may have
                    // removed the object.
                    if (GameObjectManager::GetInstance()->GetObject(id, &object) && object)
                        UpdateAndCheck(entry, object);
                }
            }
            for (std::size_t n = Below(4); n > 0; --n)
                Call();
        }
        // Leave: a few objects go before the rest.
        for (const Entry& entry : m_entries)
            if (OneIn(2))
                entry.controller->RemoveObject(AnyId());
    }

    // A value list shorter than its ids is padded with 0 once, with one record.
    static void CheckPaddingRecords(const objecttest::LogCapture& log)
    {
        std::set<std::string> padded;
        for (const WString& record : log.Debug())
        {
            const std::string text = objecttest::LogCapture::Narrow(record);
            const std::size_t at = text.find(" values; the missing values are 0");
            if (at == std::string::npos)
                continue;
            const std::size_t from = text.find("object ");
            const std::size_t to = text.find(" has ");
            // The key is the text from "object " up to " has ", which says who was padded but not
            // how many values were missing; a second padding is therefore found even if the
            // numbers differ.
            const std::string key = text.substr(from, to - from);
            EXPECT_TRUE(padded.insert(key).second) << "padded twice: " << text;
        }
    }

    SweepHost m_host;
    SweepObjects m_objects;
    SweepApplication m_application;
    // Held by pointer so that SetUp can open it after the world is loaded and TearDown can close
    // it before the base fixture ends.
    std::unique_ptr<ObjectHostScope> m_hostScope;
    std::vector<Entry> m_entries;
    // Seeded anew for each case. A draw that is added, dropped or moved changes everything drawn
    // after it, so earlier failing case numbers then stand for different cases.
    std::mt19937 m_random;
    int32 m_cellCount = 0;
    uint32 m_clientIds = 0;
    // Each object made by MakeObject, including those killed since; the clean-up relies on this
    // being complete.
    std::vector<uint32> m_ids;
    std::vector<uint32> m_inWorld;
    // Ids known to be gone in this case, kept so that AnyId can offer them on purpose; an id may
    // appear more than once.
    std::vector<uint32> m_dead;
    std::vector<std::pair<std::string, HashKey>> m_idLists;
    std::vector<std::pair<std::string, HashKey>> m_cellLists;
};

TEST_F(ControllerSweep, DamagedObjectsAndEntriesOnlyFinishAndKeepTheFallbacks)
{
    const char* count = std::getenv("SKYROUTE_CONTROLLER_SWEEP");
    const char* first = std::getenv("SKYROUTE_CONTROLLER_SWEEP_FIRST");
    // Text that is no number reads as 0, which runs no case at all.
    const long cases = count ? std::atol(count) : 100;
    const long start = first ? std::atol(first) : 0;
    SystemTimeAnimController::SetClock(&SweepClock);
    // Ends at the first failing case, because its objects and controller state could disturb the
    // ones that follow.
    for (long c = start; c < start + cases && !HasFailure(); ++c)
    {
        // Puts the case number into each failure message; that number is what the start variable
        // takes.
        SCOPED_TRACE("case " + std::to_string(c));
        // The product wraps in 32 bits, which spreads neighbouring cases far apart: case 0 is
        // seeded with 99, case 1 with 2654435860 and case 2 with 1013904325.
        m_random.seed(static_cast<uint32>(c) * 2654435761u + 99u);
        // The game's own generator is separate from the sweep's and needs its own seed, or chances
        // drawn from it would depend on the cases that ran before.
        MTRAND()->Seed(static_cast<uint32>(c));
        // The records are read in one case of four: writing them is most of a case's time.
        std::optional<objecttest::LogCapture> log;
        // Chosen by the case number and not by its place in the run, so a case that is run alone
        // keeps its records exactly when it did before.
        if (c % 4 == 0)
            log.emplace();
        RunCase();
        // Runs while the log is still open, so that padding done as the objects leave is counted
        // too.
        RemoveCaseObjects();
        if (log)
            CheckPaddingRecords(*log);
    }
}
} // namespace objectcontrollersweep
