// The airplane information window on the sample layouts and texts, showing what the airplane
// list (also on its sample layouts) has selected: the three pages row by row for owned, new
// and used airplanes with and without KIND, the value formats at their edges, the page and
// the schedule toggle chosen by the state it is shown in, renaming confirmed, cancelled and
// with a long name of markup characters, and a layout of fewer rows than the pages write.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "RecordingAirplaneWindowsHost.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableXML.h"
#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/XMLFile.h"
#include "game/airplanewindows/GuiAirplaneInfo.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
using frontendtest::Sys;
using guitest::Narrow;

// A schedule window for the toggle: a window of no controls of its own.
class FakeSchedule : public GuiAppContainer
{
public:
    // The window has no parent container, only the name of its layout; the toggle test loads it
    // before it hands it out by name.
    FakeSchedule() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneinfo_schedule") {}
    // There is nothing to look up, so it reports success at once, and the test that loads this
    // window can insist on success.
    bool BuildControls() override { return true; }
};
// Kept outside the fixture because the accessor is a lambda without captures that reads this
// pointer when it is called. The toggle test creates the window in the first case that needs it;
// TearDown deletes it and sets this back to null, so that each test starts without a schedule.
FakeSchedule* s_pSchedule = nullptr;

// Drives the real list and information windows on copied layouts. A test adds airplanes, lets
// ShowFor select one and open the window, then compares what Rows reads back from the visible
// controls. A test that changes the layout has to do so before the window is first loaded, because
// ShowFor loads it only once.
class AirplaneInfoTest : public hudtest::HudFixture
{
protected:
    // The order matters: layouts and texts must be in the test's folder before a window is loaded
    // from them, and the states must be added before Enter can switch to one.
    void SetUp() override
    {
        HudFixture::SetUp();
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        for (const char* layout : {"airplaneinfo", "airplanelist", "airplanelistentry", "texteditdialog"})
            SampleLayout(layout);
        // The texts are copied too because LoadLanguage below is pointed at the test's own folder.
        // The rows compared in the tests are the English texts of this file.
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
        for (const char* state : {"worldmap", "airport", "airplaneeditor", "graveyard"})
        {
            // The fixture owns the states and the application gets plain pointers, so m_states
            // must keep them for as long as the application may switch.
            m_states.push_back(std::make_unique<apptest::RecordingState>(state, m_log));
            m_app.AddState(state, m_states.back().get());
        }
        // This is the state of every test that does not enter another one itself.
        Enter("airport");
        // The message box's style, which the text-edit dialog takes too.
        UseData({{"menucontrollers/messagebox.ini",
                  testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menucontrollers/messagebox.ini")}});
        BALANCE();
        // The lambda calls the window's accessor each time rather than keeping a pointer, so a
        // lookup by name gets whatever the accessor returns at that moment.
        RegisterWindowAccessor("GuiAirplaneInfo", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEINFO()); });
        RegisterWindowAccessor("GuiAirplaneList", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANELIST()); });
        // Only the list is loaded here. The information window waits for ShowFor, which leaves a
        // test time to write another layout for it first.
        ASSERT_TRUE(GUIAIRPLANELIST()->LoadGuiLayer(false));
    }
    void TearDown() override
    {
        // The schedule goes before the base fixture takes down what windows rest on. Deleting null
        // does nothing, so tests without a schedule pass through here as well.
        delete s_pSchedule;
        s_pSchedule = nullptr;
        HudFixture::TearDown();
    }
    void SampleLayout(const std::string& name)
    {
        WriteRaw("init/menu/" + name + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + name + ".txt"));
        // Indexed again after each copy, so that a layout just written can be found by its name.
        IndexMenus();
    }
    // Hands a typed character straight to the window manager, as the rename test needs while the
    // dialog is up.
    void Character(char16_t character) { manager->KeyPressChar(Event(evtChar, 0, character)); }
    void Enter(const char* state)
    {
        // SetNextState only names the state; the update below makes the change. The qualified call
        // runs the state machine's own Update and not an override in the application, so nothing
        // else of a frame happens here.
        m_app.SetNextState(state, false);
        m_app.StringStateMachine::Update();
    }
    // An airplane of the airline (no avatar: USERID 0 is the current player's), its values
    // given by fill.
    template <class Fill>
    GameObjectPtr Airplane(uint32 id, Fill fill)
    {
        // The common variables come first, then fill adds its own, and only then does the manager
        // get the airplane, so it is complete when anything finds it there. With an empty fill it
        // has just the airplane mark, the user and the name.
        GameObjectPtr airplane(new GameObject(u"a486dx2", u"airplane\\a486dx2", false));
        airplane->SetId(id);
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<uint32>("userid", 0);
        airplane->AddVariable<WString>("objectname", WString(u"Skylark"));
        fill(*airplane);
        GameObjectManager::GetInstance()->AddObject(airplane);
        return airplane;
    }
    static void Typical(GameObject& airplane)
    {
        // KIND is the only difference from Unkinded: it gives the information page its header and
        // kind rows, which push the condition from row 1 to row 2.
        airplane.AddVariable<String>("kind", "widebody");
        Unkinded(airplane);
    }
    static void Unkinded(GameObject& airplane)
    {
        // The values are picked so that the pages must compute or round: equipment 0.5 with
        // modifier 0.5 is expected as 25 %, range 5499.5 as 5,500 and speed 850.4 as 850.
        airplane.AddVariable<float>("maintenancecondition", 0.5f);
        airplane.AddVariable<int32>("worth", 1234567);
        airplane.AddVariable<String>("lastportname", "bkk");
        airplane.AddVariable<String>("targetportname", "");
        airplane.AddVariable<int32>("schedulestate", 4);
        airplane.AddVariable<float>("satequipment", 0.5f);
        airplane.AddVariable<float>("satequipmentmodifier", 0.5f);
        airplane.AddVariable<float>("satfood", 0.25f);
        airplane.AddVariable<uint16>("constructionyear", 2024);
        airplane.AddVariable<int32>("thrust", 120000);
        airplane.AddVariable<float>("range", 5499.5f);
        airplane.AddVariable<float>("travelspeed", 850.4f);
        airplane.AddVariable<int32>("maxfuel", 40000);
        airplane.AddVariable<int32>("consumption", 2500);
        airplane.AddVariable<int32>("maxnumbookedseat", 300);
        // Empty crew lists are why the staff page is expected to show 0 pilots and 0 stewards
        // beside the needed 2 and 4.
        airplane.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>{});
        airplane.AddVariable<STDvector<uint32>>("stewardidlist", STDvector<uint32>{});
        airplane.AddVariable<uint16>("minnumpilot", 2);
        airplane.AddVariable<uint16>("minnumsteward", 4);
        airplane.AddVariable<uint16>("maxnumpilot", 3);
        airplane.AddVariable<uint16>("maxnumsteward", 6);
    }
    // The list in that mode with the airplane's row selected, then the window shown.
    GuiAirplaneInfo* ShowFor(uint32 airplaneId, uint32 mode)
    {
        // The mode decides which airplanes the list holds, so it is set and the entries rebuilt
        // before a row is selected; the window then shows that selection. Mode 0 is used for the
        // airline's own airplanes and mode 1 for those on offer.
        GuiAirplaneList* list = GUIAIRPLANELIST();
        list->SetState(mode);
        list->UpdateEntries();
        list->SelectEntryByObject(airplaneId, false);
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_NE(list->GetSelectedEntry(), nullptr) << "the list shows the airplane in mode " << mode;
        GuiAirplaneInfo* info = GUIAIRPLANEINFO();
        if (!info->m_bInitialised)
        {
            EXPECT_TRUE(info->LoadGuiLayer(false));
        }
        info->Open();
        // Thirty ticks give the window time to open and are more than the 25 of its update
        // handler's interval.
        Tick(30);
        return info;
    }
    // A click in the middle of the dialog's button of that name.
    void ClickModal(const WString& button)
    {
        // The front modal is the dialog looked at. The button is searched by name and type, and
        // the click goes to its pixel position plus half its size, so it passes through the normal
        // hit test rather than calling a handler.
        ASSERT_FALSE(manager->GetModals().empty());
        const gui::Component* at = manager->GetModals().front()->Find(button, gui::Button::TYPE, false, false);
        ASSERT_NE(at, nullptr);
        Click(at->GetPixelX() + at->GetPixelWidth() / 2, at->GetPixelY() + at->GetPixelHeight() / 2);
    }
    static std::string SaleValueRow(uint32 id)
    {
        // The expected amount comes from the same balance the game uses, so the test does not
        // repeat the sale factor. The check for more than 0 keeps a value of nothing from matching
        // a row of nothing; an airplane without a worth therefore cannot use this helper.
        GameObjectPtr airplane;
        GameObjectManager::GetInstance()->GetObject(id, &airplane);
        const int32 value = BALANCE()->GetAirplaneSaleValue(airplane);
        EXPECT_GT(value, 0);
        return "Sale value:: " + Narrow(BALANCE()->FormatMoney(value));
    }
    // The rows as the player reads them: "label: value", a long value after "::", a header
    // as "# text", a full-width text as "= text", a bar's value in brackets; "-" for an empty row.
    static std::vector<std::string> Rows(const GuiAirplaneInfo& info)
    {
        // Only visible controls add to a row, so text left in a hidden one does not count. The
        // labels set the number of rows, and the three value vectors must be at least as long;
        // header backs and bars may be fewer or null and are checked for that.
        std::vector<std::string> rows;
        for (size_t i = 0; i < info.m_LabelTexts.size(); ++i)
        {
            std::string row;
            if (i < info.m_HeaderBacks.size() && info.m_HeaderBacks[i] && info.m_HeaderBacks[i]->IsVisible())
                row += "# ";
            // The "= " is written only if no header mark came before: a visible header back with
            // the text "Airplane type" gives "# Airplane type", the same text without it "=
            // Airplane type".
            if (info.m_FullValueTexts[i]->IsVisible())
                row += (row.empty() ? "= " : "") + Narrow(info.m_FullValueTexts[i]->GetText());
            if (info.m_LabelTexts[i]->IsVisible())
                row += Narrow(info.m_LabelTexts[i]->GetText()) + ":";
            if (info.m_ValueTexts[i]->IsVisible())
                row += " " + Narrow(info.m_ValueTexts[i]->GetText());
            // The label has already added one colon and this adds the second, so "Price" with a
            // long value of 1,234,567 reads "Price:: 1,234,567".
            if (info.m_LongValueTexts[i]->IsVisible())
                row += ": " + Narrow(info.m_LongValueTexts[i]->GetText());
            // A bar's value runs from 0 to 1 and is rounded to whole percent by adding a half
            // before the cut: 0.25 gives 25.5 and so 25.
            if (i < info.m_Bars.size() && info.m_Bars[i] && info.m_Bars[i]->IsVisible())
                row += " [" + std::to_string(int(info.m_Bars[i]->GetValue() * 100.0f + 0.5f)) + "]";
            rows.push_back(row.empty() ? "-" : row);
        }
        return rows;
    }
    // The sample layout with that many rows in each of its vectors.
    void RowsInLayout(int rows)
    {
        std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airplaneinfo.txt");
        std::string narrow;
        // The layout is stored in two-byte characters after a two-byte mark. Starting at 2 and
        // taking the first byte of each pair leaves plain text, which holds as long as the layout
        // has only ASCII characters.
        for (size_t i = 2; i + 1 < layout.size(); i += 2)
            narrow += layout[i];
        // Each "|1|10|" is six characters long and is replaced whole, with 6 rows by "|1|6|". The
        // search starts over after each replacement and ends when none is left, so rows must not
        // be 10: the new text would match again without end.
        for (size_t at; (at = narrow.find("|1|10|")) != std::string::npos;)
            narrow.replace(at, 6, "|1|" + std::to_string(rows) + "|");
        // Takes effect only for a window loaded afterwards.
        Table("airplaneinfo", narrow);
    }

    // Declared before the states that are given it, so it is destroyed after them.
    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<apptest::RecordingState>> m_states;
    airplanewindowstest::RecordingAirplaneWindowsHost m_airplanes;
};

TEST_F(AirplaneInfoTest, TheInformationPageShowsWhatTheListsModeLetsBeSeen)
{
    // Airplane 7 is the airline's own throughout these tests; 8, where there is one, is on offer
    // and marked as a new airplane.
    Airplane(7, Typical);
    GuiAirplaneInfo* info = ShowFor(7, 0);
    info->OnInfoClicked();
    // The owner's page: sale value (the worth at the condition times the sale factor), the
    // ports ("?" for none), the state and three bars.
    EXPECT_EQ(Rows(*info), (std::vector<std::string>{"# Airplane type", "= widebody", "Condition: 50 % [50]",
                                                     SaleValueRow(7), "Last airport: Bangkok", "Next airport: ?",
                                                     "Doing: In flight", "Seat load: 0 % [0]", "Equipment: 25 % [25]",
                                                     "Catering: 25 % [25]"}));
    EXPECT_EQ(Narrow(info->m_pCaption->GetText()), "Skylark");
    EXPECT_TRUE(info->m_pRenameButton->IsVisible());

    // A buyer sees the price in place of the owner's rows; without KIND the rows begin at 1.
    Airplane(8, [](GameObject& offer) {
        Unkinded(offer);
        offer.AddVariable<bool>("newplane", true);
    });
    // The returned pointer is not needed: it is the same window as info, now showing airplane 8.
    ShowFor(8, 1);
    info->OnInfoClicked();
    EXPECT_EQ(Rows(*info), (std::vector<std::string>{"-", "Condition: 50 % [50]", "Price:: 1,234,567", "-", "-", "-",
                                                     "-", "-", "-", "-"}));
    EXPECT_FALSE(info->m_pRenameButton->IsVisible());
}

TEST_F(AirplaneInfoTest, ConditionsOutsideTheBarShowTheirNumberAndAClampedBar)
{
    // The text and the bar part company outside 0 to 1: 1.5 reads 150 % over a full bar, -0.1
    // reads -10 % over an empty one. 0.995 is inside and checks that the text rounds up to 100
    // instead of cutting to 99.
    const struct
    {
        float condition;
        const char* shown;
    } cases[] = {{0.995f, "Condition: 100 % [100]"}, {1.5f, "Condition: 150 % [100]"}, {-0.1f, "Condition: -10 % [0]"}};
    for (const auto& c : cases)
    {
        GameObjectPtr airplane = Airplane(7, Typical);
        // Changed before ShowFor, so the window already finds the new condition when it is filled.
        airplane->GetVariable<float>(MAINTENANCECONDITION) = c.condition;
        GuiAirplaneInfo* info = ShowFor(7, 0);
        info->OnInfoClicked();
        EXPECT_EQ(Rows(*info)[2], c.shown) << c.condition;
        // The next round adds a new airplane under the same id, so this one has to leave first.
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
    EXPECT_EQ(GuiAirplaneInfo::GetScheduleStateName(8), u"maintenance");
    EXPECT_EQ(GuiAirplaneInfo::GetScheduleStateName(9), u"");
    EXPECT_EQ(GuiAirplaneInfo::GetScheduleStateName(-1), u"");
}

TEST_F(AirplaneInfoTest, PerformanceAndCrewPagesByMode)
{
    Airplane(7, Typical);
    Airplane(8, [](GameObject& airplane) {
        Typical(airplane);
        airplane.AddVariable<bool>("newplane", true);
    });
    GuiAirplaneInfo* info = ShowFor(7, 0);
    info->OnPerformanceClicked();
    // These eight rows do not depend on the mode. The ninth, at index 8, is checked apart, because
    // only the offered airplane fills it with its price.
    const std::vector<std::string> performance = {
        "Built in: 2024",     "Thrust: 120,000",   "Range (km): 5,500",     "Speed (km/h): 850",
        "Upkeep per day: 0", "Fuel (kg): 40,000", "Fuel/hour (kg): 2,500", "Seats: 300"};
    std::vector<std::string> rows = Rows(*info);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 8), performance);
    EXPECT_EQ(rows[8], "-") << "the price only for a new airplane";

    info->OnStaffClicked();
    EXPECT_EQ(Rows(*info), (std::vector<std::string>{"Pilots: 0", "Pilots needed: 2", "Stewards: 0",
                                                     "Stewards needed: 4", "Most pilots: 3", "Most stewards: 6",
                                                     "Pilot skill: 0 [0]", "Steward skill: 0 [0]", "-", "-"}));

    ShowFor(8, 1);
    info->OnPerformanceClicked();
    EXPECT_EQ(Rows(*info)[8], "Price:: 1,234,567");
    // Not the airline's: no crew counts or qualities, the rest from row 1.
    info->OnStaffClicked();
    EXPECT_EQ(Rows(*info), (std::vector<std::string>{"-", "Pilots needed: 2", "Stewards needed: 4", "Most pilots: 3",
                                                     "Most stewards: 6", "-", "-", "-", "-", "-"}));
}

TEST_F(AirplaneInfoTest, AnAirplaneWithoutItsValuesShowsZerosOnEveryPage)
{
    // Without KIND the information page starts at row 1, so condition, sale value and last airport
    // are expected at 1, 2 and 3, while the other two pages still start at 0.
    Airplane(7, [](GameObject&) {});
    GuiAirplaneInfo* info = ShowFor(7, 0);
    info->OnInfoClicked();
    std::vector<std::string> rows = Rows(*info);
    EXPECT_EQ(rows[1], "Condition: 0 % [0]");
    EXPECT_EQ(rows[2], "Sale value:: 0");
    EXPECT_EQ(rows[3], "Last airport: ?");
    info->OnPerformanceClicked();
    EXPECT_EQ(Rows(*info)[0], "Built in: 0");
    // The crew lists and counts are read as the object model answers a missing variable.
    info->OnStaffClicked();
    rows = Rows(*info);
    EXPECT_EQ(rows[0], "Pilots: 0");
    EXPECT_EQ(rows[7], "Steward skill: 0 [0]");
}

TEST_F(AirplaneInfoTest, TheStateShownInChoosesThePageAndTheScheduleToggle)
{
    Airplane(7, Typical);
    Airplane(8, [](GameObject& offer) {
        Typical(offer);
        offer.AddVariable<bool>("newplane", true);
    });
    // The order of the cases counts: a schedule once created stays for the rest, so the case
    // without one comes first. The toggle is on only where all three meet: the world map, an
    // existing schedule and the airline's own airplane. The others each lack one of them.
    const struct
    {
        const char* state;
        bool schedule;
        uint32 mode;
        int32 page;
        bool toggleOn;
    } cases[] = {
        {"worldmap", false, 0, GuiAirplaneInfo::kPerformancePage, false},
        {"worldmap", true, 0, GuiAirplaneInfo::kPerformancePage, true},
        {"worldmap", true, 1, GuiAirplaneInfo::kPerformancePage, false},
        {"airplaneeditor", true, 0, GuiAirplaneInfo::kPerformancePage, false},
        {"graveyard", true, 0, GuiAirplaneInfo::kPerformancePage, false},
        {"airport", true, 0, GuiAirplaneInfo::kStaffPage, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + (c.schedule ? " with" : " without") + " a schedule, mode " +
                     std::to_string(c.mode));
        if (c.schedule && !s_pSchedule)
        {
            s_pSchedule = new FakeSchedule();
            ASSERT_TRUE(s_pSchedule->LoadGuiLayer(false));
            // Registered only once the window is loaded, so whoever asks for it by name gets one
            // that can be opened.
            RegisterWindowAccessor("GuiAirplaneinfoSchedule", [] { return static_cast<GuiAppContainer*>(s_pSchedule); });
        }
        // The state must be entered before the window opens, as opening is when it chooses its
        // page and the toggle.
        Enter(c.state);
        GuiAirplaneInfo* info = ShowFor(c.mode == 0 ? 7 : 8, c.mode);
        EXPECT_EQ(info->m_iPage, c.page);
        EXPECT_TRUE((c.page == GuiAirplaneInfo::kPerformancePage ? info->m_pPerformanceToggle : info->m_pStaffToggle)
                        ->IsChecked());
        EXPECT_EQ(info->m_pScheduleToggle->IsChecked(), c.toggleOn);
        EXPECT_EQ(info->m_pScheduleToggle->IsDisabledState(), !c.toggleOn);
        if (s_pSchedule)
        {
            // Opening counts as well as open, since the schedule may still be on its way.
            EXPECT_EQ(s_pSchedule->IsOpen() || s_pSchedule->IsOpening(), c.toggleOn);
        }
        if (c.toggleOn)
        {
            // The schedule gets time to open fully, then one click must both uncheck the toggle
            // and close the window.
            Tick(30);
            info->OnScheduleClicked();
            EXPECT_FALSE(info->m_pScheduleToggle->IsChecked());
            EXPECT_FALSE(s_pSchedule->IsOpen());
        }
        // Both windows are closed and given time to finish, so the next case opens them afresh and
        // has its page chosen again instead of keeping this one's.
        info->Close();
        if (s_pSchedule)
            s_pSchedule->Close();
        Tick(30);
    }
    EXPECT_EQ(Handler("GuiAirplaneInfo::OnUpdateEvent")->interval, 25) << "half a second of 0.02 s ticks";
}

TEST_F(AirplaneInfoTest, RenamingSetsTheNameOnlyWhenConfirmedAndAMarkupNameSurvivesASave)
{
    GameObjectPtr airplane = Airplane(7, Typical);
    // Typical does not give this variable, so it is added as false here; the test can then see
    // that cancelling leaves it and confirming sets it.
    airplane->AddVariable<bool>("objectnameuserdefined", false);
    GuiAirplaneInfo* info = ShowFor(7, 0);

    // The close button cancels.
    script.push_back([&] { Character(u'X'); });
    // The steps are queued before OnRenameClicked because that call returns only when the dialog
    // is done; the checks right after it rely on this. The typed X must be lost with the dialog.
    script.push_back([&] { ClickModal(u"exit"); });
    info->OnRenameClicked();
    EXPECT_EQ(Narrow(airplane->GetVariable<WString>(OBJECTNAME)), "Skylark");
    EXPECT_FALSE(airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED));

    // Typed and confirmed with Enter.
    script.push_back([&] {
        // The dialog starts with the present name and the typing goes on at its end, which is why
        // "Skylark" becomes "Skylark <&>".
        for (char c : std::string(" <&>"))
            Character(char16_t(c));
    });
    script.push_back([&] { Key(13); });
    info->OnRenameClicked();
    EXPECT_EQ(Narrow(airplane->GetVariable<WString>(OBJECTNAME)), "Skylark <&>");

    EXPECT_TRUE(airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
    EXPECT_EQ(Narrow(info->m_pCaption->GetText()), "Skylark <&>");

    // A name of 300 characters of markup (longer than the dialog's line takes) is shown whole
    // and survives a save.
    std::string name;
    // The piece has 7 characters, so 42 of them make 294 and the loop adds a 43rd for 301; the
    // resize then cuts the last blank, and the name ends in a quotation mark.
    while (name.size() < 300)
        name += "<a&b>\" ";
    name.resize(300);
    airplane->GetVariable<WString>(OBJECTNAME) = ToWide(name);
    // The name was set past the dialog, so the window has to be told to read it again.
    info->Refresh();
    std::string caption = Narrow(info->m_pCaption->GetText());
    std::erase(caption, '\n'); // the caption's own line breaks
    EXPECT_EQ(caption, name);

    // Saved and read back as it was.
    const std::string path = m_folder + "/renamed.xml";
    {
        // The writer has a block of its own and is closed before the same path is opened for
        // reading.
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(path), XMLFile::MODE_WRITE));
        ASSERT_TRUE(file.EnterTag("airplane"));
        EXPECT_TRUE(airplane->SaveVariables(file));
        EXPECT_TRUE(file.LeaveTag());
        ASSERT_TRUE(file.Close());
    }
    GameObjectPtr loaded(new GameObject(u"a486dx2", u"airplane\\a486dx2", false));
    // The new object starts with a default name, so a match at the end can only come from the
    // file. The characters <, & and the quotation mark have meaning in XML and must be escaped on
    // writing and restored on reading.
    loaded->AddVariable<WString>("objectname", WString());
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(path), XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("airplane"));
    EXPECT_TRUE(loaded->LoadVariables(file, ObjectVariableXML::kPathVersion));
    EXPECT_EQ(Narrow(loaded->GetVariable<WString>(OBJECTNAME)), name);
}

TEST_F(AirplaneInfoTest, ALayoutOfSixRowsBuildsAndTheRowsPastItAreSkipped)
{
    // Comes before ShowFor, which loads the window from this shortened layout.
    RowsInLayout(6);
    Airplane(7, Typical);
    GuiAirplaneInfo* info = ShowFor(7, 0);
    ASSERT_TRUE(info->m_bInitialised);
    ASSERT_EQ(info->m_LabelTexts.size(), 6u);
    info->OnInfoClicked();
    EXPECT_EQ(Rows(*info), (std::vector<std::string>{"# Airplane type", "= widebody", "Condition: 50 % [50]",
                                                     SaleValueRow(7), "Last airport: Bangkok", "Next airport: ?"}));
    info->OnStaffClicked();
    // The staff page has eight rows for an own airplane. The sixth is the last to find a place;
    // the two skill rows are dropped without disturbing those before them.
    EXPECT_EQ(Rows(*info).back(), "Most stewards: 6");
}

TEST_F(AirplaneInfoTest, AMissingControlIsReportedAndOnlyMissingRowsLeaveTheWindowUnbuilt)
{
    // A missing button or bar stands in blank (the frame's record names it); without the
    // rows' labels there are no rows to show.
    const struct
    {
        const char* missing;
        bool built;
    } cases[] = {{"textentry", false}, {"rename", true}, {"bargreen", true}, {"headerback", true}};
    Airplane(7, Typical);
    for (const auto& c : cases)
    {
        std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airplaneinfo.txt");
        std::string narrow;
        for (size_t i = 2; i + 1 < layout.size(); i += 2)
            narrow += layout[i];
        // Each layout line naming the control is left out, so "textentry" removes the texts of all
        // rows at once while the other names take away a button, a bar or the header's back.
        std::string kept;
        std::istringstream lines(narrow);
        for (std::string line; std::getline(lines, line);)
            if (line.find("|" + std::string(c.missing) + "|") == std::string::npos)
                kept += line + "\n";
        Table("airplaneinfo", kept);
        // The steps of ShowFor are written out here because it expects loading to succeed, which
        // the first case must not.
        GuiAirplaneList* list = GUIAIRPLANELIST();
        list->SetState(0);
        list->UpdateEntries();
        list->SelectEntryByObject(7, false);
        GuiAirplaneInfo* info = GUIAIRPLANEINFO();
        info->LoadGuiLayer(false);
        EXPECT_EQ(info->m_bInitialised, c.built) << c.missing;
        info->Open();
        Tick(30);
        // Called for the unbuilt window too: a click handler has to cope with having no rows.
        info->OnInfoClicked();
        EXPECT_EQ(info->IsOpen(), c.built) << c.missing;
        if (c.built)
        {
            // Only the nine letters of "Condition" are compared, because without its bar the row
            // lacks the bracketed value at the end.
            EXPECT_EQ(Rows(*info)[2].substr(0, 9), "Condition") << c.missing;
        }
        // Takes the window down, so the next round loads it again from its own layout.
        info->Destroy();
    }
}
} // namespace
