// The airplane's crew tab: its places and markers, the staff list's selection on it, clicks and
// drags of its crew, and drops onto it, with the staff windows recorded.
#include <gtest/gtest.h>

#include "AirplaneListFixture.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "game/airplanewindows/GuiAirplaneinfoStaff.h"
#include "game/people/StaffAIController.h"
#include "support/CallRecord.h"

namespace airplanewindowstest
{
namespace
{
// Shows the crew tab for airplane 50 with pilot 10 on board. The tab takes its airplane from the
// airplane list's selection, while calls to the staff windows go to a recorder and their state is
// played by the rooms fields. Tests call the tab's event methods directly, then compare the
// recorded calls and the airplane's pilot ids.
class AirplaneinfoStaffTest : public AirplaneListFixture
{
protected:
    void SetUp() override
    {
        AirplaneListFixture::SetUp();
        SampleLayout("airplaneinfo_staff");
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        GameObjectManager::GetInstance()->AddIndexKey(STAFF);
        tab = GUIAIRPLANEINFOSTAFF();
        tab->LoadGuiLayer(false);
        ASSERT_TRUE(tab->m_bInitialised);
        // The limits differ on purpose: two pilots, both required, but three stewards with one
        // required, so places and required markers cannot be mixed up for the stewards. A
        // schedulestate of 0 lets the crew be changed.
        plane = Airplane(50, u"Jumbo", 1, [](GameObject& o) {
            o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>{});
            o.AddVariable<STDvector<uint32>>("stewardidlist", STDvector<uint32>{});
            o.AddVariable<uint16>("maxnumpilot", 2);
            o.AddVariable<uint16>("minnumpilot", 2);
            o.AddVariable<uint16>("maxnumsteward", 3);
            o.AddVariable<uint16>("minnumsteward", 1);
            o.AddVariable<int32>("schedulestate", 0);
        });
        pilot = Member(10, "pilot", 0);
        // The pilot is on board before the list and the tab open, so the first showing already has
        // a crew.
        ASSERT_TRUE(StaffAIController::AssignToAirplane(pilot, plane));
        pilot->GetVariable<float>(QUALITY) = 0.734f;
        OpenList();
        // This selection decides which airplane the tab shows, so it comes before the tab is
        // opened.
        list->SelectEntryByObject(50, false);
        tab->Open();
        CallRecord::Enable(true);
        // Empties the record, so that each test sees only the calls it causes itself.
        CallRecord::Take();
    }
    void TearDown() override
    {
        // Recording stops first, so that closing the windows adds no calls.
        CallRecord::Enable(false);
        AirplaneListFixture::TearDown();
    }
    // The player number is the airline the member works for; 0 matches the airplane built in
    // SetUp, 1 makes a rival's member.
    static GameObjectPtr Member(uint32 id, const char* kind, int32 player)
    {
        return AddObject(id, u"pilot1", u"staff\\employees", [&](GameObject& o) {
            o.AddVariable<bool>("staff", true);
            o.AddVariable<String>("kind", String(kind));
            o.AddVariable<WString>("objectname", u"Member");
            o.AddVariable<int32>("playernumber", player);
            o.AddVariable<float>("quality", 0.5f);
            o.AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{});
        });
    }
    // The vectors also hold pictures that are hidden at the moment, so their size says nothing
    // about the crew or its places.
    static size_t CountShown(const STDvector<gui::Picture*>& pictures)
    {
        return static_cast<size_t>(std::count_if(pictures.begin(), pictures.end(),
                                                 [](const gui::Picture* p) { return p->IsVisible(); }));
    }
    // A point inside the drop area.
    std::pair<int32, int32> Inside() const
    {
        return {tab->m_pBackground->GetPixelX() + 5, tab->m_pBackground->GetPixelY() + 5};
    }

    GuiAirplaneinfoStaff* tab = nullptr;
    GameObjectPtr plane;
    GameObjectPtr pilot;
};

TEST_F(AirplaneinfoStaffTest, PlacesForTwoOfTwoPilotsWithOneOnBoard)
{
    EXPECT_EQ(CountShown(tab->m_PilotSlots), 2u);
    EXPECT_EQ(CountShown(tab->m_PilotRequired), 2u);
    EXPECT_EQ(CountShown(tab->m_Pilots), 1u);
    EXPECT_TRUE(tab->m_PilotBars.at(0)->IsVisible());
    EXPECT_FALSE(tab->m_PilotBars.at(1)->IsVisible());
    EXPECT_FLOAT_EQ(tab->m_PilotBars.at(0)->GetValue(), 0.734f);
    // Only the last five characters are compared, which leaves the wording before them free: 0.734
    // is shown as 73%.
    EXPECT_EQ(guitest::Narrow(tab->m_PilotBars.at(0)->GetTooltip()).substr(guitest::Narrow(tab->m_PilotBars.at(0)->GetTooltip()).size() - 5), ": 73%");
    EXPECT_EQ(CountShown(tab->m_StewardSlots), 3u);
    EXPECT_EQ(CountShown(tab->m_StewardessRequired), 1u);
    EXPECT_EQ(CountShown(tab->m_Stewardesses), 0u);
    EXPECT_EQ(CountShown(tab->m_PilotSelected), 0u);
    // A crew id whose member is gone keeps its picture hidden.
    plane->GetVariable<STDvector<uint32>>(PILOTIDLIST).push_back(999);
    // The airplane now lists two pilot ids, but 999 finds no member, so the count of shown pilots
    // stays at one.
    tab->OnUpdate();
    EXPECT_EQ(CountShown(tab->m_Pilots), 1u);
}

TEST_F(AirplaneinfoStaffTest, TheStaffListsSelectionIsMarkedWithinOneRefresh)
{
    // The tab is not told of a new selection; it reads it at its next timed refresh, which is run
    // by hand below.
    rooms.selectedStaff = 10;
    const guitest::FakeHost::Handler* handler = Handler(GuiAirplaneinfoStaff::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 37);
    RunHandler(GuiAirplaneinfoStaff::kUpdateHandler);
    EXPECT_TRUE(tab->m_PilotSelected.at(0)->IsVisible());
    EXPECT_EQ(CountShown(tab->m_PilotSelected), 1u);
}

TEST_F(AirplaneinfoStaffTest, ClicksSelectInTheListAndARightClickTakesOff)
{
    tab->OnCrewReleased(tab->m_Pilots.at(0));
    // The order counts: the filter is switched first, then the member is picked. Take also empties
    // the record, so the next comparison starts afresh.
    EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"AirplaneWindows::SetStaffListFilter 1",
                                                            "AirplaneWindows::SelectStaffInList 10"}));
    tab->OnCrewRightReleased(tab->m_Pilots.at(0));
    EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"AirplaneWindows::SetStaffListFilter 1",
                                                            "AirplaneWindows::SelectStaffInList 10",
                                                            "AirplaneWindows::UnassignSelectedStaff 10"}));
    // An empty place selects nothing.
    tab->OnCrewReleased(tab->m_Pilots.at(1));
    EXPECT_TRUE(CallRecord::Take().empty());
}

TEST_F(AirplaneinfoStaffTest, ARightClickTakesOffACrewMemberTheListsFilterHides)
{
    // The list cannot select the pilot under this setting, so no call to UnassignSelectedStaff
    // follows and the tab takes him off the airplane itself.
    rooms.staffListHidesCrew = true;
    rooms.selectedStaff = 0;
    tab->OnCrewRightReleased(tab->m_Pilots.at(0));
    EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"AirplaneWindows::SetStaffListFilter 1",
                                                            "AirplaneWindows::SelectStaffInList 10"}));
    EXPECT_TRUE(plane->GetVariable<STDvector<uint32>>(PILOTIDLIST).empty());
    EXPECT_FALSE(StaffAIController::IsStaffAssignedToAirplane(pilot));
    EXPECT_FALSE(tab->m_Pilots.at(0)->IsVisible());
}

TEST_F(AirplaneinfoStaffTest, TheSecondPressMoveBeginsTheDragOffTheAirplane)
{
    gui::Picture* picture = tab->m_Pilots.at(0);
    // The cursor has to be on the picture, as a press move from outside it starts nothing.
    MoveTo(picture->GetPixelX() + 1, picture->GetPixelY() + 1);
    tab->OnCrewPressedMove(picture);
    // The first move only notes which pilot is pressed. The second one starts the drag, takes him
    // off the airplane and sets the index back to -1.
    EXPECT_EQ(tab->GetPilotPressed(), 0);
    EXPECT_TRUE(CallRecord::Take().empty());
    tab->OnCrewPressedMove(picture);
    EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"AirplaneWindows::BeginStaffDrag 10"}));
    EXPECT_TRUE(plane->GetVariable<STDvector<uint32>>(PILOTIDLIST).empty());
    EXPECT_EQ(tab->GetPilotPressed(), -1);

    // Outside the picture, or off a flying airplane, nothing starts.
    ASSERT_TRUE(StaffAIController::AssignToAirplane(pilot, plane));
    // The drag left the pilot unassigned and the dragging flag set, so both are put back and the
    // tab refreshed before the refusals are tried.
    rooms.staffDragging = false;
    tab->OnUpdate();
    MoveTo(picture->GetPixelX() - 20, picture->GetPixelY());
    tab->OnCrewPressedMove(picture);
    tab->OnCrewPressedMove(picture);
    plane->GetVariable<int32>(SCHEDULESTATE) = 4;
    // The cursor is back on the picture, so only the schedule state can stop this second attempt.
    MoveTo(picture->GetPixelX() + 1, picture->GetPixelY() + 1);
    tab->OnCrewPressedMove(picture);
    tab->OnCrewPressedMove(picture);
    // One check covers both attempts, since neither may leave a call behind.
    EXPECT_TRUE(CallRecord::Take().empty());
    EXPECT_EQ(plane->GetVariable<STDvector<uint32>>(PILOTIDLIST).size(), 1u);
}

TEST_F(AirplaneinfoStaffTest, DropsJoinTheCrewOnlyInsideOnAParkedAirplaneOfTheSameAirline)
{
    const GameObjectPtr second = Member(11, "pilot", 0);
    const GameObjectPtr rival = Member(12, "pilot", 1);
    const auto [x, y] = Inside();
    // One pixel left of the background is already outside, although the height is right.
    EXPECT_FALSE(tab->DropStaff(tab->m_pBackground->GetPixelX() - 1, y, 11));
    EXPECT_FALSE(tab->DropStaff(x, y, 999));
    EXPECT_FALSE(tab->DropStaff(x, y, 12));  // a rival's member
    EXPECT_TRUE(tab->DropStaff(x, y, 11));
    // The new pilot is added behind the one on board.
    EXPECT_EQ(plane->GetVariable<STDvector<uint32>>(PILOTIDLIST), (STDvector<uint32>{10, 11}));
    // Two pilots of two pictures' worth of places would glide to the drop point itself.
    EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"AirplaneWindows::SetStaffDragTarget 0"}));
    // Index 2 is the crew size after the drop. A layout may have no picture there, so the position
    // is compared only if it has one.
    const bool pictureLeft = tab->m_Pilots.size() > 2;
    if (pictureLeft)
    {
        EXPECT_EQ(rooms.dragTarget[0], tab->m_Pilots.at(2)->GetPixelX() - 50);
    }

    // The airplane list showing a rival's airplane: its crew is not the player's to change.
    const GameObjectPtr rivalPlane = Airplane(51, u"Rival", 2, [](GameObject& o) {
        o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>{});
        o.AddVariable<uint16>("maxnumpilot", 2);
    });
    list->SetPlayerOverride(1);
    // The rows are rebuilt for the other player before airplane 51 is selected.
    list->UpdateEntries();
    list->SelectEntryByObject(51, false);
    EXPECT_FALSE(tab->DropStaff(x, y, 11));
    // Member 12 has player number 1, the same as the list now shows, and is still refused: a
    // matching airline is not enough.
    EXPECT_FALSE(tab->DropStaff(x, y, 12));
    EXPECT_TRUE(rivalPlane->GetVariable<STDvector<uint32>>(PILOTIDLIST).empty());
}

TEST_F(AirplaneinfoStaffTest, ADropOnAFlyingAirplaneAsksNothingChanges)
{
    Member(11, "pilot", 0);
    // This state is not a parked one, so the drop has to end in a message instead of a new crew
    // member.
    plane->GetVariable<int32>(SCHEDULESTATE) = 2;
    std::string asked;
    // Queued before the drop, because the message box has to be answered while DropStaff is still
    // running.
    script.push_back([&] {
        const auto& boxes = manager->GetMessageBoxes();
        // Goes from the newest box backwards and passes over closed ones, so that the box just
        // opened is the one answered.
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                // The caption is kept before the click, which may close the box. Had no box come
                // up, asked would stay empty and the check below would fail.
                asked = guitest::Narrow((*it)->GetCaptionText()->GetText());
                (*it)->GetButton(0)->FireEvent(gui::evtClicked);
                return;
            }
    });
    const auto [x, y] = Inside();
    EXPECT_FALSE(tab->DropStaff(x, y, 11));
    EXPECT_EQ(asked, "Not possible");
    EXPECT_EQ(plane->GetVariable<STDvector<uint32>>(PILOTIDLIST).size(), 1u);
}
} // namespace
} // namespace airplanewindowstest
