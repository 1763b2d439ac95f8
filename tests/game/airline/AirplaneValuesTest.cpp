// An airplane's figures, worth, cabin and crew factors from its parts, on small fixtures and on
// the sample airplane types.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/AppGameObject.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace
{
using Ids = STDvector<uint32>;

// Answers the questions AirplaneController puts to its host. The answers are plain members, so a
// test changes one and calls UpdateAirplaneValues again to see its effect on the same airplane.
class ValuesHost : public AirlineHost
{
public:
    float GetMaxOverallAttractiveness() override { return maxAttractiveness; }
    int32 GetDefaultMaintenanceCosts() override { return defaultCosts; }
    float GetDecayMultiplicatorPerYear() override { return decayPerYear; }
    // Multiplies before it divides, so 4 at level 2 is 8 / 3 = 2, where dividing first would give
    // 0. Level 0 leaves amounts as they are, which keeps the difficulty out of tests that do not
    // set it.
    int32 ScaleByDifficulty(int32 amount) override { return level == 0 ? amount : amount * level / 3; }
    float maxAttractiveness = 10.0f;
    int32 defaultCosts = 7;
    float decayPerYear = 0.0f;
    int32 level = 0;
};

// Builds small airplanes out of bare objects and puts them into the shared object manager. The
// manager, the host pointer and the calendar outlive a test, so SetUp and TearDown reset them
// around each one.
class AirplaneValuesTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AirlineHost::Install(&m_host);
        // Saved because the worth test moves the calendar's year, which would otherwise leak into
        // later tests.
        m_year = CALENDARLOGIC()->m_Date.m_uYear;
    }
    void TearDown() override
    {
        CALENDARLOGIC()->m_Date.m_uYear = m_year;
        // The host is a member of the fixture, so the pointer to it must be gone before the
        // fixture is.
        AirlineHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    // An airplane with the run-time figures it computes, built this year, as good as new.
    static GameObjectPtr Airplane()
    {
        // The figures start at -1, so one that UpdateAirplaneValues leaves unset cannot pass for a
        // computed 0, as in the rows below that expect a speed of 0.
        return AddAirlineTestObject(
            [](GameObject& o) {
                o.AddVariable<bool>("airplane", true);
                for (const char* name : {"maxnumbookedseat", "worth", "weight", "airdrag", "thrust", "consumption",
                                         "maxfuel", "maintenancecosts", "schedulestate"})
                    o.AddVariable<int32>(name, -1);
                for (const char* name : {"maintenancedecayspeed", "travelspeed", "range", "satequipment"})
                    o.AddVariable<float>(name, -1.0f);
                o.AddVariable<float>("maintenancecondition", 1.0f);
                // Tied to the calendar's present year, so the age is 0 until a test moves the
                // calendar.
                o.AddVariable<uint16>("constructionyear", uint16(CALENDARLOGIC()->m_Date.m_uYear));
                o.AddVariable<bool>("inventory", true);
                for (const char* name : {"childidlist", "limbidlist", "inventorylist"})
                    o.AddVariable<Ids>(name, Ids());
            },
            u"jet");
    }
    // A part hanging on the holder at a node, with the long values and the float decay given.
    static GameObjectPtr Part(const GameObjectPtr& holder, const std::map<std::string, int32>& values,
                              float decay = std::numeric_limits<float>::quiet_NaN())
    {
        // A value that is not passed leaves its variable off the part, which differs from a 0:
        // without defaultmaintenancecosts the host's default counts. NaN, the default of the decay
        // argument, likewise means no decay variable, while infinity is stored.
        GameObjectPtr part = AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<String>("parentnodename", "Fuselage");
            o.AddVariable<uint32>("parentid", 0u);
            o.AddVariable<Ids>("childidlist", Ids());
            for (const auto& [name, value] : values)
                o.AddVariable<int32>(name.c_str(), value);
            if (!std::isnan(decay))
                o.AddVariable<float>("defaultmaintenancedecayspeed", decay);
        });
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(holder->GetId(), part->GetId()));
        return part;
    }
    // A cabin in the airplane's inventory, its parts in its own inventory.
    static GameObjectPtr Cabin(const GameObjectPtr& airplane)
    {
        // The cabin is listed in the airplane's inventory and not attached as a child, so it is no
        // direct part of the airplane. Its own inventorylist must exist before CabinPart adds to
        // it.
        GameObjectPtr cabin = AddAirlineTestObject([](GameObject& o) {
            o.AddVariable<bool>("cabin", true);
            o.AddVariable<bool>("inventory", true);
            o.AddVariable<Ids>("inventorylist", Ids());
            o.AddVariable<Ids>("childidlist", Ids());
        });
        airplane->GetVariable<Ids>(INVENTORYLIST).push_back(cabin->GetId());
        return cabin;
    }
    static GameObjectPtr CabinPart(const GameObjectPtr& cabin, int32 price, float attractiveness)
    {
        GameObjectPtr part = AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<int32>("price", price);
            if (!std::isnan(attractiveness))
                o.AddVariable<float>("attractiveness", attractiveness);
        });
        cabin->GetVariable<Ids>(INVENTORYLIST).push_back(part->GetId());
        return part;
    }

    ValuesHost m_host;
    uint32 m_year = 0;
};

TEST_F(AirplaneValuesTest, TheFiguresAreTheSumsOfTheDirectPartsAndSpeedAndRangeFollow)
{
    const GameObjectPtr airplane = Airplane();
    // The two parts weigh 50 + 57 = 107, which cancels the constant 107 in the speed formula and
    // leaves 230 x 3.6 to check by hand.
    Part(airplane, {{"defaultweight", 50}, {"defaultairdrag", 40}, {"defaultmaxnumbookedseat", 150},
                    {"defaultmaintenancecosts", 300}, {"price", 1000}},
         0.02f);
    const GameObjectPtr engine = Part(airplane, {{"defaultweight", 57}, {"defaultthrust", 294},
                                                 {"defaultairdrag", 24}, {"defaultconsumption", 2400},
                                                 {"defaultmaxfuel", 14400}, {"price", 500}},
                                      0.03f);
    // A part of a part is not the airplane's.
    Part(engine, {{"defaultweight", 1000}, {"defaultthrust", 1000}, {"price", 1000}});
    AirplaneController::UpdateAirplaneValues(airplane);

    EXPECT_EQ(airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT), 150);
    EXPECT_EQ(airplane->GetVariable<int32>(WEIGHT), 107);
    EXPECT_EQ(airplane->GetVariable<int32>(AIRDRAG), 64);
    EXPECT_EQ(airplane->GetVariable<int32>(THRUST), 294);
    EXPECT_EQ(airplane->GetVariable<int32>(CONSUMPTION), 2400);
    EXPECT_EQ(airplane->GetVariable<int32>(MAXFUEL), 14400);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCEDECAYSPEED), 0.05f);
    // The part without its own maintenance costs counts the balance's default.
    EXPECT_EQ(airplane->GetVariable<int32>(MAINTENANCECOSTS), 307);
    // (294 - 64) x 107 x 3.6 / 107 km per game hour, six hours of fuel.
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(TRAVELSPEED), 828.0f);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(RANGE), 4968.0f);
    // New and as good as new: the price sum itself.
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 1500);
}

TEST_F(AirplaneValuesTest, SpeedRangeAndMaintenanceEdges)
{
    struct Case
    {
        const char* what;
        std::map<std::string, int32> values;
        int32 level;
        float speed;
        float range;
        int32 maintenance;
    };
    // The first three rows leave the formulas nothing to work with: no surplus thrust gives speed
    // 0 and with it range 0, and a weight or a consumption of 0 would be a division by zero.
    // Without consumption the speed is still 10 x 107 x 3.6 / 107 = 36.
    const Case cases[] = {
        {"thrust equal to drag", {{"defaultweight", 10}, {"defaultthrust", 5}, {"defaultairdrag", 5},
                                  {"defaultconsumption", 1}, {"defaultmaxfuel", 10}, {"defaultmaintenancecosts", 4}},
         0, 0.0f, 0.0f, 4},
        {"no weight", {{"defaultthrust", 50}, {"defaultconsumption", 1}, {"defaultmaxfuel", 10},
                       {"defaultmaintenancecosts", 4}},
         0, 0.0f, 0.0f, 4},
        {"no consumption", {{"defaultweight", 107}, {"defaultthrust", 10}, {"defaultmaxfuel", 10},
                            {"defaultmaintenancecosts", 4}},
         0, 36.0f, 0.0f, 4},
        // Level 2 with the host's factor 3: 4 x 2 / 3 = 2 for the part, 7 x 2 / 3 = 4 for the
        // default of the second part; the sum scaled at once would be 7.
        {"difficulty per part", {{"defaultweight", 107}, {"defaultthrust", 10}, {"defaultmaintenancecosts", 4}},
         2, 36.0f, 0.0f, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_host.level = c.level;
        const GameObjectPtr airplane = Airplane();
        Part(airplane, c.values);
        if (c.level != 0)
            Part(airplane, {});
        AirplaneController::UpdateAirplaneValues(airplane);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(TRAVELSPEED), c.speed);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(RANGE), c.range);
        EXPECT_EQ(airplane->GetVariable<int32>(MAINTENANCECOSTS), c.maintenance);
    }
}

// The updates build on each other: the steps change inputs of one airplane and keep what earlier
// steps set, so their order matters.
TEST_F(AirplaneValuesTest, TheWorthPricesCabinPartsPerSeatAndWearsWithConditionAndAge)
{
    const GameObjectPtr airplane = Airplane();
    Part(airplane, {{"defaultmaxnumbookedseat", 200}, {"price", 1000}});
    const GameObjectPtr cabin = Cabin(airplane);
    // An airplane part counts its price once, a cabin part once per seat: 1000 + 200 x 50 = 11000.
    CabinPart(cabin, 50, 3.0f);
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 11000) << "200 seats x 50";

    // Half as good, then five years old at 0.1 a year: ceil(5500 / 1.5).
    airplane->GetVariable<float>(MAINTENANCECONDITION) = 0.5f;
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 5500);
    m_host.decayPerYear = 0.1f;
    // Five years at 0.1 make the divisor 1 + 5 x 0.1 = 1.5; the 5500 already includes the
    // condition of 0.5.
    CALENDARLOGIC()->m_Date.m_uYear = m_year + 5;
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 3667);
    // Built after this year: new, not 2^32 years old.
    CALENDARLOGIC()->m_Date.m_uYear = m_year - 1;
    // The decay of 0.1 and the condition of 0.5 are still in force, so 5500 shows that the age
    // counted as 0.
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 5500);
    // A condition that is not a number leaves no undefined worth.
    airplane->GetVariable<float>(MAINTENANCECONDITION) = std::numeric_limits<float>::quiet_NaN();
    // Converting a NaN to an integer is undefined in C++, so the value has to be caught before the
    // conversion.
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 0);
}

TEST_F(AirplaneValuesTest, DamagedPartValuesLeaveTheFiguresDefined)
{
    const GameObjectPtr airplane = Airplane();
    Part(airplane, {{"defaultweight", std::numeric_limits<int32>::max()}, {"price", -100}},
         std::numeric_limits<float>::quiet_NaN());
    // Two weights of 2147483647 overflow a 32-bit sum, so the total has to stop at the limit.
    // Infinity passes the check in Part and is stored, and a sum that took it in would be
    // infinite.
    Part(airplane, {{"defaultweight", std::numeric_limits<int32>::max()}, {"defaultthrust", 10}},
         std::numeric_limits<float>::infinity());
    // The one finite decay value, so the figure must come out as this number.
    Part(airplane, {}, 0.25f);
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_EQ(airplane->GetVariable<int32>(WEIGHT), std::numeric_limits<int32>::max()) << "no wrap";
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCEDECAYSPEED), 0.25f) << "the undefined values left out";
    EXPECT_TRUE(std::isfinite(airplane->GetVariable<float>(TRAVELSPEED)));
}

TEST_F(AirplaneValuesTest, TheCabinIsFoundFromTheAirplaneItselfAndItsParts)
{
    const GameObjectPtr airplane = Airplane();
    const GameObjectPtr engine = Part(airplane, {});
    const GameObjectPtr cabin = Cabin(airplane);
    const GameObjectPtr seat = Part(cabin, {});
    GameObjectPtr found;
    // Four ways to the same cabin: the airplane finds it in its inventory, the engine goes up to
    // the airplane first, the cabin is its own answer, and the seat goes up to the cabin.
    for (const GameObjectPtr& from : {airplane, engine, cabin, seat})
    {
        EXPECT_TRUE(AirplaneController::GetCabin(found, from));
        EXPECT_EQ(found, cabin);
    }
    // A parentid of 0 stands for no parent, so the search ends at this object. found still holds
    // the cabin from the loop, and the checks below show that a failed search clears it.
    const GameObjectPtr lone = AddAirlineTestObject([](GameObject& o) { o.AddVariable<uint32>("parentid", 0u); });
    EXPECT_FALSE(AirplaneController::GetCabin(found, lone));
    EXPECT_FALSE(found);
    EXPECT_FALSE(AirplaneController::GetCabin(found, GameObjectPtr()));
    // Parents that name each other end the walk.
    lone->GetVariable<uint32>(PARENTID) = lone->GetId();
    // The object is its own parent here; a walk without a stop for loops would never return.
    EXPECT_FALSE(AirplaneController::GetCabin(found, lone));
}

TEST_F(AirplaneValuesTest, TheCabinRatingIsASumOverTheBalancesMaximum)
{
    const GameObjectPtr airplane = Airplane();
    EXPECT_EQ(AirplaneController::GetCabinAttractiveness(airplane), 0.0f) << "no cabin";
    const GameObjectPtr cabin = Cabin(airplane);
    CabinPart(cabin, 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(AirplaneController::GetCabinAttractiveness(airplane), 0.0f) << "no rated part";
    // 3 + 4 = 7 over the host's 10 gives 0.7. The sum is not averaged, so the unrated part changes
    // nothing.
    CabinPart(cabin, 0, 3.0f);
    CabinPart(cabin, 0, 4.0f);
    EXPECT_FLOAT_EQ(AirplaneController::GetCabinAttractiveness(airplane), 0.7f);
    AirplaneController::UpdateAirplaneValues(airplane);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(SATEQUIPMENT), 0.7f);
    // Dividing by these would give infinity, a negative rating or NaN. NaN fails every ordered
    // comparison, so a check for maximum <= 0 alone would let it through.
    for (const float maximum : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        m_host.maxAttractiveness = maximum;
        EXPECT_EQ(AirplaneController::GetCabinAttractiveness(airplane), 0.0f) << maximum;
    }
}

TEST_F(AirplaneValuesTest, CrewFactorsAverageOverTheMaximumAndStopAtOne)
{
    // The pointer is dropped at once and the id goes into the crew list; the factors find the
    // member again by that id.
    const auto member = [](float quality) {
        return AddAirlineTestObject([&](GameObject& o) { o.AddVariable<float>("quality", quality); })->GetId();
    };
    struct Case
    {
        const char* what;
        Ids crew;
        int32 maximum;
        float modifier;
        float factor;
    };
    // The divisor is the maximum and not the crew present: three at 0.5 for four places give 1.5 /
    // 4 = 0.375. The modifier comes on top, 1.0 / 4 x 1.5 = 0.375, and the result stops at 1,
    // where 2 / 2 x 3 would be 3.
    const Case cases[] = {
        {"3 of 4 at 0.5", {member(0.5f), member(0.5f), member(0.5f)}, 4, 1.0f, 0.375f},
        {"the modifier", {member(0.5f), member(0.5f)}, 4, 1.5f, 0.375f},
        {"at most 1", {member(1.0f), member(1.0f)}, 2, 3.0f, 1.0f},
        {"a missing member adds nothing", {member(0.8f), 999999u}, 2, 1.0f, 0.4f},
        {"no crew", {}, 4, 1.0f, 0.0f},
        {"no maximum", {member(1.0f)}, 0, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr airplane = AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<Ids>("pilotidlist", c.crew);
            o.AddVariable<Ids>("stewardidlist", c.crew);
            o.AddVariable<int32>("maxnumpilot", c.maximum);
            o.AddVariable<uint16>("maxnumsteward", uint16(c.maximum));
            o.AddVariable<float>("satpilotmodifier", c.modifier);
            o.AddVariable<float>("satstewardmodifier", c.modifier);
        });
        EXPECT_FLOAT_EQ(AirplaneController::GetPilotFactor(airplane), c.factor);
        EXPECT_FLOAT_EQ(AirplaneController::GetStewardFactor(airplane), c.factor);
    }
    EXPECT_EQ(AirplaneController::GetPilotFactor(GameObjectPtr()), 0.0f);
}

// The sample data's airplane types, made as the game makes them.
class SampleAirplaneTypes : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        StartSampleData();
        // The scope starts after the data service and ends before it, which is why it sits in an
        // optional rather than being a plain member that lives as long as the fixture.
        m_objects.emplace();
    }
    void TearDown() override
    {
        m_objects.reset();
        DataTreeTest::TearDown();
    }
    std::optional<StandardObjectsScope> m_objects;
};

TEST_F(SampleAirplaneTypes, EachTypesFiguresAreThoseOfItsDefaultParts)
{
    for (const char16_t* type : {u"a486dx2", u"widebody"})
    {
        SCOPED_TRACE(ToNarrow(type));
        const WString folder = WString(u"airplane\\") + type;
        GameObjectPtr airplane;
        AppGameObject::CreateObject(airplane, type, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        ASSERT_TRUE(airplane);
        std::set<uint32> parts;
        ObjectSubordinator::GetInstance()->GetChildIds(airplane, parts);
        EXPECT_EQ(parts.size(), 4u) << "fuselage, wing, engines, tank";
        GameObjectPtr cabin;
        EXPECT_TRUE(AirplaneController::GetCabin(cabin, airplane));
        int64 price = 0;
        for (const uint32 id : parts)
        {
            GameObjectPtr part;
            ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(id, &part));
            price += part->GetVariable<int32>(PRICE);
        }
        EXPECT_EQ(price, airplane->GetVariable<int32>(PRICE));

        GameObjectPtr entry;
        // The entry holds the figures as the data states them, while the airplane's are computed
        // from its parts, so the comparisons below catch a type whose stated figures do not match
        // its parts.
        ASSERT_TRUE(DATA()->GetEntryParameters(entry, DataEntryName(type), DataFolderName(folder)));
        AirplaneController::UpdateAirplaneValues(airplane);
        for (const HashKey key : {MAXNUMBOOKEDSEAT, WEIGHT, AIRDRAG, THRUST, CONSUMPTION, MAXFUEL, MAINTENANCECOSTS})
            EXPECT_EQ(airplane->GetVariable<int32>(key), entry->GetVariable<int32>(key)) << key.GetKey();
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCEDECAYSPEED),
                        entry->GetVariable<float>(MAINTENANCEDECAYSPEED));
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(TRAVELSPEED), entry->GetVariable<float>(TRAVELSPEED));
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(RANGE), float(entry->GetVariable<uint32>(RANGE)));
        EXPECT_GE(airplane->GetVariable<int32>(WORTH), airplane->GetVariable<int32>(PRICE));
    }
}

// Every combination of a type's parts flies: more thrust than drag, fuel burnt, seats.
TEST_F(SampleAirplaneTypes, EveryCombinationOfPartsFlies)
{
    std::map<WString, std::map<String, STDvector<GameObjectPtr>>> slots;
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
    {
        if (folder.rfind(u"airplane\\", 0) != 0)
            continue;
        for (uint32 i = 0; i < DATA()->GetEntryCount(DataFolderName(folder)); ++i)
        {
            GameObjectPtr entry;
            ASSERT_TRUE(DATA()->GetEntryParameters(entry, DataEntryName(DATA()->GetEntryName(DataFolderName(folder), i)),
                                                   DataFolderName(folder)));
            // A logo hangs on a part as a texture layer; it is no part of its own.
            if (entry->HasVariable<STDvector<String>>(PARENTSLOTLIST) && !entry->HasVariable<String>(TEXTURELAYER))
                slots[folder][entry->GetVariable<STDvector<String>>(PARENTSLOTLIST).front()].push_back(entry);
        }
    }
    ASSERT_EQ(slots.size(), 2u);
    // A part carries the values it affects, so a missing one counts 0 in the sums.
    const auto value = [](const GameObjectPtr& part, HashKey key) {
        return part->HasVariable<int32>(key) ? part->GetVariable<int32>(key) : 0;
    };
    for (auto& [folder, bySlot] : slots)
    {
        SCOPED_TRACE(ToNarrow(folder));
        // Checked before the lookups because operator[] adds an empty list for a slot that is
        // missing, and front() on an empty list is undefined.
        ASSERT_EQ(bySlot.size(), 4u);
        EXPECT_EQ(bySlot["fuselage"].size(), 2u);
        EXPECT_EQ(bySlot["engine"].size(), 2u);
        for (const GameObjectPtr& fuselage : bySlot["fuselage"])
            for (const GameObjectPtr& engine : bySlot["engine"])
            {
                // Two fuselages by two engines make four fittings a type, with the first wing and
                // the first tank in each.
                const GameObjectPtr fitted[] = {fuselage, engine, bySlot["wing"].front(), bySlot["tank"].front()};
                int32 thrust = 0, drag = 0, consumption = 0, seats = 0, weight = 0;
                for (const GameObjectPtr& part : fitted)
                {
                    thrust += value(part, DEFAULTTHRUST);
                    drag += value(part, DEFAULTAIRDRAG);
                    consumption += value(part, DEFAULTCONSUMPTION);
                    seats += value(part, DEFAULTMAXNUMBOOKEDSEAT);
                    weight += value(part, DEFAULTWEIGHT);
                }
                // Equal thrust and drag would give a speed of 0, so the comparison is strict.
                EXPECT_GT(thrust, drag);
                EXPECT_GT(consumption, 0);
                EXPECT_GT(seats, 0);
                EXPECT_GT(weight, 0);
            }
    }
}
} // namespace
