// How a visitor judges its surroundings on a small terrain: the species it has seen as its
// visit passes, the animals and decoration round it, and the temperature, where snow adds
// and a heating unit leaves it knowing it is cold.
#include <gtest/gtest.h>

#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/people/PeopleHost.h"
#include "game/people/VisitorEnvironmentController.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace visitorenvironmenttest
{
class SurveyHost : public PeopleHost
{
public:
    bool SurveyArea(const GameObjectPtr&, float radius, AreaSurvey& survey) override
    {
        radii.push_back(radius);
        survey.animals = animals;
        survey.decoration = decoration;
        return surveyed;
    }
    bool surveyed = true;
    float animals = 0.0f, decoration = 0.0f;
    std::vector<float> radii;
};

class VisitorEnvironmentTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 15.0f;
        CALENDARLOGIC()->SetTicksPerMinute(1);
        PeopleHost::Install(&m_host);
        ASSERT_TRUE(m_controller.Initialize());
    }
    void TearDown() override
    {
        PeopleHost::Install(nullptr);
        AIWEATHERSYSTEM()->Destroy();
        TerrainCellsTest::TearDown();
    }

    // A visitor at (400, 400), vertex (4, 4), an hour into a visit of two.
    GameObjectPtr Visitor(int64 visitTime = 60)
    {
        GameObjectPtr visitor = aitest::MakeObject(++m_id);
        visitor->AddVariable<int32, VAR_INT>("cell", kCell);
        visitor->AddVariable<NiPoint3>("translation", NiPoint3(400.0f, 400.0f, 10.0f));
        visitor->AddVariable<NiPoint3>("dimension", NiPoint3(4.0f, 4.0f, 18.0f));
        visitor->AddVariable<int32>("durationvisit", 2);
        visitor->AddVariable<int64>("visittime", visitTime);
        visitor->AddVariable<STDvector<uint32>>("inventorylist", {});
        return visitor;
    }

    static constexpr int32 kCell = 4 + 4 * 9;
    SurveyHost m_host;
    VisitorEnvironmentController m_controller;
    uint32 m_id = 0;
};

TEST_F(VisitorEnvironmentTest, TheSpeciesSeenCountMoreAsTheVisitPasses)
{
    const struct
    {
        int64 visitTime; // of 120
        bool wants;
        uint32 wanted;
        int seen;
        bool surveyed;
        float diversity, world;
    } rows[] = {
        {0, true, 4, 0, true, 1.0f, 0.4f},      // at the start nothing is asked
        {60, true, 4, 1, true, 0.75f, 0.3f},    // half way: 1 - 0.5 + 1/4
        {120, true, 4, 2, true, 0.5f, 0.2f},    // at the end: 2 of 4
        {120, true, 4, 5, true, 1.0f, 0.4f},    // more than wanted is enough
        {120, true, 0, 0, true, 1.0f, 0.4f},    // 0 asks for nothing
        {120, false, 0, 0, true, 1.0f, 0.4f},   // nor does a visitor without the demand
        {120, true, 4, 2, false, 0.5f, 0.5f},   // no survey: the animals count fully
    };
    for (const auto& row : rows)
    {
        m_host.surveyed = row.surveyed;
        m_host.animals = 0.4f;
        GameObjectPtr visitor = Visitor(row.visitTime);
        visitor->AddVariable<float>("satanimaldiversity", -1.0f);
        visitor->AddVariable<float>("animalworld", -1.0f);
        if (row.wants)
            visitor->AddVariable<uint32>("minnumwatchedspecies", row.wanted);
        visitor->AddVariable<STDvector<String>>("watchedspecieslist", STDvector<String>(row.seen, "sheep"));
        m_controller.OnUpdate(visitor);
        EXPECT_NEAR(visitor->GetVariable<float>(SATANIMALDIVERSITY), row.diversity, 1e-5f)
            << row.visitTime << " seen " << row.seen;
        EXPECT_NEAR(visitor->GetVariable<float>(ANIMALWORLD), row.world, 1e-5f) << row.visitTime << " seen " << row.seen;
    }

    // Many animals count as one; the default survey radius is 1.
    m_host.animals = 7.0f;
    m_host.radii.clear();
    GameObjectPtr visitor = Visitor();
    visitor->AddVariable<float>("animalworld", -1.0f);
    m_controller.OnUpdate(visitor);
    EXPECT_FLOAT_EQ(visitor->GetVariable<float>(ANIMALWORLD), 1.0f);
    ASSERT_EQ(m_host.radii.size(), 1u);
    EXPECT_FLOAT_EQ(m_host.radii.front(), 1.0f);
}

TEST_F(VisitorEnvironmentTest, DecorationIsJudgedAgainstTheVisitorsMinimum)
{
    const struct
    {
        bool minimum, surveyed;
        float decoration, expected;
    } rows[] = {
        {true, true, 0.8f, 0.5f}, {true, true, 0.95f, 1.0f}, {true, true, 0.5f, 0.0f},
        {true, false, 0.95f, 0.0f}, // no survey: nothing to see
        {false, true, 0.0f, 1.0f},  // no demand, no survey
    };
    for (const auto& row : rows)
    {
        m_host.surveyed = row.surveyed;
        m_host.decoration = row.decoration;
        m_host.radii.clear();
        GameObjectPtr visitor = Visitor();
        visitor->AddVariable<float>("satdecoration", -1.0f);
        if (row.minimum)
            visitor->AddVariable<float>("mindecoration", 0.8f);
        m_controller.UpdateDecoration(visitor);
        EXPECT_NEAR(visitor->GetVariable<float>(SATDECORATION), row.expected, 1e-5f) << row.decoration;
        EXPECT_EQ(m_host.radii.size(), row.minimum ? 1u : 0u);
    }
}

TEST_F(VisitorEnvironmentTest, SnowAddsToAHotVerdictAndAHeaterLeavesTheColdKnown)
{
    const auto judged = [&](float minimum, float maximum, bool& low) {
        GameObjectPtr visitor = Visitor();
        visitor->AddVariable<float>("sattemperature", -1.0f);
        visitor->AddVariable<bool>("lowtemperature", false);
        visitor->AddVariable<float>("mintemperature", minimum);
        visitor->AddVariable<float>("maxtemperature", maximum);
        m_controller.OnUpdate(visitor);
        low = visitor->GetVariable<bool>(LOWTEMPERATURE);
        return visitor->GetVariable<float>(SATTEMPERATURE);
    };
    bool low = true;
    // 15 degrees against a maximum of 15: half, then the snow under the visitor.
    const struct
    {
        float snow, expected;
    } snows[] = {{0.0f, 0.5f}, {0.25f, 0.75f}, {0.6f, 1.0f}};
    for (const auto& row : snows)
    {
        Surface(4, 4).m_fSnow = row.snow;
        EXPECT_NEAR(judged(-10.0f, 15.0f, low), row.expected, 1e-5f) << row.snow;
        EXPECT_FALSE(low);
    }
    Surface(4, 4).m_fSnow = 0.0f;

    // 15 degrees against a minimum of 15: half, and too cold; an open heater over the cell
    // satisfies the visitor but it still knows it is cold.
    EXPECT_NEAR(judged(15.0f, 30.0f, low), 0.5f, 1e-5f);
    EXPECT_TRUE(low);
    GameObjectPtr heater = aitest::MakeObject(++m_id);
    heater->AddVariable<int32, VAR_INT>("cell", -1);
    heater->AddVariable<NiPoint3>("translation", NiPoint3(500.0f, 500.0f, 10.0f));
    heater->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    heater->AddVariable<NiPoint3>("dimension", NiPoint3(4.0f, 4.0f, 4.0f));
    heater->AddVariable<bool>("obstacle", true);
    heater->AddVariable<bool>("heatradiator", true);
    heater->AddVariable<float>("maxinfluenceradius", 200.0f);
    heater->AddVariable<float>("influenceradius", 150.0f);
    heater->AddVariable<bool>("open", true);
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(heater));
    EXPECT_FLOAT_EQ(judged(15.0f, 30.0f, low), 1.0f);
    EXPECT_TRUE(low);
}
} // namespace visitorenvironmenttest
