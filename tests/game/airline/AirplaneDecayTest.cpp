// The airplanes' wear: a flying airplane loses condition by its decay speed per game hour, and
// its look and its parts' looks follow: the dirt layer hung below 0.95 and more opaque the lower
// the condition, the damaged model below 0.33, both undone when the condition rises again.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneDecayController.h"
#include "tests/game/objects/CustomizationTestSupport.h"

namespace airplanedecaytest
{
using Ids = STDvector<uint32>;
using objecttest::LogCapture;

// Answers the two questions about the running game. With both flags false wear takes place;
// setting either one stops it.
class RolesHost : public ActorHost
{
public:
    bool IsClient() override { return client; }
    bool IsReplaying() override { return replaying; }
    bool client = false;
    bool replaying = false;
};

// The link variables and the data service of the customization tests, with the dirt entry
// of the sample airliner added to their data.
class AirplaneDecayTest : public customtest::CustomizationTest
{
protected:
    void SetUp() override
    {
        CustomizationTest::SetUp();
        // Written before StartData, so that the data started there includes the dirt entry that
        // the sample airplane's DIRTLAYER names.
        WriteData("pattern/dirt_airliner.ini", "parentslotlist = dirt\ntexturelayer = pattern\\dirt\n");
        StartData();
        ActorHost::Install(&m_roles);
        // Two ticks a game minute: 120 ticks a game hour.
        CALENDARLOGIC()->SetTicksPerMinute(2);
    }
    void TearDown() override
    {
        // m_roles belongs to the fixture, so the host is taken out before the fixture goes away.
        ActorHost::Install(nullptr);
        CustomizationTest::TearDown();
    }

    static GameObjectPtr Add(const char16_t* name, const std::function<void(GameObject&)>& setUp)
    {
        GameObjectPtr object(new GameObject(name, u"airplane", false));
        // The link variables come first because a test may attach the object to another one or
        // have layers hung on it. The caller's own variables follow, and the id is set before the
        // object goes to the manager.
        AddLinkVariables(object.Get());
        setUp(*object);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // A graphic airplane in flight whose look names the sample's dirt and models.
    static GameObjectPtr Airplane(float condition, const STDvector<String>& models = {"undamaged", "damaged"})
    {
        return Add(u"a486dx2", [&](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<bool>("graphic", true);
            o.AddVariable<float>("maintenancecondition", condition);
            // With 120 ticks a game hour this is 0.1 of condition per 120 ticks, so 60 ticks cost
            // 0.05.
            o.AddVariable<float>("maintenancedecayspeed", 0.1f);
            // State 4 is the flying one, the only state among those tested here in which the
            // airplane wears.
            o.AddVariable<int32>("schedulestate", 4);
            o.AddVariable<String>("dirtlayer", String("pattern\\dirt_airliner"));
            o.AddVariable<NiColorA>("colorfortexset0", NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
            o.AddVariable<STDvector<String>>("graphicarray", models);
            o.AddVariable<String>("morphstate", String("undamaged"));
        });
    }
    // The names of the object's layers.
    static std::vector<std::string> Layers(const GameObjectPtr& object)
    {
        std::vector<std::string> names;
        // Ids that no longer lead to an object are skipped. The names keep the order of the list,
        // which the tests compare as well.
        for (uint32 id : object->GetVariable<Ids>(LAYERIDLIST))
            if (const GameObjectPtr layer = Find(id))
                names.push_back(std::string(ToNarrow(layer->GetName())));
        return names;
    }
    static float Alpha(const GameObjectPtr& object, HashKey colour = COLORFORTEXSET0)
    {
        return object->GetVariable<NiColorA>(colour).a;
    }

    RolesHost m_roles;
};

TEST_F(AirplaneDecayTest, OnlyAFlyingAirplaneOfThisGameWearsByItsSpeedPerGameHour)
{
    struct Case
    {
        const char* name;
        int32 state;
        bool client;
        bool replaying;
        float expected;
    };
    // Half a game hour at 0.1 an hour.
    const Case cases[] = {
        {"flying", 4, false, false, 0.95f},  {"idle", 0, false, false, 1.0f},
        {"takeoff", 2, false, false, 1.0f},  {"descend", 5, false, false, 1.0f},
        {"maintenance", 8, false, false, 1.0f}, {"client", 4, true, false, 1.0f},
        {"replay", 4, false, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_roles.client = c.client;
        m_roles.replaying = c.replaying;
        GameObjectPtr airplane = Airplane(1.0f);
        airplane->GetVariable<int32>(SCHEDULESTATE) = c.state;
        // 60 of 120 ticks are half an hour: 1.0 - 0.5 * 0.1 = 0.95.
        AirplaneDecayController::DecayStep(airplane, 60);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), c.expected);
    }
    // The last case leaves the replay flag set. Without this reset the steps below would wear
    // nothing: the worn airplane would stay at 0.01, and the check of the part would pass for the
    // wrong reason.
    m_roles.client = m_roles.replaying = false;

    // Worn out stays at 0; what is no airplane does not wear.
    GameObjectPtr worn = Airplane(0.01f);
    // Two game hours would take 0.2 from 0.01, so the result has to stop at 0 and not go negative.
    AirplaneDecayController::DecayStep(worn, 240);
    EXPECT_EQ(worn->GetVariable<float>(MAINTENANCECONDITION), 0.0f);
    GameObjectPtr part = Airplane(1.0f);
    // The object is still in state 4, so the AIRPLANE flag alone decides here.
    part->GetVariable<bool>(AIRPLANE) = false;
    AirplaneDecayController::DecayStep(part, 60);
    EXPECT_EQ(part->GetVariable<float>(MAINTENANCECONDITION), 1.0f);
}

TEST_F(AirplaneDecayTest, TheDirtLayerHangsOnceBelowTheThresholdAndThenOnlyGrowsMoreOpaque)
{
    GameObjectPtr airplane = Airplane(0.96f);
    // 0.96 - 0.1 * 0.2 = 0.94 in one step: the layer hangs, faint.
    AirplaneDecayController::DecayStep(airplane, 24);
    ASSERT_NEAR(airplane->GetVariable<float>(MAINTENANCECONDITION), 0.94f, 1e-6f);
    EXPECT_EQ(Layers(airplane), std::vector<std::string>{"dirt_airliner"});
    // The opacity is one less the condition, 1 - 0.94 = 0.06; the tolerance covers the float
    // rounding.
    EXPECT_NEAR(Alpha(airplane), 0.06f, 1e-6f);

    // The arguments are the new condition, then the old one. Both lie below 0.95, so the threshold
    // is not crossed and no layer may be added.
    AirplaneDecayController::UpdateWearLook(airplane, 0.5f, 0.94f);
    EXPECT_EQ(Layers(airplane), std::vector<std::string>{"dirt_airliner"}) << "no second layer";
    EXPECT_FLOAT_EQ(Alpha(airplane), 0.5f);
    EXPECT_EQ(airplane->GetVariable<String>(MORPHSTATE), "undamaged") << "above the damage threshold";

    // Out of range conditions give a clear or fully dirty look.
    AirplaneDecayController::UpdateWearLook(airplane, -0.5f, 0.5f);
    EXPECT_EQ(Alpha(airplane), 1.0f);
    // The old condition is given as 1.2, not the -0.5 of the call before, so nothing crosses 0.95
    // upwards and the layer stays, though fully clear. The last check of this test relies on that.
    AirplaneDecayController::UpdateWearLook(airplane, 1.5f, 1.2f);
    EXPECT_EQ(Alpha(airplane), 0.0f);
    // A condition that is no number leaves the look as it is.
    AirplaneDecayController::UpdateWearLook(airplane, std::numeric_limits<float>::quiet_NaN(), 1.5f);
    EXPECT_EQ(Alpha(airplane), 0.0f);
    EXPECT_EQ(Layers(airplane), std::vector<std::string>{"dirt_airliner"});
}

TEST_F(AirplaneDecayTest, OneMaintenanceFromBadlyWornToCleanUndoesDirtAndDamageOnTheAirplaneAndItsParts)
{
    GameObjectPtr airplane = Airplane(1.0f);
    // A part hanging as a layer takes the look too, its own child does not.
    GameObjectPtr tail = Add(u"tail", [](GameObject& o) {
        o.AddVariable<String>("texturelayer", String("tail"));
        o.AddVariable<NiColorA>("colorfortexset0", NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
        o.AddVariable<STDvector<String>>("graphicarray", STDvector<String>{"undamaged", "damaged"});
        o.AddVariable<String>("morphstate", String("undamaged"));
    });
    // The airplane is the parent, the tail the child. The tail then shows up among the airplane's
    // layers, ahead of the dirt that is hung later.
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(airplane->GetId(), tail->GetId()));
    // The rudder has no models of its own, so its colour is what tells whether the update reached
    // it.
    GameObjectPtr rudder = Add(u"rudder", [](GameObject& o) {
        o.AddVariable<String>("texturelayer", String("rudder"));
        o.AddVariable<NiColorA>("colorfortexset0", NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    });
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(tail->GetId(), rudder->GetId()));

    // One step from 1.0 to 0.2 crosses both thresholds, 0.95 for the dirt and 0.33 for the damage,
    // so both changes have to happen in the same call.
    AirplaneDecayController::UpdateWearLook(airplane, 0.2f, 1.0f);
    EXPECT_EQ(airplane->GetVariable<String>(MORPHSTATE), "damaged");
    EXPECT_EQ(tail->GetVariable<String>(MORPHSTATE), "damaged");
    EXPECT_FLOAT_EQ(Alpha(tail), 0.8f);
    EXPECT_EQ(Alpha(rudder), 1.0f) << "grandchildren are not visited";
    EXPECT_EQ(Layers(airplane), (std::vector<std::string>{"tail", "dirt_airliner"}));
    // The one layer counted here is the rudder.
    EXPECT_TRUE(Layers(tail).size() == 1) << "the tail has no dirt of its own in the data";

    // Within the thresholds only the opacities move, on the airplane and its parts.
    AirplaneDecayController::UpdateWearLook(airplane, 0.3f, 0.2f);
    EXPECT_FLOAT_EQ(Alpha(airplane), 0.7f);
    EXPECT_FLOAT_EQ(Alpha(tail), 0.7f);
    EXPECT_EQ(Alpha(rudder), 1.0f);
    EXPECT_EQ(tail->GetVariable<String>(MORPHSTATE), "damaged");
    EXPECT_EQ(Layers(airplane), (std::vector<std::string>{"tail", "dirt_airliner"}));

    // The way back crosses 0.33 and 0.95 in a single call. The opacity is still set, to 1 - 0.97 =
    // 0.03, although the dirt layer is gone.
    AirplaneDecayController::UpdateWearLook(airplane, 0.97f, 0.3f);
    EXPECT_EQ(airplane->GetVariable<String>(MORPHSTATE), "undamaged");
    EXPECT_EQ(tail->GetVariable<String>(MORPHSTATE), "undamaged");
    EXPECT_EQ(Layers(airplane), std::vector<std::string>{"tail"}) << "the dirt is gone, the part stays";
    EXPECT_NEAR(Alpha(airplane), 0.03f, 1e-6f);
}

TEST_F(AirplaneDecayTest, TheDirtIndexChoosesTheColourAndAnUnknownOneIsRecordedAndDrivesTheFirst)
{
    struct Case
    {
        uint16 index;
        HashKey colour;
        bool recorded;
    };
    const Case cases[] = {
        {0, COLORFORTEXSET0, false},
        {1, COLORFORTEXSET1, false},
        {2, COLORFORTEXSET2, false},
        {3, COLORFORTEXSET0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        GameObjectPtr airplane = Airplane(1.0f);
        airplane->AddVariable<uint16>("dirtlayerindex", c.index);
        // The first colour comes with the sample airplane; the other two are added so that each
        // index has a colour to drive and the rest can be seen to stay at 1.
        for (const char* colour : {"colorfortexset1", "colorfortexset2"})
            airplane->AddVariable<NiColorA>(colour, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
        // Made anew for each case, before the call whose record it is to catch.
        LogCapture log;
        AirplaneDecayController::UpdateObjectLook(airplane, 0.75f, 1.0f);
        EXPECT_FLOAT_EQ(Alpha(airplane, c.colour), 0.25f);
        for (HashKey other : {COLORFORTEXSET0, COLORFORTEXSET1, COLORFORTEXSET2})
        {
            // For the unknown index 3 the expected colour is the first, so this checks that the
            // second and third were left alone.
            if (other != c.colour)
            {
                EXPECT_EQ(Alpha(airplane, other), 1.0f);
            }
        }
        bool recorded = false;
        for (const WString& record : LogCapture::Console())
            recorded = recorded || LogCapture::Narrow(record).find(
                                       "undefined DIRTLAYERINDEX, use value range from 0 to 2") != std::string::npos;
        EXPECT_EQ(recorded, c.recorded);
    }
}

TEST_F(AirplaneDecayTest, WithoutADamagedModelOrADirtEntryTheLookKeepsWhatItHas)
{
    // The list of models has no "damaged", so falling below 0.33 has nothing to switch to.
    GameObjectPtr airplane = Airplane(1.0f, {"undamaged"});
    // Without DIRTLAYER the entry is pattern\dirt_<name>, which the data lacks.
    airplane->GetTable<VAR_STRING>().erase(DIRTLAYER);
    // Each step starts from 1.0: 0.9 crosses only the dirt threshold, while 0.3 and 0.0 cross the
    // damage threshold too.
    for (const float condition : {0.9f, 0.3f, 0.0f})
    {
        AirplaneDecayController::UpdateWearLook(airplane, condition, 1.0f);
        EXPECT_EQ(airplane->GetVariable<String>(MORPHSTATE), "undamaged") << condition;
        EXPECT_TRUE(Layers(airplane).empty()) << condition;
    }
    // An entry named with "/" is found as well.
    airplane->AddVariable<String>("dirtlayer", String("pattern/dirt_airliner"));
    // The same crossing as the first step of the loop, which hung nothing; only the newly named
    // entry makes the difference.
    AirplaneDecayController::UpdateWearLook(airplane, 0.9f, 1.0f);
    EXPECT_EQ(Layers(airplane), std::vector<std::string>{"dirt_airliner"});
}
} // namespace airplanedecaytest
