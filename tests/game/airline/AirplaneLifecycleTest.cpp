// An airplane's place and scale wherever it is shown, its flight time from its parts, its sale
// and its copy.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "AirportFixture.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/airline/AirplaneController.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace
{
using Ids = STDvector<uint32>;

// Stands in for the airline side of the game. GetStateName returns whatever the test last put into
// state, so one test can place airplanes as if different screens were open, without switching any
// real game state.
struct PlacementHost : AirlineHost
{
    String state;
    String GetStateName() override { return state; }
    void SellAirplane(int32 player, const GameObjectPtr& airplane) override
    {
        // The id is kept, not the airplane, because the test compares the sale after the object
        // has left the manager.
        sold.emplace_back(player, airplane->GetId());
    }
    STDvector<std::pair<int32, uint32>> sold;
};

class AirplaneLifecycleTest : public airporttest::AirportFixture
{
protected:
    // The host is installed after the base set-up, so whatever runs there cannot put another one
    // in its place before the test starts.
    void SetUp() override
    {
        AirportFixture::SetUp();
        AirlineHost::Install(&m_host);
    }
    // Builds an airplane flying from bkk to sin in the given phase of its schedule. The position
    // (7, 7, 7) and the heading 0.5 are start values that the world map test does not expect
    // anywhere, so a placement that writes nothing fails instead of passing by chance.
    static GameObjectPtr Airplane(const char16_t* location, int32 phase)
    {
        return AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<WString>("applocation", WString(location));
            o.AddVariable<int32>("schedulestate", phase);
            o.AddVariable<float>("morphscale", 1.0f);
            o.AddVariable<String>("lastportname", String("bkk"));
            o.AddVariable<String>("targetportname", String("sin"));
            o.AddVariable<float>("targetportdistance", 0.0f);
            o.AddVariable<NiPoint3>("translation", NiPoint3(7.0f, 7.0f, 7.0f));
            o.AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.5f));
        });
    }
    static void PutPort(const char16_t* name, const NiPoint3& at, float heading)
    {
        // Position and heading are assigned once more after AddVariable, so they hold whatever
        // AddVariable does with a variable that the port from AddPort may already have.
        GameObjectPtr port = AddPort(name);
        port->AddVariable<NiPoint3>("translation", at);
        port->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, heading));
        port->GetVariable<NiPoint3>(TRANSLATION) = at;
        port->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, heading);
    }
    PlacementHost m_host;
};

TEST_F(AirplaneLifecycleTest, TheScaleFollowsTheStateAndTheAirplanesOwnScales)
{
    struct Case
    {
        const char* state;
        const char16_t* location;
        // Key of the scale variable the airplane declares for itself. An empty HashKey() means it
        // declares none, and the expected scale is then the built-in one for that state.
        HashKey declared;
        float value;
        float scale;
    };
    // State and location have to agree before a scale applies: with the state worldmap and the
    // location airport the declared 0.1 is ignored and 1.0 results, and the same holds the other
    // way round. A declared scale replaces the built-in one, as 0.1 does 0.04 on the world map. A
    // scale meant for another location has no effect, so RUNWAYSCALE in the sky leaves 1.0.
    const Case cases[] = {
        {"worldmap", u"worldmap", HashKey(), 0.0f, 0.04f},
        {"worldmap", u"worldmap", WORLDMAPSCALE, 0.1f, 0.1f},
        {"worldmap", u"airport", WORLDMAPSCALE, 0.1f, 1.0f},
        {"airport", u"worldmap", WORLDMAPSCALE, 0.1f, 1.0f},
        {"adagency", u"adagency", HashKey(), 0.0f, 0.075f},
        {"adagency", u"adagency", ADAGENCYSCALE, 0.2f, 0.2f},
        {"designeragency", u"designeragency", HashKey(), 0.0f, 0.075f},
        {"graveyard", u"graveyard", HashKey(), 0.0f, 0.9f},
        {"graveyard", u"graveyard", GRAVEYARDSCALE, 0.5f, 0.5f},
        {"airplaneeditor", u"hangar", HashKey(), 0.0f, 1.0f},
        {"airplaneeditor", u"hangar", HANGARSCALE, 2.0f, 2.0f},
        {"airplanevisualisation", u"sky", SKYSCALE, 3.0f, 3.0f},
        {"airplanevisualisation", u"sky", RUNWAYSCALE, 3.0f, 1.0f},
        {"airplanevisualisation", u"runway", RUNWAYSCALE, 4.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.value));
        m_host.state = c.state;
        const GameObjectPtr airplane = Airplane(c.location, 2);
        // The variable is added just for rows that name a key. The other rows therefore test an
        // airplane without the variable, which is not the same as one whose scale is 0. GetName
        // turns the key back into the text that AddVariable takes.
        if (c.declared != HashKey())
            airplane->AddVariable<float>(HashKeyCache::GetName(c.declared).c_str(), c.value);
        AirplaneController::PlaceAirplane(airplane);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MORPHSCALE), c.scale);
    }
}

TEST_F(AirplaneLifecycleTest, OnTheWorldMapTheAirplaneStandsAtItsAirportsOrAlongItsFlight)
{
    m_host.state = "worldmap";
    PutPort(u"bkk", NiPoint3(100.0f, 0.0f, 0.0f), 1.0f);
    PutPort(u"sin", NiPoint3(100.0f, 200.0f, 10.0f), 2.0f);
    // The rows give the distance left as a share of this value, so they do not depend on the unit
    // of GetDistance or on how it relates to the coordinates set above. With a distance of 0 each
    // share would be 0 too and the flight rows would test nothing, hence the assertion.
    const float distance = PortController::GetDistance("bkk", "sin");
    ASSERT_GT(distance, 0.0f);
    struct Case
    {
        int32 phase;
        // Share of the flight still to go, not the share flown: 1 would be at the start, 0 at the
        // target.
        float left;
        NiPoint3 at;
        float heading;
    };
    // Heading along +y from bkk to sin.
    const float north = HeadingOfVector(0.0f, 1.0f);
    // Phases 0, 1 and 8 stand at the last port with its heading, phase 7 at the target port with
    // its own. Phase 4 lies on the straight line between them: with 0.75 left a quarter is flown,
    // so y = 0.25 * 200 = 50 and z = 0.25 * 10 = 2.5. With 0.25 left it is y = 150 and z = 7.5.
    const Case cases[] = {
        {0, 0.0f, NiPoint3(100.0f, 0.0f, 0.0f), 1.0f},     {1, 0.0f, NiPoint3(100.0f, 0.0f, 0.0f), 1.0f},
        {8, 0.0f, NiPoint3(100.0f, 0.0f, 0.0f), 1.0f},     {7, 0.0f, NiPoint3(100.0f, 200.0f, 10.0f), 2.0f},
        {4, 0.75f, NiPoint3(100.0f, 50.0f, 2.5f), north},  {4, 0.25f, NiPoint3(100.0f, 150.0f, 7.5f), north},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.phase) + " " + std::to_string(c.left));
        const GameObjectPtr airplane = Airplane(u"worldmap", c.phase);
        // TARGETPORTDISTANCE counts down to the target, so the position along the line follows
        // from this value together with the full distance between the ports.
        airplane->GetVariable<float>(TARGETPORTDISTANCE) = c.left * distance;
        AirplaneController::PlaceAirplane(airplane);
        const NiPoint3 at = airplane->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
        EXPECT_NEAR(at.z, c.at.z, 0.01f);
        // WrapAngle changes its argument in place, so the expected heading is copied out of the
        // const row first. Wrapping it keeps the comparison from failing on two angles that differ
        // by a full turn.
        float heading = c.heading;
        WrapAngle(heading);
        EXPECT_NEAR(airplane->GetVariable<NiPoint3>(ROTATION).z, heading, 0.001f);
    }
    // Taking off and landing it is put down at the origin, heading 0, away from the airports.
    for (const int32 phase : {2, 3, 5, 6})
    {
        const GameObjectPtr airplane = Airplane(u"worldmap", phase);
        AirplaneController::PlaceAirplane(airplane);
        EXPECT_EQ(airplane->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f) << phase;
        EXPECT_EQ(airplane->GetVariable<NiPoint3>(ROTATION).z, 0.0f) << phase;
    }
}

TEST_F(AirplaneLifecycleTest, WithoutSpeedTheFlightTimeIsRecomputedFromThePartsOnce)
{
    // The flight time needs the distance from bkk to sin, so the ports have to exist before the
    // first calculation.
    AddAllPorts();
    // Makes a plane with speed 0 and one attached part. Weight, thrust and drag are set on the
    // part and not on the plane, so a speed can come from nothing but the attached children.
    const auto airplane = [](int32 thrust, int32 drag) {
        GameObjectPtr plane = AddAirlineTestObject([](GameObject& o) {
            o.AddVariable<float>("travelspeed", 0.0f);
            o.AddVariable<Ids>("childidlist", Ids());
        });
        GameObjectPtr part = AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<String>("parentnodename", "Wings");
            o.AddVariable<int32>("defaultweight", 107);
            o.AddVariable<int32>("defaultthrust", thrust);
            o.AddVariable<int32>("defaultairdrag", drag);
        });
        // An EXPECT and not an ASSERT, because the lambda returns a value and a fatal assertion
        // can be used just in functions returning void.
        EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(plane->GetId(), part->GetId()));
        return plane;
    };
    // Thrust 50 less drag 50 leaves nothing to move the plane. The result is -1 and the stored
    // speed stays 0, so no speed is invented for it.
    const GameObjectPtr stuck = airplane(50, 50);
    EXPECT_EQ(AirplaneController::CalcFlightDuration(stuck, "bkk", true, "sin"), -1) << "thrust = drag";
    EXPECT_EQ(stuck->GetVariable<float>(TRAVELSPEED), 0.0f);
    // Here 150 - 50 leaves a surplus of 100 for a weight of 107. The speed worked out from that,
    // 360, is written back to TRAVELSPEED, where a later calculation finds it.
    const GameObjectPtr flying = airplane(150, 50);
    EXPECT_GT(AirplaneController::CalcFlightDuration(flying, "bkk", true, "sin"), 0);
    EXPECT_FLOAT_EQ(flying->GetVariable<float>(TRAVELSPEED), 360.0f);
    // No airplane gives 0, which callers can tell from the -1 of an airplane that cannot fly.
    EXPECT_EQ(AirplaneController::CalcFlightDuration(GameObjectPtr(), "bkk", true, "sin"), 0);
}

TEST_F(AirplaneLifecycleTest, OnlyAnIdleAirplaneIsSoldWithItsInventoryAndCrewLinks)
{
    const GameObjectPtr pilot = AddAirlineTestObject([](GameObject& o) { o.AddVariable<Ids>("linkedobjects", Ids()); });
    const GameObjectPtr cabin = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("cabin", true); });
    // Phase 4 is the flying phase of the placement test, so the first attempt at a sale below has
    // to be turned down.
    const GameObjectPtr airplane = Airplane(u"worldmap", 4);
    airplane->AddVariable<int32>("playernumber", 2);
    airplane->AddVariable<bool>("inventory", true);
    airplane->AddVariable<Ids>("inventorylist", Ids{cabin->GetId()});
    airplane->AddVariable<Ids>("pilotidlist", Ids{pilot->GetId()});
    airplane->AddVariable<Ids>("stewardidlist", Ids());
    // The pilot is linked to the airplane and to an unrelated id 7. After the sale the 7 has to
    // remain, which shows that one entry is taken out and the list is not simply emptied.
    pilot->GetVariable<Ids>(LINKEDOBJECTS) = {7u, airplane->GetId()};
    const uint32 id = airplane->GetId();
    // Asks the manager by id. The test's own pointers still hold the objects after the sale, so
    // testing those pointers would not tell whether the objects were removed.
    const auto exists = [](uint32 object) {
        GameObjectPtr found;
        return GameObjectManager::GetInstance()->GetObject(object, &found);
    };

    // In flight nothing may happen at all: the airplane stays registered and the host is not told
    // of a sale.
    AirplaneController::SellAirplane(airplane);
    EXPECT_TRUE(exists(id)) << "flying";
    EXPECT_TRUE(m_host.sold.empty());

    // Just the phase changes between the two attempts, so it alone decides that the second one
    // goes through.
    airplane->GetVariable<int32>(SCHEDULESTATE) = 0;
    AirplaneController::SellAirplane(airplane);
    EXPECT_FALSE(exists(id));
    EXPECT_FALSE(exists(cabin->GetId()));
    EXPECT_EQ(pilot->GetVariable<Ids>(LINKEDOBJECTS), Ids{7u});
    // The sale is reported once, with the player from playernumber and the id the airplane had.
    EXPECT_EQ(m_host.sold, (STDvector<std::pair<int32, uint32>>{{2, id}}));
    // An empty pointer has to be accepted quietly; reaching the end of the test is the check.
    AirplaneController::SellAirplane(GameObjectPtr());
}

// A small airplane type of the data: two slots, a cabin, a part with textures and a layer.
class CloneAirplaneTest : public objecttest::DataTreeTest
{
protected:
    // The order matters: the data files are written first, StartData then reads them, and the
    // standard objects are created last, when the data is in place.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // Declares the type of each variable used in the files below.
        WriteData("datatypes.ini", "airplane = bool\ninventory = bool\ncabin = bool\nslotlist = string_vector\n"
                                   "parentslotlist = string_vector\nparentnodename = string\n"
                                   "defaultattachmentlist = string_vector\ndefaultinventorylist = string_vector\n"
                                   "texturelist = string_vector\ntextureindex = long\ntexturelayer = string\n"
                                   "numlayer = ushort\n");
        // A fresh airplane of this type gets the default body, the wing and the cabin c. What
        // differs from these defaults in a clone must therefore have been copied from the source.
        WriteData("airplane/t/t.ini", "airplane = 1\ninventory = 1\nslotlist = body, wing\n"
                                      "defaultattachmentlist = body, wing\ndefaultinventorylist = cabin\\c\n");
        // Both bodies fit the slot body and have the same contents, so one can replace the other
        // and just the name tells them apart.
        for (const char* name : {"body", "longbody"})
            WriteData(std::string("airplane/t/") + name + ".ini",
                      "parentslotlist = body\nparentnodename = Fuselage\ntexturelist = a, b, c\n"
                      "textureindex = 0\nnumlayer = 1\n");
        WriteData("airplane/t/wing.ini", "parentslotlist = wing\nparentnodename = Wings\n");
        // The stripe fits the slot layer1, so it hangs on a body and not on the airplane itself.
        WriteData("airplane/t/stripe.ini", "texturelayer = stripe\nparentslotlist = layer1\n");
        WriteData("cabin/c.ini", "cabin = 1\ninventory = 1\nslotlist = seatrow\n");
        // The cabin's own file names no default attachments, so a seat found in a cloned cabin can
        // come from nowhere but the source cabin.
        WriteData("cabin/seat.ini", "parentslotlist = seatrow\nparentnodename = Row\n");
        StartData();
        m_objects.emplace();
    }
    void TearDown() override
    {
        // The scope is held in an optional so that it can end here, while the data started in
        // SetUp is still there, and not with the destruction of the test object.
        m_objects.reset();
        DataTreeTest::TearDown();
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // folder\name of the direct children, each with its texture index and its layers' names.
    static std::multiset<std::string> Fitting(const GameObjectPtr& holder)
    {
        // Describes parts by name, because the ids of a source and its clone differ. Being sorted,
        // the result does not depend on ids or on the order of attachment, and being a multiset it
        // still counts two equal parts twice.
        std::multiset<std::string> out;
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(holder, ids);
        for (const uint32 id : ids)
        {
            const GameObjectPtr part = Object(id);
            const String path = ToNarrow(part->GetFolder() + u"\\" + part->GetName());
            std::string text(path.begin(), path.end());
            // A part without a texture index gets no such text, so the wing appears as its plain
            // path.
            if (part->HasVariable<int32>(TEXTUREINDEX))
                text += " texture " + std::to_string(part->GetVariable<int32>(TEXTUREINDEX));
            // Goes down to the children of each part and puts them in brackets. A layer on a body
            // therefore belongs visibly to that body.
            for (const std::string& layer : Fitting(part))
                text += " [" + layer + "]";
            out.insert(text);
        }
        return out;
    }
    std::optional<StandardObjectsScope> m_objects;
};

TEST_F(CloneAirplaneTest, TheCloneCarriesTheSamePartsTexturesLayersAndCabinFittings)
{
    GameObjectPtr airplane;
    AppGameObject::CreateObject(airplane, u"t", u"airplane\\t", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    ASSERT_TRUE(airplane);
    // Refitted: the long body in place of the default one, its second texture and a stripe.
    GameObjectPtr body;
    // kReplace takes the default body out of its slot, which is why the expected list below has no
    // plain body in it.
    Customization::AttachItem(&body, airplane->GetId(), u"longbody", u"airplane\\t", Customization::kReplace);
    ASSERT_TRUE(body);
    // The file sets 0, so a clone rebuilt from the data alone would show 0 instead of 2.
    body->GetVariable<int32>(TEXTUREINDEX) = 2;
    GameObjectPtr stripe;
    Customization::AttachItem(&stripe, body->GetId(), u"stripe", u"airplane\\t", Customization::kReplace);
    ASSERT_TRUE(stripe);
    GameObjectPtr cabin;
    // The cabin belongs to the inventory and is not listed by Fitting(airplane), so it is fetched
    // and compared on its own.
    ASSERT_TRUE(AirplaneController::GetCabin(cabin, airplane));
    GameObjectPtr seat;
    Customization::AttachItem(&seat, cabin->GetId(), u"seat", u"cabin", Customization::kReplace);
    ASSERT_TRUE(seat);
    const std::multiset<std::string> fitted = {"airplane\\t\\longbody texture 2 [airplane\\t\\stripe]",
                                               "airplane\\t\\wing"};
    // Checks the refit before the copy. If the source still had its default parts, comparing it
    // with the clone would prove little.
    ASSERT_EQ(Fitting(airplane), fitted);

    const GameObjectPtr clone = AirplaneController::CloneAirplane(airplane);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, airplane);
    EXPECT_EQ(clone->GetName(), u"t");
    EXPECT_EQ(Fitting(clone), fitted);
    GameObjectPtr clonedCabin;
    ASSERT_TRUE(AirplaneController::GetCabin(clonedCabin, clone));
    // The clone needs a cabin of its own; sharing the source's would pass the comparison of
    // fittings below.
    EXPECT_NE(clonedCabin, cabin);
    EXPECT_EQ(Fitting(clonedCabin), std::multiset<std::string>{"cabin\\seat"});
    EXPECT_EQ(Fitting(airplane), fitted) << "the source keeps its parts";
    EXPECT_FALSE(AirplaneController::CloneAirplane(GameObjectPtr()));
}
} // namespace
