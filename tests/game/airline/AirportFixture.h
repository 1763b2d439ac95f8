/*
 * Gives airline tests a small world: it writes a type table and airport descriptions to a
 * temporary folder, starts the test data from there and empties the shared managers afterwards.
 * SetUp prepares data and index keys but creates no object; a test adds the airports and avatars
 * it needs through the static helpers. These go through AddObject, which gives an id and enters
 * the object in the manager, and airports are then registered by that id. The state lives in
 * singletons, so TearDown has to run before the next test builds its own.
 */
#pragma once
// Four airports in a data folder of their own: bkk, fra, jfk and sin, each listing its
// targets with symmetric daily maxima and opposite curve amplitudes; jfk also lists "bos",
// which has no description. The airports' objects are made from that data and entered in
// the object manager; the route network is built from the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/TestDataFolder.h"

namespace airporttest
{
// The value type of each name used in kPorts. A new name in an airport text needs a line here to
// have a type.
inline const char* const kDataTypes = R"(port = bool
avatar = bool
airplane = bool
playernumber = long
homeportname = string
range = float
globeposition = vec3float
translation = vec3float
rotation = vec3float
targetportnamelist = string_vector
targetportmaxnumroutepassengerlist = long_vector
targetportnumroutepassengerlist = long_vector
targetportcurveamplitudelist = float_vector
porteventlist = string_vector
cityname = string
continentname = string
climate = string
portdeparturedelayuser1 = long
portdeparturedelayuser2 = long
indicationobjectvisualisation = wstring
)";

// Latitude first.
inline const char* const kPorts[][2] = {
    {"bkk", R"(port = 1
globeposition = 13.69, 100.75, 2
targetportnamelist = fra, jfk, sin
targetportmaxnumroutepassengerlist = 180, 120, 300
targetportnumroutepassengerlist = 0, 0, 0
targetportcurveamplitudelist = 0.05, -0.05, 0.1
cityname = Bangkok
continentname = asia
climate = tropical
porteventlist = heatwave, monsoon
portdeparturedelayuser1 = 30
portdeparturedelayuser2 = -5
)"},
    {"fra", R"(port = 1
globeposition = 50.03, 8.57, 111
targetportnamelist = bkk, jfk
targetportmaxnumroutepassengerlist = 180, 250
targetportnumroutepassengerlist = 0, 0
targetportcurveamplitudelist = -0.05, 0.02
cityname = Frankfurt
continentname = europe
climate = temperate
)"},
    {"jfk", R"(port = 1
globeposition = 40.64, -73.78, 4
targetportnamelist = bkk, fra, bos
targetportmaxnumroutepassengerlist = 120, 250, 0
targetportnumroutepassengerlist = 0, 0, 0
targetportcurveamplitudelist = 0.05, -0.02
cityname = New York
continentname = northamerica
climate = temperate
)"},
    {"sin", R"(port = 1
globeposition = 1.36, 103.99, 5
targetportnamelist = bkk
targetportmaxnumroutepassengerlist = 300
targetportnumroutepassengerlist = 0
targetportcurveamplitudelist = -0.1
cityname = Singapore
continentname = asia
climate = tropical
)"},
};

class AirportFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("airports");
        Write("data/datatypes.ini", kDataTypes);
        for (const auto& [name, text] : kPorts)
            Write(std::string("data/port/") + name + ".ini", text);
        // The files must be in place before this call. If it fails, GoogleTest skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            GameObjectManager::GetInstance()->AddIndexKey(key);
    }
    void TearDown() override
    {
        // This class installs no host itself; the call clears one left by a test or a derived
        // fixture.
        AirlineHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        airlinetest::WriteTestFile(m_folder, relative, text);
    }

    // Takes over the raw pointer at once, so the object is freed with its last reference. The id
    // is set before the manager receives the object. A refused object fails the test but is still
    // returned.
    static GameObjectPtr AddObject(GameObject* made)
    {
        GameObjectPtr object(made);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // The airport's object made from its data, entered in the registry.
    static GameObjectPtr AddPort(const char16_t* name)
    {
        const GameObjectPtr port = AddObject(GameObject::New(name, u"port", true));
        // Registration takes the id, so it has to follow AddObject, which assigns it.
        PortController::RegisterPort(port->GetId());
        return port;
    }
    static void AddAllPorts()
    {
        for (const char16_t* name : {u"bkk", u"fra", u"jfk", u"sin"})
            AddPort(name);
    }
    // An airline's avatar of that player number and home airport.
    static GameObjectPtr AddAvatar(int32 player, const char* home)
    {
        // No avatar is described in the data folder, so its variables are added by hand, before
        // AddObject, and the manager receives a complete object.
        GameObject* avatar = GameObject::New(u"avatar", u"test", false);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", player);
        avatar->AddVariable<String>("homeportname", String(home));
        return AddObject(avatar);
    }

    std::string m_folder;
};
} // namespace airporttest
