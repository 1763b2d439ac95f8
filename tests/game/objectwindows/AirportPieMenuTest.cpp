// The world map's airport label on the sample layout: what it shows for an airport, a city
// linked to one and airplanes with and without their cities, its closing when its airplane
// goes, its refresh registered once per showing, and the scene pie menu's controls of the
// shared layout kept hidden.
#include <gtest/gtest.h>

#include "AirportWindowsFixture.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/objectwindows/GuiAirportPieMenu.h"

namespace
{
using namespace airporttest;

class AirportPieMenuTest : public AirportWindowsFixture
{
protected:
    void SetUp() override
    {
        AirportWindowsFixture::SetUp();
        AddPort(1, "bkk", "asia");
        // A city whose first link is its airport, and one linked first to a plain object.
        AddObject(5, u"bangkokcity", u"location\\worldmap");
        LinkFirst(5, 1);
        AddObject(6, u"nowhere", u"location\\worldmap");
        AddObject(7, u"plain", u"location\\worldmap");
        LinkFirst(6, 7);
        menu = GUIAIRPORTPIEMENU();
        menu->LoadGuiLayer(true);
    }
    GameObjectPtr AddAirplane(uint32 id, const char* target, const char* last)
    {
        return AddObject(id, u"widebody", u"airplane", [&](GameObject& airplane) {
            airplane.AddVariable<bool>("airplane", true);
            airplane.AddVariable<WString>("objectname", u"Skyliner " + ToWString(static_cast<int>(id)));
            if (target)
                airplane.AddVariable<String>("targetportname", target);
            if (last)
                airplane.AddVariable<String>("lastportname", last);
        });
    }
    // The parts shown, in the window's order, by name.
    std::string Shown() const
    {
        std::string shown;
        const gui::Component* parts[] = {menu->m_pAirplaneBack, menu->m_pAirportBack,    menu->m_pCityNameA,
                                         menu->m_pCityNameB,    menu->m_pTextEntry,      menu->m_pTextEntryShort,
                                         menu->m_pAirplaneName, menu->m_pCityName,       menu->m_pLineAnchor};
        for (const gui::Component* part : parts)
            if (part->IsVisible())
                shown += (shown.empty() ? "" : " ") + guitest::Narrow(part->GetName());
        return shown;
    }

    GuiAirportPieMenu* menu = nullptr;
};

TEST_F(AirportPieMenuTest, TheLabelShowsItsTargetsNamesAndMarkers)
{
    AddAirplane(10, "fra", "bkk");
    AddAirplane(11, nullptr, "sin");
    AddAirplane(12, "m\xFCnchen-2", nullptr); // a Windows-1252 u umlaut
    AddAirplane(13, nullptr, nullptr);
    struct Case
    {
        uint32 selected;
        bool open;
        const char* shown;
        const char16_t* first; // textentry or airplanename
        const char16_t* second; // textentryshort or cityname
    };
    const Case cases[] = {
        {101, true, "airportback textentry textentryshort", u"Bangkok", u"BKK"}, // its marker
        {5, true, "airportback textentry textentryshort", u"Bangkok", u"BKK"},
        {6, false, "", u"", u""},
        {10, true, "airplaneback citynameb airplanename cityname", u"Skyliner 10", u"FRA"},
        {11, true, "airplaneback citynamea airplanename cityname", u"Skyliner 11", u"SIN"},
        {12, true, "airplaneback citynameb airplanename cityname", u"Skyliner 12", u"M\u00FCNCHEN-2"},
        {13, true, "airplaneback airplanename", u"Skyliner 13", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selected);
        Focus(c.selected);
        menu->Open();
        EXPECT_EQ(menu->IsOpen() || menu->IsOpening(), c.open);
        if (!c.open)
            continue;
        EXPECT_EQ(Shown(), c.shown);
        const bool airport = menu->m_pAirportBack->IsVisible();
        EXPECT_EQ((airport ? menu->m_pTextEntry : menu->m_pAirplaneName)->GetText(), c.first);
        if (c.second[0])
        {
            EXPECT_EQ((airport ? menu->m_pTextEntryShort : menu->m_pCityName)->GetText(), c.second);
        }
        menu->Close();
    }
}

TEST_F(AirportPieMenuTest, TheLabelClosesAtTheRefreshAfterItsAirplaneIsRemoved)
{
    AddAirplane(10, "fra", nullptr);
    Focus(10);
    menu->Open();
    ASSERT_TRUE(menu->IsOpen() || menu->IsOpening());
    GameObjectManager::GetInstance()->RemoveObject(10);
    RunHandler(GuiAirportPieMenu::kUpdateHandler);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(menu->m_uTargetId, 0u);
}

TEST_F(AirportPieMenuTest, EachShowingRegistersTheRefreshOnceAndShowsANewTargetAtOnce)
{
    AddAirplane(10, "fra", nullptr);
    Focus(101);
    menu->Open();
    Focus(10);
    menu->Open(); // another selection while shown
    EXPECT_EQ(menu->m_pAirplaneName->GetText(), u"Skyliner 10");
    EXPECT_EQ(Registrations(GuiAirportPieMenu::kUpdateHandler), 1u);
    const auto* handler = Handler(GuiAirportPieMenu::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 50) << "once a second of 0.02 s ticks";
    menu->Close();
    EXPECT_FALSE(menu->m_bUpdateRegistered);
    menu->Open();
    EXPECT_EQ(Registrations(GuiAirportPieMenu::kUpdateHandler), 2u);
}

// The layout is the scene pie menu's too: what the label does not own stays hidden in it.
TEST_F(AirportPieMenuTest, TheSharedLayoutsOtherControlsStayHidden)
{
    std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/piemenu.txt");
    for (char c : std::string("Button|piemenu|command_0|airportback|0.1|0.1|0.1|0.1\n"))
        layout += {c, '\0'};
    WriteRaw("init/menu/piemenu.txt", layout);
    IndexMenus();
    Focus(101);
    menu->Open();
    ASSERT_TRUE(menu->m_bInitialised);
    const gui::Component* foreign = menu->Find(u"command_0", gui::Button::TYPE, false, false);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(foreign->IsVisible());
    EXPECT_FALSE(menu->m_pLineAnchor->IsVisible());
}
} // namespace
