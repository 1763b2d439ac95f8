/*
 * Checks how DecayDestroyController wears objects down and how DecayAnimController turns that wear
 * into an animation time. The fixture fixes the clock and the update interval so that one OnUpdate
 * is one known step of wear, and a host double answers for the network role, the water depth and
 * which object is an airplane. Tests put variables on an object, run updates, and then read DECAY
 * and ask the object manager whether the object is still there. Date, weather and manager are
 * shared by all tests and are put back after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/DecayAnimController.h"
#include "game/actors/DecayDestroyController.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
// The roles, the water under the object and the airplanes the game would answer.
class DecayHost : public ActorHost
{
public:
    // The double installs itself as the one ActorHost for as long as it lives, and its destructor
    // clears the slot, so a test needs no set-up for it.
    DecayHost() { ActorHost::Install(this); }
    ~DecayHost() override { ActorHost::Install(nullptr); }
    bool IsClient() override { return client; }
    bool IsReplaying() override { return replaying; }
    float GetWaterDepthAt(TerrainImpl*, float x, float y, bool) override
    {
        // Keeps the place of the query so a test can compare it with the object's translation; z
        // is 0 because only x and y are passed.
        asked.emplace_back(x, y, 0.0f);
        return depth;
    }
    // The id decides, so only one object at a time is an airplane.
    bool IsAirplaneObject(const GameObjectPtr& object) override { return object && object->GetId() == airplaneId; }
    // Puts the answers back for the next table row but keeps the recorded queries, which are read
    // after the whole table has run.
    void Reset()
    {
        client = replaying = false;
        depth = 0.0f;
        airplaneId = 0;
    }
    bool client = false;
    bool replaying = false;
    float depth = 0.0f;
    uint32 airplaneId = 0;
    std::vector<NiPoint3> asked;
};

// With DECAYSPEED 0.25 a day, 100 ticks a day and an update every 25 ticks, DECAY grows by
// 0.0625 an update: exact in binary, so the sixteenth update reaches 1 exactly.
constexpr float kStep = 0.0625f;
// Any ordered comparison with NaN is false, so a plain range check such as x < 0 lets it through.
// That is why the tables give it rows of its own.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// A row of the bad-data tables: the DECAY given, the other value given (DECAYSPEED or TIME)
// and the value expected after an update.
struct WearRow
{
    const char* name;
    float decay;
    float other;
    float expected;
};

class DecayTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // An interval of 25 out of 100 ticks is a quarter of a day, so a DECAYSPEED of 0.25 wears
        // 0.25 * 0.25 = 0.0625 in one update.
        GLOBALDATE()->SetTicksPerDay(100);
        m_destroy.m_iInterval = 25;
    }
    void TearDown() override
    {
        GLOBALDATE()->SetTicksPerDay(1);
        // Not all tests bring the weather system up, so its rain is reset only where it exists.
        if (CAIWeatherSystemImpl::Exists())
            AIWEATHERSYSTEM()->m_fRain = 0.0f;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    // The object is registered with the manager because its removal from there is how the tests
    // see it destroyed.
    static GameObjectPtr AddWearing(float decay = 0.0f, float speed = 0.25f)
    {
        GameObjectPtr object(new GameObject(u"wearing", u"test", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        object->AddVariable<float>("decay", decay);
        object->AddVariable<float>("decayspeed", speed);
        object->AddVariable<NiPoint3>("translation", NiPoint3(30.0f, 40.0f, 0.0f));
        return object;
    }
    // An airplane whose two looks name two casts, so a rebuild shows in CAST.
    GameObjectPtr AddAirplane(STDvector<String> looks, float decay = 0.0f)
    {
        GameObjectPtr airplane = AddWearing(decay);
        // Makes this airplane the host's only one; an airplane added earlier stops counting as
        // one.
        m_host.airplaneId = airplane->GetId();
        airplane->AddVariable<STDvector<String>>("graphicarray", looks);
        airplane->AddVariable<String>("morphstate", String("undamaged"));
        STDvector<String> casts;
        for (const String& look : looks)
            casts.push_back(look + "cast");
        airplane->AddVariable<STDvector<String>>("graphiccast", casts);
        // Neither of the looks leads to this name, so CAST keeps it until a rebuild writes over
        // it.
        airplane->AddVariable<String>("cast", String("unbuilt"));
        airplane->AddVariable<NiPoint3>("dimension", NiPoint3::ZERO);
        return airplane;
    }
    // Asks by id, because the test's own pointer stays valid after the manager has let the object
    // go. For the same reason DECAY can still be read from a destroyed object.
    static bool Exists(const GameObjectPtr& object)
    {
        return GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr;
    }
    static float Decay(const GameObjectPtr& object) { return object->GetVariable<float>(DECAY); }

    DecayHost m_host;
    DecayDestroyController m_destroy;
    DecayAnimController m_anim;
};

// One update from new, as the object, the water, the weather and the roles change it.
TEST_F(DecayTest, OneUpdateWearsOrDestroysAsTheObjectAndItsWorldSay)
{
    using Setup = std::function<void(GameObject& object, DecayHost& host)>;
    // The flag withLimit separates an object without "maxwaterdepth" from one with a useless
    // limit. The inner lambda captures by value since it is called after these parameters are
    // gone.
    const auto soluble = [](float depth, bool withLimit, float limit)
    {
        return [=](GameObject& o, DecayHost& h)
        {
            o.AddVariable<bool>("soluble", true);
            if (withLimit)
                o.AddVariable<float>("maxwaterdepth", limit);
            h.depth = depth;
        };
    };
    const auto rain = [](bool dropping)
    {
        return [=](GameObject& o, DecayHost&)
        {
            AIWEATHERSYSTEM()->m_fRain = 0.5f;
            o.AddVariable<bool>("shit", dropping);
        };
    };
    const struct
    {
        const char* name;
        Setup setup;
        float decay;
        bool destroyed;
    } cases[] = {
        {"plain", [](GameObject&, DecayHost&) {}, kStep, false},
        {"soluble below its limit", soluble(0.5f, true, 1.0f), kStep, false},
        {"soluble beyond its limit", soluble(1.5f, true, 1.0f), 1.0f, true},
        {"soluble without a limit in any water", soluble(0.01f, false, 0.0f), 1.0f, true},
        {"soluble without a limit on dry ground", soluble(0.0f, false, 0.0f), kStep, false},
        {"soluble with a negative limit on dry ground", soluble(0.0f, true, -1.0f), kStep, false},
        {"soluble with a NaN limit in water", soluble(0.5f, true, kNan), 1.0f, true},
        {"water under an object that does not dissolve", [](GameObject&, DecayHost& h) { h.depth = 5.0f; }, kStep,
         false},
        {"a dropping in rain", rain(true), 1.0f, true},
        {"rain on what is no dropping", rain(false), kStep, false},
        {"an online client", [](GameObject&, DecayHost& h) { h.client = true; }, 0.0f, false},
        {"a replay", [](GameObject&, DecayHost& h) { h.replaying = true; }, 0.0f, false},
        {"a client in deep water",
         [&](GameObject& o, DecayHost& h)
         {
             // At depth 9 and without a limit this object would dissolve at once. That it keeps a
             // DECAY of 0 shows that a client neither wears nor dissolves it.
             soluble(9.0f, false, 0.0f)(o, h);
             h.client = true;
         },
         0.0f, false},
    };
    for (const auto& c : cases)
    {
        // The host is shared by the rows, so a role or depth left from the row before would decide
        // this one.
        m_host.Reset();
        GameObjectPtr object = AddWearing();
        c.setup(*object, m_host);
        m_destroy.OnUpdate(object);
        EXPECT_FLOAT_EQ(Decay(object), c.decay) << c.name;
        EXPECT_EQ(!Exists(object), c.destroyed) << c.name;
        // Reset covers only the host; the rain belongs to the weather system and has to be stopped
        // separately.
        AIWEATHERSYSTEM()->m_fRain = 0.0f;
    }
    ASSERT_FALSE(m_host.asked.empty());
    EXPECT_EQ(m_host.asked.back(), NiPoint3(30.0f, 40.0f, 0.0f)) << "the water is asked where the object lies";
}

TEST_F(DecayTest, ANewObjectIsDestroyedInItsSixteenthUpdateAndADroppingRotsFasterOnlyInRain)
{
    GameObjectPtr object = AddWearing();
    for (int32 update = 1; update < 16; ++update)
        m_destroy.OnUpdate(object);
    // Fifteen steps make 0.9375, one step short of 1. The steps are exact in binary, so plain
    // equality holds.
    EXPECT_EQ(Decay(object), 15 * kStep);
    ASSERT_TRUE(Exists(object));
    m_destroy.OnUpdate(object);
    EXPECT_FALSE(Exists(object)) << "destroyed in the update that reaches 1";
    EXPECT_EQ(Decay(object), 1.0f);

    // The slow speed keeps the dropping alive in rain: 0.0025 * 0.25 is 0.000625 an update, and a
    // hundred times that is 0.0625. At the default 0.25 the same factor gives 6.25 and would
    // destroy it in one update.
    GameObjectPtr dropping = AddWearing(0.0f, 0.0025f);
    dropping->AddVariable<bool>("shit", true);
    AIWEATHERSYSTEM()->m_fRain = 1.0f;
    m_destroy.OnUpdate(dropping);
    EXPECT_FLOAT_EQ(Decay(dropping), kStep) << "a hundred times 0.000625";
    AIWEATHERSYSTEM()->m_fRain = 0.0f;
    m_destroy.OnUpdate(dropping);
    EXPECT_FLOAT_EQ(Decay(dropping), kStep + 0.000625f) << "the normal rate after the rain";
}

// Damaged wear data neither crashes, nor wears backwards, nor carries NaN along.
TEST_F(DecayTest, BadWearDataStartsFromNewOrWearsNothing)
{
    // A bad speed wears nothing, so 0.25 stays 0.25. A bad DECAY counts as 0 and then wears
    // normally, which gives one step, 0.0625. An infinite speed stops at 1 and does not store
    // infinity.
    const WearRow cases[] = {
        {"NaN speed", 0.25f, kNan, 0.25f},
        {"negative speed", 0.25f, -1.0f, 0.25f},
        {"NaN decay", kNan, 0.25f, kStep},
        {"negative decay", -3.0f, 0.25f, kStep},
        {"infinite speed", 0.0f, INFINITY, 1.0f},
    };
    for (const auto& c : cases)
    {
        GameObjectPtr object = AddWearing(c.decay, c.other);
        m_destroy.OnUpdate(object);
        // NaN equals nothing, so a NaN that survived the update fails this comparison too.
        EXPECT_EQ(Decay(object), c.expected) << c.name;
    }

    objecttest::LogCapture log;
    for (const char* missing : {"decay", "decayspeed"})
    {
        // Built by hand because AddWearing would add both variables, and here one has to be
        // missing.
        GameObjectPtr object(new GameObject(u"unworn", u"test", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        // Adds whichever of the two is not missing. The std::string makes this a comparison of
        // text and not of pointers.
        object->AddVariable<float>(missing == std::string("decay") ? "decayspeed" : "decay", 0.99f);
        // Both logs are summed, so the check holds whichever of them takes the message.
        const std::size_t before = log.Debug().size() + log.Console().size();
        for (int32 n = 0; n < 3; ++n)
            m_destroy.OnUpdate(object);
        EXPECT_TRUE(Exists(object)) << missing << " missing: not decayed";
        EXPECT_GT(log.Debug().size() + log.Console().size(), before) << missing << " missing is recorded";
        EXPECT_FALSE(object->HasVariable<float>(missing)) << "nothing added";
    }
}

// Over two rounds of wear an airplane is never destroyed: its look switches once at 0.5 and
// once as the wear wraps to 0, and is rebuilt only then.
TEST_F(DecayTest, AnAirplaneWrapsItsWearAndSwitchesItsLookOnceAtEachTurn)
{
    GameObjectPtr airplane = AddAirplane({String("undamaged"), String("damaged")});
    std::vector<std::string> switches;
    // Eight steps of 0.0625 reach 0.5 and sixteen reach 1, so 32 updates pass the damaged turn at
    // 8 and 24 and the wrap at 16 and 32.
    for (int32 update = 1; update <= 32; ++update)
    {
        m_destroy.OnUpdate(airplane);
        // Held by reference, so writing the marker back below changes the object itself and a
        // rebuild in the next update shows up again.
        String& cast = airplane->GetVariable<String>(CAST);
        if (cast != "unbuilt")
            switches.push_back(std::to_string(update) + " " + airplane->GetVariable<String>(MORPHSTATE).c_str() +
                               " " + cast.c_str());
        cast = "unbuilt";
    }
    EXPECT_TRUE(Exists(airplane));
    EXPECT_EQ(switches, (std::vector<std::string>{"8 damaged damagedcast", "16 undamaged undamagedcast",
                                                  "24 damaged damagedcast", "32 undamaged undamagedcast"}));
    EXPECT_EQ(Decay(airplane), 0.0f) << "the wrap sets 0";

    // Without a damaged look the wear wraps all the same, and the look stays.
    GameObjectPtr plain = AddAirplane({String("undamaged")}, 0.9375f);
    // One step takes 0.9375 to 1, so this single update is the one that wraps.
    m_destroy.OnUpdate(plain);
    EXPECT_TRUE(Exists(plain));
    EXPECT_EQ(Decay(plain), 0.0f);
    // Ten updates from 0 reach 0.625, past the turn at 0.5 where an airplane with a damaged look
    // would switch.
    for (int32 update = 0; update < 10; ++update)
        m_destroy.OnUpdate(plain);
    EXPECT_EQ(plain->GetVariable<String>(MORPHSTATE), "undamaged");
    EXPECT_EQ(plain->GetVariable<String>(CAST), "unbuilt") << "never rebuilt";
}

// TIME follows DECAY on every update, kept within the animation's 0 to 1.
TEST_F(DecayTest, TheAnimationTimeFollowsTheWear)
{
    // DECAY is clamped to 0 to 1 on its way into TIME, with NaN taken as 0, and the old TIME has
    // no influence on the result.
    const WearRow cases[] = {
        {"wear 0.3", 0.3f, 0.0f, 0.3f},          {"a NaN time is overwritten", 0.3f, kNan, 0.3f},
        {"a negative time too", 0.3f, -2.0f, 0.3f}, {"NaN wear", kNan, 0.5f, 0.0f},
        {"negative wear", -1.0f, 0.5f, 0.0f},     {"wear past 1", 2.0f, 0.5f, 1.0f},
    };
    for (const auto& c : cases)
    {
        GameObjectPtr object = AddWearing(c.decay);
        object->AddVariable<float>("time", c.other);
        object->AddVariable<float>("maxtime", -1.0f);
        for (int32 update = 0; update < 2; ++update)
        {
            m_anim.OnUpdate(object);
            EXPECT_EQ(object->GetVariable<float>(TIME), c.expected) << c.name;
            // Overwrites TIME with a value no row expects, so the second round passes only if TIME
            // is written again while DECAY stays the same.
            object->GetVariable<float>(TIME) = 0.7f;
        }
    }
    // An object without TIME has no animation to drive, and the update must not create the
    // variable.
    GameObjectPtr timeless = AddWearing(0.3f);
    m_anim.OnUpdate(timeless);
    EXPECT_FALSE(timeless->HasVariable<float>(TIME)) << "nothing added";
}
} // namespace
