// How an animal judges its surroundings on a small terrain: the range rules, the surveyed
// judgements, ground, herd and temperature, and the body heat with its risk messages.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/PeopleHost.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace
{
// Satisfaction climbs in a straight line across a band centred on the minimum and falls the same
// way around the maximum. For a minimum of 10 and width 10 the band is 5 to 15, so 10 gives (10 -
// 5) / 10 = 0.5. The width is cut to the distance between the limits, which keeps the two bands
// from overlapping. A value that is no number gives 0.
TEST(RangeSatisfactionTest, RisesAndFallsAcrossABandAtEachEnd)
{
    const float nan = std::nanf("");
    const struct
    {
        // The fields follow the argument order of RangeSatisfaction, with the value first.
        float value, width, low, high, expected;
    } rows[] = {
        {0.8f, 0.2f, 0.8f, 1000.0f, 0.5f}, // at the minimum: half
        {0.7f, 0.2f, 0.8f, 1000.0f, 0.0f}, {0.9f, 0.2f, 0.8f, 1000.0f, 1.0f},
        {5.0f, 10.0f, 10.0f, 1000.0f, 0.0f}, {10.0f, 10.0f, 10.0f, 1000.0f, 0.5f},
        {15.0f, 10.0f, 10.0f, 1000.0f, 1.0f},
        {25.0f, 10.0f, 10.0f, 20.0f, 0.0f}, // the band is at most the range: 10 wide, above 20 + 5
        {20.0f, 10.0f, 10.0f, 20.0f, 0.5f},
        {3.0f, 0.0f, 3.0f, 3.0f, 1.0f}, // width 0: a plain range
        {3.1f, 0.0f, 3.0f, 3.0f, 0.0f},
        {5.0f, 10.0f, 5.0f, 1.0f, 1.0f}, // high below low counts as low: a point, width 0
        {nan, 10.0f, 0.0f, 100.0f, 0.0f},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(RangeSatisfaction(row.value, row.width, row.low, row.high), row.expected, 1e-5f)
            << row.value << " in " << row.low << ".." << row.high << " width " << row.width;

    const struct
    {
        // The whole-number variant takes the value third, between the limits, unlike the float
        // one. Half the width is an integer division: 10 around 50 gives 45 to 55, so 52 yields 7
        // / 10 = 0.7, while width 1 gives half of 0 and leaves no band.
        int32 width, low, value, high;
        float expected;
    } whole[] = {
        {2, 3, 1, 1000, 0.0f}, {2, 3, 3, 1000, 0.5f}, {2, 3, 4, 1000, 1.0f}, // herds of one, three, four
        {10, 50, 52, 1000, 0.7f}, {10, 50, 44, 1000, 0.0f},
        {1, 3, 3, 1000, 1.0f},            // a half band of 0: a plain range
        {2, 3, 3, 1, 1.0f},               // high below low
        {10, -2000000000, 0, 2000000000, 1.0f}, // limits whose difference leaves 32 bits
    };
    for (const auto& row : whole)
        EXPECT_NEAR(RangeSatisfactionInt(row.width, row.low, row.value, row.high), row.expected, 1e-5f)
            << row.value << " in " << row.low << ".." << row.high;
}

// Answers the controller's questions about the game from plain fields that a test sets beforehand,
// and records what the controller does: how often it surveys and which messages it sends. It has
// to be installed in PeopleHost to take effect.
class SurroundingsHost : public PeopleHost
{
public:
    // The survey is filled in even when the result is false, so a caller that used the numbers
    // without looking at the result would show up in the rows marked as not surveyed.
    bool SurveyArea(const GameObjectPtr&, float, AreaSurvey& survey) override
    {
        ++surveys;
        survey.dirt = dirt;
        survey.plants = plants;
        survey.freeShare = freeShare;
        survey.hilliness = hilliness;
        return surveyed;
    }
    // A cell without an entry gives a null pointer, which stands for no known ground.
    GameObjectPtr GetCellSurfaceObject(int32 cell) override
    {
        const auto found = grounds.find(cell);
        return found != grounds.end() ? found->second : GameObjectPtr();
    }
    bool AnimalsCanDie() override { return canDie; }
    // Joins the message into one line such as "reporter riskdieoffreeze Dolly" for easy
    // comparison. The wide parameter is narrowed character by character, which suits plain ASCII
    // names. The last argument is not recorded.
    void AddMessage(const String& reporter, const String& label, const WString& parameter, uint32) override
    {
        messages.push_back(std::string(reporter) + " " + std::string(label) + " " +
                           std::string(parameter.begin(), parameter.end()));
    }

    bool surveyed = true;
    float dirt = 0.0f, plants = 0.0f, freeShare = 0.0f, hilliness = 0.0f;
    int surveys = 0;
    // Keyed by cell index, counted as in kCell.
    std::map<int32, GameObjectPtr> grounds;
    bool canDie = true;
    std::vector<std::string> messages;
};

// Puts animals on a small terrain with a host whose answers the test controls. An animal is given
// just the variables of the judgement under test, since the controller leaves out a judgement
// whose variables are absent. The water, the weather and the partition are shared by all animals
// of a test, so whatever one case changes must be undone before the next.
class AnimalEnvironmentTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        // A known starting temperature; the temperature test sets its own.
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 15.0f;
        PeopleHost::Install(&m_host);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        PeopleHost::Install(nullptr);
        AIWEATHERSYSTEM()->Destroy();
        TerrainCellsTest::TearDown();
    }

    // A sheep at (400, 400), vertex (4, 4), standing on the ground (10 high).
    GameObjectPtr Sheep()
    {
        // Ids come from one counter shared by all helpers, so no two objects of a test have the
        // same one.
        GameObjectPtr sheep = aitest::MakeObject(++m_id);
        // Starts at -1, before AddObject below files the sheep on the grid.
        sheep->AddVariable<int32, VAR_INT>("cell", -1);
        sheep->AddVariable<NiPoint3>("translation", NiPoint3(400.0f, 400.0f, 10.0f));
        sheep->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        // The height of 10 enters the expected results: water 5 deep gives 5 / 20 for the
        // temperature and takes 5 x 0.3 / 10 off the heat.
        sheep->AddVariable<NiPoint3>("dimension", NiPoint3(20.0f, 10.0f, 10.0f));
        sheep->AddVariable<bool>("actor", true);
        sheep->AddVariable<WString>("objectname", u"Dolly");
        // A fatal ASSERT needs a function returning void, so the check in this helper is the
        // non-fatal kind.
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(sheep));
        return sheep;
    }
    // An obstacle of the partition at the point, with its flag.
    GameObjectPtr Filed(const NiPoint3& at, const char* flag, bool value)
    {
        // The object is not yet in the partition. The caller adds further variables first, such as
        // the radii of a cooling unit, and then calls AddObject itself.
        GameObjectPtr object = aitest::MakeObject(++m_id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(4.0f, 4.0f, 4.0f));
        object->AddVariable<bool>("obstacle", true);
        object->AddVariable<bool>(flag, value);
        return object;
    }
    // Registers the ground with the host under its cell, replacing an earlier entry there.
    GameObjectPtr Ground(int32 cell, int32 hardness)
    {
        GameObjectPtr ground = aitest::MakeObject(++m_id);
        ground->AddVariable<int32>("hardness", hardness);
        m_host.grounds[cell] = ground;
        return ground;
    }
    // The depth is measured from the ground where Sheep() stands, so each call sets the level anew
    // and does not add to the last one. A test that goes on to dry cases has to switch m_bHasWater
    // off again.
    void Flood(float depth) const
    {
        m_terrain->m_bHasWater = true;
        m_terrain->SetWaterLevel(m_terrain->GetHeight(400.0f, 400.0f, false) + depth);
    }

    // Column 4 of row 4, with 9 vertices to a row: index 40, the place where Sheep() stands.
    static constexpr int32 kCell = 4 + 4 * 9;
    SurroundingsHost m_host;
    AnimalEnvironmentController m_controller;
    uint32 m_id = 0;
};

// Cleanness is 1 less the dirt, not below 0, and is judged with a band 0.2 wide around the
// minimum. Dirt 0.2 gives 0.8 against 0.8 and so a half; dirt 0.3 falls to the lower edge and
// gives 0; dirt 0.1 reaches the upper edge and gives 1. Without a minimum the animal is content
// and no survey is made.
TEST_F(AnimalEnvironmentTest, SurveyedJudgementsTakeTheirValueAgainstTheMinimum)
{
    const struct
    {
        // Held as text so that one table can serve all three judgements; the key for reading the
        // result is looked up by name.
        const char* satisfaction;
        const char* minimum; // null: the animal carries none
        bool surveyed;
        float dirt, plants, freeShare;
        float expected;
    } rows[] = {
        {"satcleanness", "mincleanness", true, 0.2f, 0.0f, 0.0f, 0.5f}, // cleanness 0.8 against 0.8
        {"satcleanness", "mincleanness", true, 0.3f, 0.0f, 0.0f, 0.0f},
        {"satcleanness", "mincleanness", true, 0.1f, 0.0f, 0.0f, 1.0f},
        {"satcleanness", "mincleanness", true, 3.0f, 0.0f, 0.0f, 0.0f}, // dirt beyond 1: cleanness 0
        {"satcleanness", "mincleanness", false, 0.0f, 0.0f, 0.0f, 0.0f}, // no survey: value 0
        {"satcleanness", nullptr, true, 0.3f, 0.0f, 0.0f, 1.0f},
        {"satplants", "minplants", true, 0.0f, 0.8f, 0.0f, 0.5f},
        {"satplants", "minplants", false, 0.0f, 0.8f, 0.0f, 0.0f},
        {"satfreespace", "minfreespace", true, 0.0f, 0.0f, 0.9f, 1.0f},
    };
    for (const auto& row : rows)
    {
        m_host.surveyed = row.surveyed;
        m_host.dirt = row.dirt;
        m_host.plants = row.plants;
        m_host.freeShare = row.freeShare;
        m_host.surveys = 0;
        GameObjectPtr sheep = Sheep();
        // -1 lies outside the range 0 to 1, so a judgement that was not written would be noticed.
        sheep->AddVariable<float>(row.satisfaction, -1.0f);
        if (row.minimum)
            sheep->AddVariable<float>(row.minimum, 0.8f);
        m_controller.OnUpdate(sheep);
        EXPECT_NEAR(sheep->GetVariable<float>(HashKeyCache::GetKey(row.satisfaction)), row.expected, 1e-5f)
            << row.satisfaction << " dirt " << row.dirt << " plants " << row.plants;
        // The survey counter is reset for each row, so this counts the calls of a single update.
        EXPECT_EQ(m_host.surveys, row.minimum ? 1 : 0) << "surveyed only against a minimum";
    }
}

// The flag reaches further than the satisfaction: a herd can be fully satisfying and still be
// marked as small. Without a survey the hills count as satisfying, the opposite of cleanness and
// plants, where it gives 0.
TEST_F(AnimalEnvironmentTest, HillsAndHerdsSetTheirFlags)
{
    const struct
    {
        bool surveyed;
        float hilliness, expected;
        bool low;
    } hills[] = {{true, 0.5f, 1.0f, false}, {true, 0.2f, 0.5f, true}, {false, 0.0f, 1.0f, false}};
    for (const auto& row : hills)
    {
        m_host.surveyed = row.surveyed;
        m_host.hilliness = row.hilliness;
        GameObjectPtr goat = Sheep();
        goat->AddVariable<float>("sathillyness", 0.0f);
        // Starts as true, so the rows that expect false show that the flag is written.
        goat->AddVariable<bool>("lowhillyness", true);
        goat->AddVariable<float>("minhillyness", 0.2f);
        m_controller.OnUpdate(goat);
        EXPECT_NEAR(goat->GetVariable<float>(SATHILLYNESS), row.expected, 1e-5f) << row.hilliness;
        EXPECT_EQ(goat->GetVariable<bool>(LOWHILLYNESS), row.low) << row.hilliness;
    }

    const struct
    {
        // The animal itself is not in its list and is counted on top: 2 others make a herd of 3,
        // which is exactly the minimum and gives a half. With 3 others the satisfaction is full,
        // yet 4 is still within 3 + 1 and stays low.
        size_t others;
        float expected;
        bool low;
    } herds[] = {{0, 0.0f, true}, {2, 0.5f, true}, {3, 1.0f, true}, {4, 1.0f, false}}; // small up to 3 + 1
    for (const auto& row : herds)
    {
        GameObjectPtr sheep = Sheep();
        sheep->AddVariable<float>("satherdsize", 0.0f);
        sheep->AddVariable<bool>("lowherdsize", false);
        sheep->AddVariable<int32>("minherdsize", 3);
        // The same id is repeated on purpose of length alone: every entry counts, whether or not
        // it names a different animal.
        sheep->AddVariable<STDvector<uint32>>("listherd", STDvector<uint32>(row.others, 7u));
        m_controller.OnUpdate(sheep);
        EXPECT_NEAR(sheep->GetVariable<float>(SATHERDSIZE), row.expected, 1e-5f) << row.others;
        EXPECT_EQ(sheep->GetVariable<bool>(LOWHERDSIZE), row.low) << row.others;
    }
}

TEST_F(AnimalEnvironmentTest, GroundOfTheSameKindNextToTheAnimalSoftensTheVerdict)
{
    const struct
    {
        // A neighbour of -1 means that no ground is registered next to the animal.
        int32 own, neighbour;
        bool indoor;
        float expected;
        bool soft;
    } rows[] = {
        {50, -1, false, 0.5f, true},   // at the minimum, soft; no neighbour ground
        {50, 52, false, 0.6f, true},   // a better soft neighbour: halfway to its 0.7
        {50, 60, false, 0.5f, true},   // a firm neighbour is another kind of ground
        {50, 52, true, 1.0f, false},   // indoors nobody judges the ground
        {100, 50, false, 1.0f, false}, // good ground stays good
    };
    for (const auto& row : rows)
    {
        // Removes the neighbour of the row before, which would otherwise soften this verdict too.
        m_host.grounds.clear();
        Ground(kCell, row.own);
        // The next index is the next vertex in the same row. With a minimum of 50 the band is 45
        // to 55: own ground 50 gives 0.5, the neighbour's 52 gives 0.7, and halfway between them
        // is 0.6.
        if (row.neighbour >= 0)
            Ground(kCell + 1, row.neighbour);
        GameObjectPtr sheep = Sheep();
        sheep->AddVariable<float>("satground", 0.0f);
        // Starts as the opposite of what is expected, so the update has to write the flag for the
        // row to pass.
        sheep->AddVariable<bool>("softground", !row.soft);
        sheep->AddVariable<int32>("mingroundhardness", 50);
        sheep->AddVariable<bool>("indoor", row.indoor);
        m_controller.OnUpdate(sheep);
        EXPECT_NEAR(sheep->GetVariable<float>(SATGROUND), row.expected, 1e-5f) << row.own << " " << row.neighbour;
        EXPECT_EQ(sheep->GetVariable<bool>(SOFTGROUND), row.soft) << row.own << " " << row.neighbour;
    }

    // Lifted above the ground (as on a bridge) or with a cell outside the grid: no verdict.
    GameObjectPtr lifted = Sheep();
    lifted->AddVariable<float>("satground", 0.0f);
    lifted->AddVariable<int32>("mingroundhardness", 50);
    lifted->GetVariable<NiPoint3>(TRANSLATION).z = 40.0f;
    m_controller.OnUpdate(lifted);
    EXPECT_FLOAT_EQ(lifted->GetVariable<float>(SATGROUND), 1.0f);
    lifted->GetVariable<NiPoint3>(TRANSLATION).z = 10.0f;
    lifted->GetVariable<int32, VAR_INT>(CELL) = 1 << 30;
    m_controller.OnUpdate(lifted);
    EXPECT_FLOAT_EQ(lifted->GetVariable<float>(SATGROUND), 1.0f);
}

TEST_F(AnimalEnvironmentTest, TemperatureFromTheWeatherSnowWaterUnitsAndItems)
{
    const struct
    {
        // The band around a minimum of 10 is 5 to 15. The low flag holds up to and including its
        // upper edge, so 15 is fully satisfying and still marked low.
        float temperature, expected;
        bool low;
    } weather[] = {{5.0f, 0.0f, true}, {10.0f, 0.5f, true}, {15.0f, 1.0f, true}, {16.0f, 1.0f, false}};
    for (const auto& row : weather)
    {
        AIWEATHERSYSTEM()->m_fCurrentTemperature = row.temperature;
        GameObjectPtr sheep = Sheep();
        sheep->AddVariable<float>("sattemperature", 0.0f);
        sheep->AddVariable<bool>("lowtemperature", false);
        sheep->AddVariable<float>("mintemperature", 10.0f);
        m_controller.OnUpdate(sheep);
        EXPECT_NEAR(sheep->GetVariable<float>(SATTEMPERATURE), row.expected, 1e-5f) << row.temperature;
        EXPECT_EQ(sheep->GetVariable<bool>(LOWTEMPERATURE), row.low) << row.temperature;
    }

    // 20 degrees against a maximum of 20 is half too warm; no snow makes it 0, and then only
    // water, an open cooling unit over the cell or a cooling item help.
    AIWEATHERSYSTEM()->m_fCurrentTemperature = 20.0f;
    // Gives a new sheep for each case, so nothing carries over from an earlier judgement. It has a
    // maximum and no minimum, which leaves being too warm as the one thing to judge.
    const auto hot = [&]() {
        GameObjectPtr sheep = Sheep();
        sheep->AddVariable<float>("sattemperature", 0.0f);
        // Set to true so that the later check for false shows the update clearing it.
        sheep->AddVariable<bool>("lowtemperature", true);
        sheep->AddVariable<float>("maxtemperature", 20.0f);
        sheep->AddVariable<STDvector<uint32>>("inventorylist", {});
        return sheep;
    };
    const auto judged = [&](const GameObjectPtr& sheep) {
        m_controller.OnUpdate(sheep);
        return sheep->GetVariable<float>(SATTEMPERATURE);
    };
    EXPECT_FLOAT_EQ(judged(hot()), 0.0f);
    Surface(4, 4).m_fSnow = 0.5f;
    // The half left by the temperature is scaled by the snow: 0.5 x 0.5 = 0.25. With no snow the
    // product is 0.
    EXPECT_FLOAT_EQ(judged(hot()), 0.25f);
    Surface(4, 4).m_fSnow = 0.0f;

    Flood(5.0f);
    EXPECT_NEAR(judged(hot()), 0.25f, 1e-4f) << "5 deep against 2 x 10 high";
    Flood(25.0f);
    // 25 over 20 would be 1.25, and the result stops at 1.
    EXPECT_FLOAT_EQ(judged(hot()), 1.0f);
    // The ground has to be dry again, or the water would hide what the unit and the items do.
    m_terrain->m_bHasWater = false;

    GameObjectPtr unit = Filed(NiPoint3(500.0f, 500.0f, 10.0f), "coolingunit", true);
    // Both radii are set before the unit is filed below; the influence radius stays within the
    // maximum.
    unit->AddVariable<float>("maxinfluenceradius", 200.0f);
    unit->AddVariable<float>("influenceradius", 150.0f);
    unit->AddVariable<bool>("open", false);
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(unit));
    EXPECT_FLOAT_EQ(judged(hot()), 0.0f) << "a closed unit cools nothing";
    unit->GetVariable<bool>(OPEN) = true;
    GameObjectPtr cooled = hot();
    EXPECT_FLOAT_EQ(judged(cooled), 1.0f) << "vertex 4 lies in the cover 3..6 of 350..650";
    EXPECT_FALSE(cooled->GetVariable<bool>(LOWTEMPERATURE));
    // Changed on the unit already in the partition and still open, so the radius alone decides
    // here.
    unit->GetVariable<float>(INFLUENCERADIUS) = std::nanf("");
    EXPECT_FLOAT_EQ(judged(hot()), 0.0f) << "a radius that is no number covers nothing";
    // Closed again to leave the items below as the one possible source of cooling.
    unit->GetVariable<bool>(OPEN) = false;

    for (const char* item : {"warming", "cooling"})
    {
        GameObjectPtr thing = aitest::MakeObject(++m_id);
        thing->AddVariable<bool>(item, false); // present is enough
        GameObjectPtr sheep = hot();
        sheep->GetVariable<STDvector<uint32>>(INVENTORYLIST).push_back(thing->GetId());
        // A warming item does nothing for an animal that is too hot, so the result stays at 0; a
        // cooling one lifts it to 1.
        EXPECT_FLOAT_EQ(judged(sheep), std::string(item) == "cooling" ? 1.0f : 0.0f) << item;
    }
}

// Below a satisfaction of 0.5 each update moves the heat a little, down when the low flag is set
// and up when it is not, and it stops at -1 and 1. At 0.4 the step is 0.001. Water and roofs then
// take heat off a warm animal.
TEST_F(AnimalEnvironmentTest, HeatBuildsUpWithOneRiskMessagePerCrossing)
{
    // The satisfaction and the low flag are set by hand, and UpdateHeat is called directly, so no
    // judgement overwrites them.
    const auto animal = [&](float satisfaction, bool cold) {
        GameObjectPtr sheep = Sheep();
        sheep->AddVariable<float>("sattemperature", satisfaction);
        sheep->AddVariable<bool>("lowtemperature", cold);
        sheep->AddVariable<float>("heat", 0.3f);
        return sheep;
    };
    // The judgement is left out: the heat reads the satisfaction as it stands.
    GameObjectPtr content = animal(0.5f, false);
    AnimalEnvironmentController::UpdateHeat(content);
    // A satisfaction of 0.5 counts as content, and the heat goes from 0.3 to 0 in a single update.
    EXPECT_FLOAT_EQ(content->GetVariable<float>(HEAT), 0.0f);

    for (const bool canDie : {true, false})
    {
        m_host.canDie = canDie;
        m_host.messages.clear();
        GameObjectPtr cold = animal(0.0f, true);
        GameObjectPtr hot = animal(0.0f, false);
        cold->GetVariable<float>(HEAT) = 0.0f;
        hot->GetVariable<float>(HEAT) = 0.0f;
        // 250 updates carry both animals to their limits and some way past, which shows that the
        // heat is held there and that staying at a limit sends no further message.
        for (int update = 0; update < 250; ++update)
        {
            AnimalEnvironmentController::UpdateHeat(cold);
            AnimalEnvironmentController::UpdateHeat(hot);
        }
        EXPECT_FLOAT_EQ(cold->GetVariable<float>(HEAT), -1.0f);
        EXPECT_FLOAT_EQ(hot->GetVariable<float>(HEAT), 1.0f);
        // The cold sheep is updated first in each round and both move at the same pace, so its
        // message comes first. When animals cannot die, the heat still reaches its limits but
        // nothing is reported.
        const std::vector<std::string> expected = {"reporter riskdieoffreeze Dolly",
                                                   "reporter riskdieofsunstroke Dolly"};
        EXPECT_EQ(m_host.messages, canDie ? expected : std::vector<std::string>()) << canDie;
    }

    // Water and a roof cool a warm animal, never below none; a heat that is no number starts anew.
    GameObjectPtr broken = animal(0.4f, false);
    broken->GetVariable<float>(HEAT) = std::nanf("");
    AnimalEnvironmentController::UpdateHeat(broken);
    // The broken value counts as 0, and the step for a satisfaction of 0.4 is then added.
    EXPECT_NEAR(broken->GetVariable<float>(HEAT), 0.001f, 1e-6f);
    GameObjectPtr bathing = animal(0.4f, false);
    Flood(5.0f);
    AnimalEnvironmentController::UpdateHeat(bathing);
    EXPECT_NEAR(bathing->GetVariable<float>(HEAT), 0.151f, 1e-5f) << "0.301 less 5 x 0.3 / 10";
    Flood(15.0f);
    AnimalEnvironmentController::UpdateHeat(bathing);
    // The heat would go from 0.151 to 0.152 and then lose 15 x 0.3 / 10 = 0.45, so it is held at 0
    // and does not turn negative.
    EXPECT_FLOAT_EQ(bathing->GetVariable<float>(HEAT), 0.0f);
    // Dry ground again, so that the roof is the one thing cooling the next animals.
    m_terrain->m_bHasWater = false;

    // Placed 10 to the east of the sheep's spot, close enough to shade it.
    GameObjectPtr roof = Filed(NiPoint3(410.0f, 400.0f, 10.0f), "roofing", true);
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(roof));
    GameObjectPtr shaded = animal(0.4f, false);
    AnimalEnvironmentController::UpdateHeat(shaded);
    // One update adds the step of 0.001 and the roof takes 0.01, leaving 0.291.
    EXPECT_NEAR(shaded->GetVariable<float>(HEAT), 0.3f + 0.001f - 0.01f, 1e-6f);
    // This sheep has no satisfaction to build up heat from, but the roof still applies: 0.005 less
    // 0.01 would be negative and is held at 0.
    GameObjectPtr unjudged = Sheep();
    unjudged->AddVariable<float>("heat", 0.005f);
    AnimalEnvironmentController::UpdateHeat(unjudged);
    EXPECT_FLOAT_EQ(unjudged->GetVariable<float>(HEAT), 0.0f) << "cooled without a temperature judgement too";

}
} // namespace
