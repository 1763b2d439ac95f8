// The world map's airport list on the sample layouts: the continent toggles, the airports it
// lists, the row its showing and the home button select, a selection made on the map marking
// its airport's row without moving the camera, and rows that keep what they were filled with.
#include <gtest/gtest.h>

#include <cmath>

#include "AirportWindowsFixture.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/terrain/TerrainImpl.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/PortController.h"
#include "game/objectwindows/GuiAirportInfo.h"
#include "game/objectwindows/GuiAirportList.h"
#include "game/objectwindows/GuiAirportListEntry.h"
#include "game/users/UserManager.h"

namespace
{
using namespace airporttest;

class AirportListTest : public AirportWindowsFixture
{
protected:
    void SetUp() override
    {
        AirportWindowsFixture::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(PORT);
        const char* ports[][3] = {{"bkk", "asia", "thailand"},        {"fra", "europe", "germany"},
                                  {"jfk", "northamerica", "unitedstates"}, {"lhr", "europe", "unitedkingdom"},
                                  {"ord", "northamerica", "unitedstates"}, {"sin", "asia", "singapore"}};
        for (uint32 i = 0; i < 6; ++i)
            AddPort(i + 1, ports[i][0], ports[i][1], ports[i][2]);
        AddPort(7, "xyz", nullptr); // no continent: never listed
        for (uint32 id = 1; id <= 7; ++id)
            PortController::RegisterPort(id);
        // The camera moves within a terrain of 800 square.
        UseData({{"terrain.ini", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/terrain.ini")}});
        TerrainImpl::Instance()->m_bWaterSimulationRequested = false;
        ASSERT_TRUE(TerrainImpl::Instance()->Init(1, 9, 100.0f, 1));
        camera = AddObject(900, u"master", u"camera", [](GameObject& object) {
            object.AddVariable<bool>("gravitymode", true);
            object.AddVariable<bool>("lockmove", false);
        });
        CAMERASYSTEM()->SetMaster(900);
        DIRECTCAMERACONTROLLER();
        USERMANAGER(); // whose avatar names the home airport
        GUIAIRPORTINFO()->LoadGuiLayer(true);
        list = GUIAIRPORTLIST();
        list->LoadGuiLayer(true);
    }
    void TearDown() override
    {
        PortController::Clear();
        AirportWindowsFixture::TearDown();
    }
    void Avatar(const char* home)
    {
        AddObject(800, u"player", u"avatar", [&](GameObject& avatar) {
            avatar.AddVariable<bool>("avatar", true);
            avatar.AddVariable<String>("homeportname", home);
        });
    }
    void OpenList()
    {
        list->Open();
        Tick(30); // slid in
        ASSERT_TRUE(list->IsOpen());
    }
    // The rows' codes in order, the selected one marked "*", the home one "^".
    std::string Rows() const
    {
        std::string rows;
        for (GuiObjectListEntry* row : list->GetEntries())
        {
            const auto* entry = static_cast<const GuiAirportListEntry*>(row);
            rows += (rows.empty() ? "" : " ") + guitest::Narrow(entry->m_pCode->GetText());
            rows += entry->m_pSelected->IsVisible() ? "*" : "";
            rows += entry->m_pHome->IsVisible() ? "^" : "";
        }
        return rows;
    }
    void Toggle(const char* continent, bool on)
    {
        for (int i = 0; i < GuiAirportList::kContinents; ++i)
            if (std::string(GuiAirportList::kContinentNames[i]) == continent)
            {
                list->m_apContinentToggles[i]->SetChecked(on);
                list->OnContinentToggled(list->m_apContinentToggles[i]);
            }
    }
    NiPoint3 CameraAt() const { return camera->GetVariable<NiPoint3>("translation"); }
    static bool Over(const NiPoint3& camera, uint32 id)
    {
        return std::abs(camera.x - float(id)) < 1.0f && std::abs(camera.y - 2.0f * float(id)) < 1.0f;
    }

    GuiAirportList* list = nullptr;
    GameObjectPtr camera;
};

TEST_F(AirportListTest, ContinentTogglesTakeTheirAirportsOutAndBackAtOnce)
{
    OpenList();
    struct Case
    {
        const char* continent;
        bool on;
        const char* rows;
    };
    const Case cases[] = {
        {nullptr, true, "BKK* FRA JFK LHR ORD SIN"},
        {"asia", false, "FRA JFK LHR ORD"},
        {"europe", false, "JFK ORD"},
        // Rows that come back follow those kept: no airport has a name of its own to sort by.
        {"asia", true, "JFK ORD BKK SIN"},
        {"europe", true, "JFK ORD BKK SIN FRA LHR"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        if (c.continent)
            Toggle(c.continent, c.on);
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_FALSE(list->IsContinentShown("")) << "the airport without a continent asked for it";
}

// Showing selects the home airport's row as a click would (camera over its marker, the
// information window open on its record), else the first row; a home airport filtered out
// leaves nothing selected, and then the home button does nothing either.
TEST_F(AirportListTest, ShowingSelectsTheHomeAirportElseTheFirstRow)
{
    struct Case
    {
        const char* home;
        const char* hidden;
        const char* rows;
        uint32 marker;
    };
    const Case cases[] = {
        {nullptr, nullptr, "BKK* FRA JFK LHR ORD SIN", 101},
        // The rows kept from the first showing show no home marker: they were filled before.
        {"lhr", nullptr, "BKK FRA JFK LHR* ORD SIN", 104},
        {"sin", "asia", "FRA JFK LHR ORD", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        if (c.home)
            Avatar(c.home);
        if (c.hidden)
        {
            list->Open();
            Toggle(c.hidden, false);
            list->Close();
            Tick(30);
        }
        camera->GetVariable<NiPoint3>("translation") = NiPoint3(400.0f, 400.0f, 0.0f);
        OpenList();
        EXPECT_EQ(Rows(), c.rows);
        const bool selected = c.marker != 0;
        EXPECT_EQ(Over(CameraAt(), c.marker), selected);
        EXPECT_EQ(GUIAIRPORTINFO()->IsOpen() || GUIAIRPORTINFO()->IsOpening(), selected);
        if (selected)
            EXPECT_EQ(GUIAIRPORTINFO()->GetAirport()->name, ToWide(String(c.home ? c.home : "bkk")));
        else
        {
            list->OnHomeClicked();
            EXPECT_EQ(Rows(), c.rows);
        }
        list->Close();
        Tick(30);
        EXPECT_TRUE(GUIAIRPORTINFO()->IsClosed() || GUIAIRPORTINFO()->IsClosing()) << "it closes with the list";
    }
}

TEST_F(AirportListTest, TheHomeButtonAndAMapSelectionMarkOneRowAndOnlyTheButtonMovesTheCamera)
{
    Avatar("ord");
    OpenList();
    ASSERT_EQ(Rows(), "BKK FRA JFK LHR ORD*^ SIN");
    camera->GetVariable<NiPoint3>("translation") = NiPoint3(400.0f, 400.0f, 0.0f);
    // The marker of an airport and a city linked to one stand for their airports.
    AddObject(50, u"londoncity", u"location\\worldmap");
    LinkFirst(50, 4);
    AddObject(51, u"plain", u"location\\worldmap");
    struct Case
    {
        uint32 selected; // 0: the home button
        const char* rows;
    };
    const Case cases[] = {{102, "BKK FRA* JFK LHR ORD^ SIN"},
                          {50, "BKK FRA JFK LHR* ORD^ SIN"},
                          {51, "BKK FRA JFK LHR* ORD^ SIN"},
                          {6, "BKK FRA JFK LHR ORD^ SIN*"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selected);
        list->SelectAirportOfObject(c.selected);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(CameraAt(), NiPoint3(400.0f, 400.0f, 0.0f));
    }
    EXPECT_EQ(GUIAIRPORTINFO()->GetAirport()->name, u"sin");
    list->OnHomeClicked();
    EXPECT_EQ(Rows(), "BKK FRA JFK LHR ORD*^ SIN");
    EXPECT_TRUE(Over(CameraAt(), 105));
}

// A row refills only when given an airport of another name: changed variables, and a new
// home airport, show only on rows filled afterwards.
TEST_F(AirportListTest, RowsKeepWhatTheyWereFilledWithUntilTheirAirportChanges)
{
    GameObjectPtr fra;
    GameObjectManager::GetInstance()->GetObject(2, &fra);
    fra->AddVariable<STDvector<String>>("targetportnamelist", {"bkk", "jfk"});
    // One maximum more than targets: it counts for no route.
    fra->AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist", {600, 900, 5000});
    Avatar("bkk");
    OpenList();
    list->SelectEntryByObject(2, true);
    const AirportData_t before = GUIAIRPORTINFO()->GetAirport() ? *GUIAIRPORTINFO()->GetAirport() : AirportData_t();
    EXPECT_EQ(before.passengerVolume, 1500);
    EXPECT_EQ(before.country, u"germany");
    EXPECT_EQ(before.continent, u"europe");
    fra->GetVariable<String>("countryname") = "france";
    GameObjectPtr avatar;
    GameObjectManager::GetInstance()->GetObject(800, &avatar);
    avatar->GetVariable<String>("homeportname") = "fra";
    RunHandler("airportlist::UpdateValues");
    list->SelectEntryByObject(2, true);
    EXPECT_EQ(GUIAIRPORTINFO()->GetAirport()->country, u"germany");
    EXPECT_EQ(Rows(), "BKK^ FRA* JFK LHR ORD SIN");
    // A row refilled (its airport gone and come back) takes the new values.
    Toggle("europe", false);
    Toggle("europe", true);
    list->SelectEntryByObject(2, true);
    EXPECT_EQ(GUIAIRPORTINFO()->GetAirport()->country, u"france");
    EXPECT_EQ(Rows(), "BKK^ JFK ORD SIN FRA*^ LHR") << "the kept row's marker stays";
}

// The code takes every letter in capitals, the 8-bit code page's beyond a to z too.
TEST_F(AirportListTest, TheCodeIsTheNameInCapitals)
{
    AddPort(8, "t\xE9st", "africa");
    OpenList();
    EXPECT_EQ(Rows(), "BKK* FRA JFK LHR ORD SIN T\xC9ST");
}
} // namespace
