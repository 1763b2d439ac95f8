// A flock on the collision tests' painted 65 x 65 ground, driven only by the game's own
// controllers as the game registers them ("need", "navigation", "animalai", "interactorlist",
// "celllist", "shitemitter", and the object scan beside them as the application adds it) and
// stepped by the AI module's step, 100 AI ticks a day of the date system: the sheep eat at the
// hay rack, and graze the lawn, wearing it, once the rack closes on day 12; they drink at the
// trough and rest, none of their levels running out; they drop dung, and dung
// dropped onto dung freshens it; two lambs come of age into sheep of the data, the ewe due on
// day 2 gives birth to lambs from the data, the flock runs from a fox that comes near, and with
// "animalscandie" on the sheep whose rest runs out dies of debility and leaves a cadaver; no
// variable the controllers read is missing. Two runs with one seed leave the same trace. In a
// hot storm, with "animalenvironment" judging their surroundings, the flock makes for its
// shelter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/ai/ObjectScanController.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/MTRand.h"
#include "game/actors/CellListController.h"
#include "game/actors/NavigationController.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleHost.h"
#include "game/people/ShitEmitterController.h"
#include "tests/base/ai/CollisionFixture.h"
#include "tests/game/actors/CellListTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace animalflockscenariotest
{
constexpr int32 kTicksPerDay = 100;
constexpr int32 kDays = 20;
constexpr uint32 kFoxId = 9;
constexpr uint32 kTiredId = 4;
constexpr uint32 kEweId = 1;
constexpr uint32 kFirstLambId = 5;
constexpr uint32 kFeederId = 10;
constexpr int32 kFeederClosesDay = 12;
constexpr uint32 kTroughId = 11;
constexpr NeedCode kRest = NeedCode(10);
constexpr NeedCode kShit = NeedCode(13);
constexpr NeedCode kWater = NeedCode(16);
constexpr NeedCode kForage = NeedCode(17);
constexpr AnimCode kEat = AnimCode(170);
constexpr AnimCode kDrink = AnimCode(204);
constexpr AnimCode kRestAnimation = AnimCode(202);
constexpr AnimCode kGoIndoor = AnimCode(107);
// On the mud band between the way row (y 1000) and the water (y 1400).
const NiPoint3 kPen(1300.5f, 1180.5f, 10.0f);
const NiPoint3 kFoxAway(3300.5f, 3180.5f, 10.0f);
// East of the flock, beyond the fox's reach when it comes up west of it.
const NiPoint3 kFeederAt(1650.5f, 1250.5f, 10.0f);
const NiPoint3 kTroughAt(1650.5f, 1130.5f, 10.0f);
const NiPoint3 kStandHalfSize(8.0f, 4.0f, 4.0f);
// The shelter east of the pen, its door on its west side, facing the flock.
constexpr uint32 kShelterDoorId = 12;
constexpr uint32 kShelterId = 13;
const NiPoint3 kShelterDoorAt(1450.5f, 1180.5f, 10.0f);
const NiPoint3 kShelterAt(1490.5f, 1180.5f, 10.0f);
// A lawn cell west of the pen (the fixture's pattern repeats every 8 cells of 65).
constexpr int32 kLawnCell = 11 * 65 + 10;

// What a sheep of the flock needs besides rest, and the dung it drops 30 behind it; the data's
// sheep as the test's.
constexpr const char* kSheepNeeds = "needwater = 0.015\nsatwater = 1\nspeedwater = 1.5\n"
                                    "needforage = 0.015\nsatforage = 1\nspeedforage = 1.5\n"
                                    "needshit = 0.05\nsatshit = 1\nspeedshit = 2\n";
constexpr const char* kSheepDung = "emittertarget = dung\nemitterfolder = special\nemitteroffset = -30, 0, 0\n";
constexpr const char* kSheepControllers =
    "objectscan, interactorlist, need, navigation, animalai, celllist, shitemitter";

std::vector<WString>& DebugRecords()
{
    static std::vector<WString> records;
    return records;
}
void AddDebugRecord(const WString& text)
{
    DebugRecords().push_back(text);
}

// The AI set-up's controllers of the flock, which the game's airline host makes.
class FlockControllers : public AirlineHost
{
public:
    AIController* CreateController(const char* name) override
    {
        const std::string type(name);
        if (type == "need")
            return new NeedController;
        if (type == "animalai")
            return new AnimalAIController;
        if (type == "shitemitter")
            return new ShitEmitterController;
        if (type == "animalenvironment")
            return new AnimalEnvironmentController;
        return nullptr;
    }
};

class FlockHost : public PeopleHost
{
public:
    void AddMessage(const String&, const String& label, const WString&, uint32 id) override
    {
        messages.push_back(std::string(label) + " " + std::to_string(id));
    }
    bool AnimalsCanDie() override { return true; }
    // Every cell's ground is the lawn's: only lawn cells are grazed.
    GameObjectPtr GetCellSurfaceObject(int32) override { return lawn; }
    void RestageCell(int32 cell) override { restaged.push_back(cell); }
    std::vector<std::string> messages;
    GameObjectPtr lawn;
    std::vector<int32> restaged;
};

// What the machine, the movement step and the needs read of an animal, declared for every
// object the data makes (the lambs, the cadaver) as the object model's host would.
// What the machine, the movement step and the needs read of an animal besides what the
// collision world reads.
void AddAnimalVariables(GameObject& o)
{
    motiontest::AddMovementVariables(o);
    o.AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("moverun", NiPoint3(10.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
    o.AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
    o.AddVariable<float>("timescale", 1.0f);
    o.AddVariable<float>("targetdir", -1.0f);
    o.AddVariable<uint16>("smoothmode", 0);
    for (const char* flag :
         {"flymode", "divemode", "watermode", "waymode", "waternavigator", "active", "environmentanimal"})
        o.AddVariable<bool>(flag, false);
    o.GetVariable<bool>(ACTIVE) = true;
    o.AddVariable<int32>("aistate", 1);
    o.AddVariable<int32>("aistatetarget", 1);
    o.AddVariable<bool>("aistatechange", false);
    o.AddVariable<float>("chanceidle", 0.0f);
    o.AddVariable<float>("influenceradius", 600.0f);
    o.AddVariable<int64>("lifecount", 0);
    o.AddVariable<int64>("gestationcount", -1);
    o.AddVariable<WString>("objectname", u"");
    o.AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>());
    for (const char* list : {"limbidlist", "childidlist", "layeridlist"})
        o.AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
    if (o.GetFolder() != u"animal")
        return;
    // The candidate lists of the rack and the trough, and the scanner's lists that fill them.
    for (const NeedCode need : {kWater, kForage})
    {
        o.AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(need).c_str(), STDvector<uint32>());
        o.AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(need).c_str(), STDvector<float>());
        o.AddVariable<uint32>(NeedCodes::ListPositionKeyName(need).c_str(), 0u);
    }
    // The lawn cells, of the kind the object model declares them.
    o.AddVariable<STDvector<int32>, CellListController::kCellsKind>("listlawn", STDvector<int32>());
    o.AddVariable<STDvector<float>>("listlawnvalue", STDvector<float>());
    o.AddVariable<uint32>("listlawnpos", 0u);
    o.AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
    o.AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
    o.AddVariable<int32, VAR_INT>("objectscancenter", -1);
}

// What the collision world reads, then the animal's variables.
bool DeclareAnimal(GameObject* object)
{
    GameObject& o = *object;
    o.AddVariable<int32, VAR_INT>("cell", -1);
    for (const char* name : {"translation", "rotation"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    o.AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 8.0f, 8.0f));
    o.AddVariable<cPosition>("position", cPosition());
    for (const char* name : {"fineposx", "fineposy"})
        o.AddVariable<float>(name, 0.0f);
    o.AddVariable<float>("scale", 1.0f);
    o.AddVariable<float>("collisionradius", 10.0f);
    o.AddVariable<String>("collisiontype", String("animal"));
    o.AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>());
    o.AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
    o.AddVariable<bool>("colliding", false);
    o.AddVariable<bool>("obstacle", false);
    o.AddVariable<bool>("groundfixed", false);
    AddAnimalVariables(o);
    return true;
}

class AnimalFlockScenarioTest : public celllisttest::CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        AnimCodes::InitializeTables();
        NavigationController::ResetSettings();
        WriteData("datatypes.ini",
                  std::string(terraintest::kTerrainTypes) +
                      "collisioncontextadd = string_vector\nsize = vec3float\n"
                      "maxrange = float\nmaxlistsize = ulong\ninteractorfront = bool\n"
                      "actor = bool\nanimal = bool\ncontroller = string_vector\nkind = string\n"
                      "needrest = float\nsatrest = float\ndecay = float\ndecayspeed = float\n"
                      "needwater = float\nsatwater = float\nneedforage = float\nsatforage = float\n"
                      "needshit = float\nsatshit = float\nshit = bool\nemittertarget = string_vector\n"
                      "emitterfolder = string_vector\nemitteroffset = vec3float\nobstacle = bool\n"
                      "offerforage = float\n");
        // Lawn a sheep grazes, wearing it.
        WriteData("environment/celllawn.ini", "size = 100, 100, 0\ninteractorfront = true\nofferforage = 1\n");
        WriteData("animal/lamb.ini", "actor = 1\nanimal = 1\nkind = sheep\nneedrest = 0.0001\nsatrest = 1\n"
                                     "controller = need, navigation, animalai\n");
        WriteData("animal/sheep.ini", std::string("actor = 1\nanimal = 1\nkind = sheep\nneedrest = 0.0001\n"
                                                  "satrest = 1\n") +
                                          kSheepNeeds + kSheepDung + "controller = " + kSheepControllers + "\n");
        WriteData("special/cadaver.ini", "actor = 0\n");
        // The sample's dung, which the next drop on its spot must find.
        std::ifstream dung(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/special/dung.ini");
        WriteData("special/dung.ini", std::string(std::istreambuf_iterator<char>(dung), {}));
        for (const char* name :
             {"need", "navigation", "animalai", "shitemitter", "objectscan", "animalenvironment"})
            WriteData(std::string("controller/") + name + ".ini", celllisttest::SampleEntry(name));
        // The lists keep what the scan's square of 15 cells holds, on this ground of 100-unit
        // cells.
        for (const char* name : {"interactorlist", "celllist"})
            WriteData(std::string("controller/") + name + ".ini", celllisttest::SampleEntry(name, "maxrange = 1500\n"));
        StartData();
        LoadCells(collisionfixture::kCellSize);
        // What a grazing sheep reads and writes of the lawn it stands at.
        if (const GameObjectPtr lawn = COLLISIONSYSTEM()->GetCellObject(CollisionSystemImpl::kLawn, kLawnCell))
        {
            lawn->AddVariable<bool>("started", false);
            lawn->AddVariable<AnimCode>("animation", AnimCode(0));
            lawn->AddVariable<AnimCode>("targetanim", AnimCode(0));
        }
        AirlineHost::Install(&m_controllers);
        ASSERT_TRUE(APPAI()->Initialize());
        AISYSTEM()->AddController("objectscan", new ObjectScanController);
        PeopleHost::Install(&m_host);
        m_bDebugLog = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddDebugRecord));
        DebugRecords().clear();
    }
    void TearDown() override
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(m_bDebugLog);
        RemoveObjects();
        PeopleHost::Install(nullptr);
        APPAI()->Shutdown();
        AirlineHost::Remove(&m_controllers);
        if (CAIWeatherSystemImpl::Exists())
            AIWEATHERSYSTEM()->Destroy();
        GLOBALDATE()->SetTicksPerDay(1);
        NavigationController::ResetSettings();
        CellWorldTest::TearDown();
    }

    // A grown sheep of the flock, rested, in the world and naming the game's controllers.
    GameObjectPtr MakeSheep(uint32 id, const NiPoint3& at, const WString& name = u"sheep")
    {
        GameObjectPtr sheep(GameObject::New(name, u"animal", false));
        sheep->SetId(id);
        GameObject& o = *sheep;
        GameObjectManager::GetInstance()->AddObject(sheep);
        o.AddVariable<bool>("actor", true);
        o.GetVariable<NiPoint3>(TRANSLATION) = at;
        o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(20.0f, 10.0f, 10.0f);
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(sheep));
        o.GetVariable<bool>(GRAVITYMODE) = true;
        o.AddVariable<bool>("animal", true);
        o.AddVariable<String>("kind", "sheep");
        o.AddVariable<float>("strength", 1.0f);
        o.AddVariable<float>("escapedistance", 300.0f);
        o.AddVariable<float>("needrest", 0.0001f);
        o.AddVariable<float>("satrest", 1.0f);
        for (const auto& [need, rate, speed] : {std::tuple(kWater, 0.015f, 1.5f), std::tuple(kForage, 0.015f, 1.5f),
                                                std::tuple(kShit, 0.05f, 2.0f)})
        {
            o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), rate);
            o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 1.0f);
            o.AddVariable<float>(NeedCodes::SpeedKeyName(need).c_str(), speed);
        }
        o.AddVariable<STDvector<String>>("emittertarget", STDvector<String>{"dung"});
        o.AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"special"});
        o.AddVariable<NiPoint3>("emitteroffset", NiPoint3(-30.0f, 0.0f, 0.0f));
        o.AddVariable<float>("decayspeed", 1.0f);
        o.AddVariable<float>("decay", 0.0f);
        o.AddVariable<STDvector<String>>("controller",
                                         STDvector<String>{"objectscan", "interactorlist", "need", "navigation",
                                                           "animalai", "celllist", "shitemitter"});
        m_objects.push_back(sheep);
        return sheep;
    }
    // The fox: a stronger hunter of another kind, in every sheep's escape list, far away.
    GameObjectPtr MakeFox()
    {
        GameObjectPtr fox(GameObject::New(u"fox", u"wild", false));
        fox->SetId(kFoxId);
        fox->GetVariable<NiPoint3>(TRANSLATION) = kFoxAway;
        fox->AddVariable<bool>("actor", false);
        GameObjectManager::GetInstance()->AddObject(fox);
        fox->AddVariable<String>("kind", "fox");
        fox->AddVariable<float>("strength", 5.0f);
        fox->AddVariable<float>("needflesh", 0.1f);
        fox->GetVariable<int32>(AISTATETARGET) = 2;
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(fox));
        m_objects.push_back(fox);
        return fox;
    }

    // The hay rack or the trough: a stand offering the need from any side, never emptied, in
    // nobody's way.
    GameObjectPtr MakeStand(uint32 id, const NiPoint3& at, NeedCode need)
    {
        GameObjectPtr stand(GameObject::New(need == kWater ? u"trough" : u"feeder", u"pen", false));
        stand->SetId(id);
        GameObjectManager::GetInstance()->AddObject(stand);
        stand->GetVariable<NiPoint3>(TRANSLATION) = at;
        stand->GetVariable<NiPoint3>(DIMENSION) = kStandHalfSize;
        stand->AddVariable<bool>("actor", false);
        stand->AddVariable<bool>("started", false);
        stand->AddVariable<bool>("feeder", true);
        stand->AddVariable<bool>("interactorfront", true);
        stand->AddVariable<bool>("interactoranydirection", true);
        stand->AddVariable<float>(NeedCodes::OfferKeyName(need).c_str(), 1.0f);
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(stand));
        AISYSTEM()->AddGameObject(stand);
        m_objects.push_back(stand);
        return stand;
    }

    void RemoveObjects()
    {
        STDvector<uint32> ids;
        for (const WString& name : {WString(u"lamb"), WString(u"sheep")})
        {
            STDvector<uint32> found;
            GameObjectManager::GetInstance()->FindObjectIds(found, u"animal", name);
            ids.insert(ids.end(), found.begin(), found.end());
        }
        for (const WString& name : {WString(u"cadaver"), WString(u"dung")})
        {
            STDvector<uint32> bodies;
            GameObjectManager::GetInstance()->FindObjectIds(bodies, u"special", name);
            ids.insert(ids.end(), bodies.begin(), bodies.end());
        }
        for (const GameObjectPtr& object : m_objects)
            ids.push_back(object->GetId());
        for (const uint32 id : ids)
        {
            GameObjectPtr object;
            if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
                continue;
            object->SetPath(nullptr);
            AISYSTEM()->DetachControllers(id);
            AISYSTEM()->RemoveGameObject(object);
            COLLISIONSYSTEM()->RemoveObject(id);
            GameObjectManager::GetInstance()->RemoveObject(id);
        }
        m_objects.clear();
    }

    struct Outcome
    {
        std::vector<std::string> trace;
        std::vector<std::string> messages;
        std::size_t lambs = 0;
        std::size_t sheep = 0;
        std::size_t cadavers = 0;
        bool eweDueAndDone = false;
        // The least distance of a healthy sheep to the fox when it came, and four days later.
        float nearestWhenItCame = 0.0f;
        float nearestLater = 0.0f;
        int32 tiredState = 0;
        // The lowest water, forage and rest levels of the healthy sheep of the flock over the
        // run, and whether any animal ate, drank and rested.
        float lowestLevel = 1.0f;
        bool ate = false;
        bool drank = false;
        bool rested = false;
        std::size_t dung = 0;
        // The freshest dung at the end: below its drop's DECAY when dung fell onto it.
        float freshestDung = 1.0f;
        // The ground cells worn by grazing, and how often one was restaged for its wear.
        std::size_t wornCells = 0;
        std::size_t restaged = 0;
    };

    Outcome Run()
    {
        MTRAND()->Seed(2026);
        AITIME()->SetCount(0);
        GLOBALDATE()->SetTicksPerDay(kTicksPerDay);
        m_host.messages.clear();
        m_host.restaged.clear();
        // Every object made from here on, by the test or the data, as the object model's host
        // declares an animal.
        bool (*saved)(GameObject*) = ObjectHostDouble::Shared().newObject;
        ObjectHostDouble::Shared().newObject = &DeclareAnimal;
        m_host.lawn = GameObjectPtr(GameObject::New(u"lawn", u"ground", false));
        m_host.lawn->AddVariable<float>("offerforage", 1.0f);
        std::vector<GameObjectPtr> flock;
        for (uint32 id = kEweId; id <= kTiredId; ++id)
            flock.push_back(
                MakeSheep(id, kPen + NiPoint3(60.0f * float(id - 1), 20.0f * float(id % 2), 0.0f)));
        // The ewe is due on day 2 with one or two lambs.
        GameObject& ewe = *flock[0];
        ewe.AddVariable<int32>("durationgestation", 1);
        ewe.GetVariable<int64>(GESTATIONCOUNT) = (30 - 2) * int64(kTicksPerDay);
        ewe.AddVariable<int32>("minbirth", 1);
        ewe.AddVariable<int32>("maxbirth", 2);
        ewe.AddVariable<STDvector<String>>("successorlist", {"lamb"});
        ewe.GetVariable<WString>(OBJECTNAME) = u"Ewe";
        // The tired one's rest runs out within a few days.
        flock[3]->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(10))) = 0.1f;
        // Two lambs a day short of their first year, when they grow into sheep.
        std::vector<GameObjectPtr> young = flock;
        for (const uint32 id : {kFirstLambId, kFirstLambId + 1})
        {
            GameObjectPtr lamb =
                MakeSheep(id, kPen + NiPoint3(60.0f * float(id - kFirstLambId), -60.0f, 0.0f), u"lamb");
            lamb->AddVariable<int32>("agepubescence", 1);
            lamb->GetVariable<int64>(LIFECOUNT) = 359 * int64(kTicksPerDay);
            lamb->AddVariable<STDvector<String>>("successorlist", {"sheep"});
            young.push_back(lamb);
        }
        const GameObjectPtr fox = MakeFox();
        const GameObjectPtr feeder = MakeStand(kFeederId, kFeederAt, kForage);
        MakeStand(kTroughId, kTroughAt, kWater);
        for (const GameObjectPtr& sheep : young)
        {
            sheep->AddVariable<STDvector<uint32>>("listescape", {kFoxId});
            sheep->AddVariable<STDvector<float>>("listescapevalue", {1.0f});
            AISYSTEM()->AddGameObject(sheep);
            AISYSTEM()->AttachControllers(sheep);
        }

        Outcome out;
        for (int32 tick = 1; tick <= kDays * kTicksPerDay; ++tick)
        {
            // On day 5 the fox comes up west of a sheep.
            if (tick == 5 * kTicksPerDay)
            {
                COLLISIONSYSTEM()->MoveObjectTo(fox, flock[1]->GetVariable<NiPoint3>(TRANSLATION) +
                                                         NiPoint3(-150.0f, 0.0f, 0.0f));
                out.nearestWhenItCame = NearestTo(flock, fox);
            }
            APPAI()->UpdateAITime();
            Watch(out, std::vector<GameObjectPtr>(flock.begin(), flock.begin() + 3));
            if (tick % 50 == 0)
                Record(out);
            if (tick == 9 * kTicksPerDay)
                out.nearestLater = NearestTo(flock, fox);
            // On day 12 the hay rack closes: the flock grazes the lawn from then on.
            if (tick == kFeederClosesDay * kTicksPerDay)
                feeder->GetVariable<bool>(ACTIVE) = false;
        }
        ObjectHostDouble::Shared().newObject = saved;
        out.messages = m_host.messages;
        out.restaged = m_host.restaged.size();
        for (const SurfaceData& cell : TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells())
            out.wornCells += cell.m_fDecay > 0.0f ? 1 : 0;
        out.lambs = Count(u"animal", u"lamb");
        out.sheep = Count(u"animal", u"sheep");
        out.cadavers = Count(u"special", u"cadaver");
        STDvector<uint32> dung;
        GameObjectManager::GetInstance()->FindObjectIds(dung, u"special", u"dung");
        for (const uint32 id : dung)
            if (const GameObject* heap = id != 0 ? GameObjectManager::GetInstance()->PeekObject(id) : nullptr)
            {
                ++out.dung;
                out.freshestDung = std::min(out.freshestDung, FindValueOr(*heap, DECAY, 1.0f));
            }
        out.eweDueAndDone = !AnimalAIController::IsPregnant(flock[0]);
        out.tiredState = GameObjectManager::GetInstance()->PeekObject(kTiredId) ? Target(flock[3]) : -1;
        return out;
    }

    // The levels of the healthy sheep, and what every animal plays.
    static void Watch(Outcome& out, const std::vector<GameObjectPtr>& healthy)
    {
        for (const GameObjectPtr& sheep : healthy)
            for (const NeedCode need : {kWater, kForage, kRest})
                out.lowestLevel = std::min(
                    out.lowestLevel, FindValueOr(*sheep, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need), 0.0f));
        for (const WString& name : {WString(u"sheep"), WString(u"lamb")})
        {
            STDvector<uint32> ids;
            GameObjectManager::GetInstance()->FindObjectIds(ids, u"animal", name);
            for (const uint32 id : ids)
                if (const GameObject* animal = id != 0 ? GameObjectManager::GetInstance()->PeekObject(id) : nullptr)
                {
                    const AnimCode playing = FindValueOr(*animal, ANIMATION, AnimCode(0));
                    out.ate = out.ate || playing == kEat;
                    out.drank = out.drank || playing == kDrink;
                    out.rested = out.rested || playing == kRestAnimation;
                }
        }
    }

    // The sheep of the flock but the tired one nearest to the object.
    static float NearestTo(const std::vector<GameObjectPtr>& flock, const GameObjectPtr& object)
    {
        float nearest = 1e9f;
        for (const GameObjectPtr& sheep : flock)
            if (sheep->GetId() != kTiredId)
                nearest = std::min(nearest, Distance(sheep, object));
        return nearest;
    }
    static float Distance(const GameObjectPtr& a, const GameObjectPtr& b)
    {
        const NiPoint3 p = a->GetVariable<NiPoint3>(TRANSLATION);
        const NiPoint3 q = b->GetVariable<NiPoint3>(TRANSLATION);
        return std::hypot(p.x - q.x, p.y - q.y);
    }
    static int32 Target(const GameObjectPtr& object) { return object->GetVariable<int32>(AISTATETARGET); }
    static std::size_t Count(const WString& folder, const WString& name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, folder, name);
        std::size_t n = 0;
        for (const uint32 id : ids)
            n += id != 0 && GameObjectManager::GetInstance()->PeekObject(id) ? 1 : 0;
        return n;
    }
    // Each animal's state, place and animation: the sheep by id, the lambs by their order
    // of birth (their ids go on counting from run to run).
    static void Record(Outcome& out)
    {
        for (const WString& name : {WString(u"sheep"), WString(u"lamb")})
        {
            STDvector<uint32> ids;
            GameObjectManager::GetInstance()->FindObjectIds(ids, u"animal", name);
            std::sort(ids.begin(), ids.end());
            int32 rank = 0;
            for (const uint32 id : ids)
            {
                const GameObject* animal =
                    id != 0 ? GameObjectManager::GetInstance()->PeekObject(id) : nullptr;
                if (!animal)
                    continue;
                const NiPoint3 at = FindValueOr(*animal, TRANSLATION, NiPoint3::ZERO);
                const std::string who =
                    name == u"sheep" ? std::to_string(id) : "lamb" + std::to_string(rank++);
                out.trace.push_back(who + " " + std::to_string(FindValueOr(*animal, AISTATE, 0)) + " " +
                                    std::to_string(std::lround(at.x)) + "," +
                                    std::to_string(std::lround(at.y)) + " " +
                                    std::to_string(int32(FindValueOr(*animal, ANIMATION, AnimCode(0)))));
            }
        }
    }

    // A roofed shelter of the pen and its door, linked, with room for the flock.
    void MakeShelter()
    {
        GameObjectPtr door(GameObject::New(u"shelterdoor", u"pen", false));
        door->SetId(kShelterDoorId);
        GameObjectManager::GetInstance()->AddObject(door);
        door->GetVariable<NiPoint3>(TRANSLATION) = kShelterDoorAt;
        door->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(2.0f, 12.0f, 12.0f);
        door->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 3.14159265f);
        door->AddVariable<bool>("actor", false);
        door->AddVariable<bool>("door", true);
        door->AddVariable<bool>("interactorfront", true);
        door->AddVariable<float>("interactionpostolerance", 5.0f);
        door->AddVariable<float>("navigationpostolerance", 40.0f);
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(door));
        AISYSTEM()->AddGameObject(door);
        GameObjectPtr shelter(GameObject::New(u"shelter", u"pen", false));
        shelter->SetId(kShelterId);
        GameObjectManager::GetInstance()->AddObject(shelter);
        shelter->GetVariable<NiPoint3>(TRANSLATION) = kShelterAt;
        shelter->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(30.0f, 40.0f, 15.0f);
        shelter->AddVariable<bool>("actor", false);
        shelter->AddVariable<bool>("building", true);
        shelter->AddVariable<bool>("roofing", true);
        shelter->AddVariable<int32>("interactorcount", 0);
        shelter->AddVariable<int32>("maxinteractorcount", 8);
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(shelter));
        AISYSTEM()->AddGameObject(shelter);
        ObjectLinkManager::GetInstance()->Link(shelter, door);
        m_objects.push_back(door);
        m_objects.push_back(shelter);
    }

    struct StormOutcome
    {
        // The sheep that made for the shelter's door, those inside at the end and the count
        // the shelter keeps of them.
        std::vector<uint32> headed;
        int32 indoors = 0;
        int32 shelterCount = 0;
    };

    // A hot storm over the flock, which judges its surroundings as well.
    StormOutcome RunStorm(int32 days)
    {
        MTRAND()->Seed(2026);
        AITIME()->SetCount(0);
        GLOBALDATE()->SetTicksPerDay(kTicksPerDay);
        m_host.messages.clear();
        bool (*saved)(GameObject*) = ObjectHostDouble::Shared().newObject;
        ObjectHostDouble::Shared().newObject = &DeclareAnimal;
        m_host.lawn = GameObjectPtr(GameObject::New(u"lawn", u"ground", false));
        std::vector<GameObjectPtr> flock;
        for (uint32 id = kEweId; id <= kTiredId; ++id)
        {
            GameObjectPtr sheep =
                MakeSheep(id, kPen + NiPoint3(60.0f * float(id - 1), 20.0f * float(id % 2), 0.0f));
            GameObject& o = *sheep;
            o.GetVariable<STDvector<String>>(CONTROLLER).push_back("animalenvironment");
            o.AddVariable<float>("maxweather", 0.5f);
            o.AddVariable<float>("mintemperature", -5.0f);
            o.AddVariable<float>("maxtemperature", 25.0f);
            o.AddVariable<float>("sattemperature", 1.0f);
            o.AddVariable<bool>("lowtemperature", false);
            o.AddVariable<float>("heat", 0.0f);
            o.AddVariable<bool>("indoor", false);
            o.AddVariable<STDvector<uint32>>("listdoor", STDvector<uint32>());
            o.AddVariable<STDvector<float>>("listdoorvalue", STDvector<float>());
            o.AddVariable<uint32>("listdoorpos", 0u);
            flock.push_back(sheep);
        }
        MakeShelter();
        MakeStand(kFeederId, kFeederAt, kForage);
        MakeStand(kTroughId, kTroughAt, kWater);
        // The storm holds: the weather does not draw new values.
        AIWEATHERSYSTEM()->m_bEnabled = false;
        AIWEATHERSYSTEM()->m_fCurrentWeather = 0.8f;
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 38.0f;
        for (const GameObjectPtr& sheep : flock)
        {
            AISYSTEM()->AddGameObject(sheep);
            AISYSTEM()->AttachControllers(sheep);
        }

        StormOutcome out;
        for (int32 tick = 1; tick <= days * kTicksPerDay; ++tick)
        {
            APPAI()->UpdateAITime();
            for (const GameObjectPtr& sheep : flock)
            {
                const bool atTheDoor = FindValueOr(*sheep, INTERACTORID, 0u) == kShelterDoorId &&
                                       FindValueOr(*sheep, TARGETANIM, AnimCode(0)) == kGoIndoor;
                if (atTheDoor &&
                    std::find(out.headed.begin(), out.headed.end(), sheep->GetId()) == out.headed.end())
                    out.headed.push_back(sheep->GetId());
            }
        }
        ObjectHostDouble::Shared().newObject = saved;
        for (const GameObjectPtr& sheep : flock)
            out.indoors += FindValueOr(*sheep, INDOOR, false) ? 1 : 0;
        out.shelterCount =
            FindValueOr(*GameObjectManager::GetInstance()->PeekObject(kShelterId), INTERACTORCOUNT, 0);
        std::sort(out.headed.begin(), out.headed.end());
        return out;
    }

    FlockHost m_host;
    FlockControllers m_controllers;
    std::vector<GameObjectPtr> m_objects;
    bool m_bDebugLog = false;
};

TEST_F(AnimalFlockScenarioTest, TheFlockBreedsRunsFromTheFoxAndTheExhaustedSheepLeavesACadaver)
{
    const Outcome run = Run();
    // The flock ate at the rack, drank at the trough and rested; no level of the healthy sheep
    // ran out.
    EXPECT_TRUE(run.ate);
    EXPECT_TRUE(run.drank);
    EXPECT_TRUE(run.rested);
    EXPECT_GT(run.lowestLevel, 0.0f);
    // Once the rack closed the sheep grazed the lawn, wearing its cells, each wear restaging
    // its cell.
    EXPECT_GE(run.wornCells, 1u);
    EXPECT_GE(run.restaged, run.wornCells);
    // Dung fell, one heap a drop rather than one an update of the drop, and dung that fell onto
    // dung freshened it.
    EXPECT_GE(run.dung, 1u);
    EXPECT_LT(run.dung, 100u);
    EXPECT_LT(run.freshestDung, ShitEmitterController::kFreshDecay);
    // The ewe gave birth once, to one or two lambs from the data; the two older lambs grew into
    // sheep of the data, each with its message.
    EXPECT_TRUE(run.eweDueAndDone);
    EXPECT_GE(run.lambs, 1u);
    EXPECT_LE(run.lambs, 2u);
    EXPECT_EQ(run.sheep, 5u) << "three of the flock and the two grown lambs";
    std::vector<std::string> others;
    std::size_t grown = 0;
    for (const std::string& message : run.messages)
        if (message.rfind("pubescent ", 0) == 0)
            ++grown;
        else
            others.push_back(message);
    EXPECT_EQ(grown, 2u);
    // The flock ran: within reach of the fox when it came, beyond it later.
    EXPECT_LT(run.nearestWhenItCame, 300.0f);
    EXPECT_GT(run.nearestLater, 300.0f);
    // The tired sheep died of debility and its body became a cadaver; nothing else happened.
    EXPECT_EQ(others, (std::vector<std::string>{"offspring 1", "dieofdebility 4"}));
    EXPECT_EQ(run.tiredState, -1) << "the body is gone";
    EXPECT_EQ(run.cadavers, 1u);
    for (const WString& record : DebugRecords())
        EXPECT_EQ(record.find(u"does not exist at game object"), WString::npos)
            << std::string(record.begin(), record.end());
}

TEST_F(AnimalFlockScenarioTest, TwoRunsWithOneSeedLeaveOneTrace)
{
    // Each run from a fresh start: the world, the AI module and its controllers made anew.
    const Outcome first = Run();
    TearDown();
    SetUp();
    const Outcome second = Run();
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.messages, second.messages);
}
TEST_F(AnimalFlockScenarioTest, AHotStormSendsTheFlockIntoItsShelter)
{
    // The whole flock makes for the shelter; the place inside takes one sheep, which stays in
    // while the storm lasts, counted by the shelter.
    const StormOutcome storm = RunStorm(3);
    EXPECT_EQ(storm.headed, (std::vector<uint32>{1, 2, 3, 4}));
    EXPECT_GE(storm.indoors, 1);
    EXPECT_EQ(storm.shelterCount, storm.indoors);
}
} // namespace animalflockscenariotest
