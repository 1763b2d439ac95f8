/*
 * Writes a tree of parameter files into a temporary folder, starts the data service on it and
 * installs a host, so that the variant tests run the real catalogue code on known parts. The order
 * in SetUp matters: the files come before the service that reads them, and the user folders before
 * the cache path that is derived from them. Tests rewrite a file or the cache and start the
 * service or the catalogue again to act out a later start. The counter behind Created() tells them
 * whether that start made objects or just read the cache.
 */
#pragma once
// A small data tree for the variant catalogue and the cabin variants: the type "jet" with two
// fuselages, three engines (and a spare the calculation ignores) and a tank, six fittings in
// all; "glider", whose engineless fitting cannot fly; "blimp", an airplane without parts; and
// a cabin folder of two kinds, seats of two qualities and galleys of three, plus a toilet
// whose name has no quality. Objects get the game's standard variables; the user folders lie
// below the test's home, so the catalogue's cache is Settings\airplanes.csv there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/game/airline/TestDataFolder.h"

namespace varianttest
{
// Gives each key of the entries below its type, so that a parameter's text becomes a variable of
// the kind the code asks for: parentslotlist, for one, is a list even where an entry names a
// single slot.
inline const char* const kDataTypes = R"(airplane = bool
cabin = bool
inventory = bool
kind = string
price = long
attractiveness = float
parentslotlist = string_vector
slotlist = string_vector
parentnodename = string
notusedinaicalculation = bool
defaultweight = long
defaultairdrag = long
defaultthrust = long
defaultconsumption = long
defaultmaxfuel = long
defaultmaxnumbookedseat = long
defaultmaintenancecosts = long
defaultmaintenancedecayspeed = float
)";

// Pairs of path and file text, written below the data folder. The weakest jet engine has 1100
// thrust against at most 150 drag, so the six jet fittings can fly, while glider_engine_none
// brings no thrust and leaves its fitting with a speed of 0.
inline const char* const kEntries[][2] = {
    {"airplane/jet/jet.ini", "airplane = 1\n"},
    {"airplane/jet/jet_body_s.ini", "parentslotlist = fuselage\nparentnodename = body\ndefaultweight = 1000\n"
                                    "defaultairdrag = 100\ndefaultmaxnumbookedseat = 100\nprice = 1000\n"
                                    "defaultmaintenancecosts = 10\ndefaultmaintenancedecayspeed = 0.01\n"},
    {"airplane/jet/jet_body_l.ini", "parentslotlist = fuselage\nparentnodename = body\ndefaultweight = 1500\n"
                                    "defaultairdrag = 150\ndefaultmaxnumbookedseat = 150\nprice = 2000\n"
                                    "defaultmaintenancecosts = 12\ndefaultmaintenancedecayspeed = 0.01\n"},
    {"airplane/jet/jet_engine_a.ini", "parentslotlist = engine\nparentnodename = wing\ndefaultthrust = 1100\n"
                                      "defaultconsumption = 10\nprice = 500\n"},
    {"airplane/jet/jet_engine_b.ini", "parentslotlist = engine\nparentnodename = wing\ndefaultthrust = 1400\n"
                                      "defaultconsumption = 14\nprice = 700\n"},
    {"airplane/jet/jet_engine_c.ini", "parentslotlist = engine\nparentnodename = wing\ndefaultthrust = 1250\n"
                                      "defaultconsumption = 11\nprice = 900\n"},
    {"airplane/jet/jet_engine_spare.ini", "parentslotlist = engine\nparentnodename = wing\ndefaultthrust = 9000\n"
                                          "notusedinaicalculation = 1\n"},
    {"airplane/jet/jet_tank.ini", "parentslotlist = tank\nparentnodename = tank\ndefaultmaxfuel = 20000\n"},
    {"airplane/glider/glider.ini", "airplane = 1\n"},
    {"airplane/glider/glider_body.ini", "parentslotlist = fuselage\nparentnodename = body\ndefaultweight = 300\n"
                                        "defaultmaxnumbookedseat = 2\nprice = 100\n"},
    {"airplane/glider/glider_engine_none.ini", "parentslotlist = engine\nparentnodename = wing\n"},
    {"airplane/glider/glider_engine_prop.ini", "parentslotlist = engine\nparentnodename = wing\n"
                                               "defaultthrust = 100\ndefaultconsumption = 1\n"},
    {"airplane/blimp/blimp.ini", "airplane = 1\n"},
    {"cabin/cabin.ini", "cabin = 1\ninventory = 1\nslotlist = seat, galley\n"},
    {"cabin/seat_low.ini", "kind = seat\nparentslotlist = seat\nparentnodename = floor\nattractiveness = 1\nprice = 5\n"},
    {"cabin/seat_high.ini", "kind = seat\nparentslotlist = seat\nparentnodename = floor\nattractiveness = 3\n"
                            "price = 500\n"},
    {"cabin/galley_low.ini", "kind = galley\nparentslotlist = galley\nparentnodename = floor\nattractiveness = 1\n"
                             "price = 50\n"},
    {"cabin/galley_mid.ini", "kind = galley\nparentslotlist = galley\nparentnodename = floor\nattractiveness = 2\n"
                             "price = 100\n"},
    {"cabin/galley_top.ini", "kind = galley\nparentslotlist = galley\nparentnodename = floor\nattractiveness = 3\n"
                             "price = 200\n"},
    {"cabin/toilet.ini", "kind = toilet\nparentslotlist = toilet\nparentnodename = floor\nattractiveness = 5\n"},
};

// The cabin rating's divisor.
class VariantHost : public AirlineHost
{
public:
    int32 GetFuelPrice() override { return fuelPrice; }
    float GetMaxOverallAttractiveness() override { return maxAttractiveness; }
    int32 fuelPrice = 20;
    float maxAttractiveness = 10.0f;
};

// Keeps the catalogue, the host, the object manager and the data service, which are shared by the
// whole process, to the span of one test.
class VariantFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("variants");
        Write("data/datatypes.ini", kDataTypes);
        for (const auto& [path, text] : kEntries)
            Write(std::string("data/") + path, text);
        // The position in this array is the slot number. More names than kUserFolderCount would
        // not compile; fewer would leave null pointers at the end.
        const char16_t* names[kUserFolderCount] = {u"Variant Test", u"varianttest", u"", u"", u"Settings",
                                                   u"Log", u"Save", u"Screenshots", u"Photoalbum"};
        for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
            SetUserFolderName(names[slot], slot);
        ASSERT_TRUE(CreateUserFolders(true));
        // A cache left from an earlier run would let the first InitAirplaneVariants read where the
        // tests expect it to build. Removing a file that does not exist is no error.
        std::filesystem::remove(CachePath());
        ObjectHostDouble::Shared().newObject = &CountNewObject;
        UtilsHost::Install(DataObjectFillHost());
        // A failed ASSERT inside StartData returns from StartData alone, so the lines after this
        // call still run.
        StartData();
        AirlineHost::Install(&m_host);
        // Reset last, so objects made while the data service starts are not counted against the
        // test.
        Created() = 0;
    }
    void TearDown() override
    {
        // The catalogues outlive the fixture and are emptied first, while the host, the objects
        // and the data service still stand.
        AirplaneCtrl::ClearAirplaneVariants();
        AirplaneCtrl::ClearCabinVariants();
        AirlineHost::Install(nullptr);
        ObjectHostDouble::Shared().newObject = nullptr;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = std::filesystem::path(m_folder) / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), text);
    }
    // A new data service on the tree as it stands.
    void StartData() const { ASSERT_TRUE(airlinetest::RestartTestData(m_folder)); }
    static std::filesystem::path CachePath()
    {
        return win32::ToFileSystemPath(GetUserFolder(kUserFolderSettings, true) + u"airplanes.csv");
    }
    // The cache's text, UTF-16LE decoded as ASCII.
    static std::string ReadCache()
    {
        // Takes two bytes a character, low byte first: 41 00 gives A, 41 01 gives a question mark.
        // A single byte left at the end is dropped.
        const std::string bytes = testsupport::ReadFile(CachePath().string());
        std::string text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text.push_back(bytes[i + 1] == 0 ? bytes[i] : '?');
        return text;
    }
    // Adds a zero high byte to each character, so the text must be ASCII. No byte order mark is
    // written, as the cache reader refuses one.
    static void WriteCache(const std::string& text)
    {
        std::string bytes;
        for (char c : text)
        {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        testsupport::WriteFile(CachePath().string(), bytes);
    }

    // A static inside a function, because CountNewObject is installed as a plain function pointer
    // and has no fixture to count in.
    static int& Created()
    {
        static int s_created = 0;
        return s_created;
    }
    // Counts and then does the game's own work, so objects come out as they would without the
    // counter.
    static bool CountNewObject(GameObject* object)
    {
        ++Created();
        return AppGameObject::AddStandardVariables(object);
    }

    std::string m_folder;
    VariantHost m_host;
};
} // namespace varianttest
