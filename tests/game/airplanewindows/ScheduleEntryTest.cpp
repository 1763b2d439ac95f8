// The week plan's cells and the flight drag at 1 and 100 ticks a game minute: pictures and
// overlays by kind, phase and bits; the tooltip's flight number; a drag lifting a flight, its
// drop on the grid and beside it (the flight back, with its bookings), a flight locked while
// the question was open (no drag), No and a closed box; the right click; and the mouse's own
// path from a press on a cell to a release beside the grid.
#include "ScheduleFixture.h"
#include "base/gui/Picture.h"

namespace scheduletest
{
namespace
{
using Tab = GuiAirplaneinfoSchedule;
using Entry_t = GuiAirplaneinfoScheduleEntry;

constexpr const char* kPictureNames[Entry_t::kPictureCount] = {
    "autofly_embark",        "autofly_flight",     "autofly_disembark",     "convey_embark",   "convey_flight",
    "convey_disembark",      "maintainance_embark", "maintainance_flight", "maintainance_disembark",
    "routeflight_embark",    "routeflight_flight", "routeflight_disembark", "order_embark",    "order_flight",
    "order_disembark",       "fail_embark",        "fail_flight",           "fail_disembark",  "selected_embark",
    "selected_flight",       "selected_disembark"};

class ScheduleEntryTest : public ScheduleFixture
{
protected:
    // The left button pressed at (x, y) and the pointer moved on by a pixel three times: the
    // moves of a drag.
    void PressAndMove(int32 x, int32 y)
    {
        MoveTo(x, y);
        manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
        for (int32 step = 1; step <= 3; ++step)
        {
            MoveTo(x + step, y);
            Tick();
        }
    }
    static std::string Shown(const Entry_t& entry)
    {
        std::string shown;
        for (int32 i = 0; i < Entry_t::kPictureCount; ++i)
            if (entry.m_Pictures[size_t(i)]->IsVisible())
                shown += std::string(shown.empty() ? "" : " ") + kPictureNames[i];
        for (auto [picture, name] : {std::pair{entry.m_pLockedPicture, "locked"}, std::pair{entry.m_pEventPicture, "event"},
                                     std::pair{entry.m_pDelayPicture, "delay"}})
            if (picture->IsVisible())
                shown += std::string(" ") + name;
        return shown;
    }
    // The cell's entry pressed and moved twice, as the player starts a drag.
    void Lift(int32 cell)
    {
        Entry_t* entry = tab->m_Entries[size_t(cell)];
        host.mouseX = entry->m_pButton->GetPixelX() + 3;
        host.mouseY = entry->m_pButton->GetPixelY() + 3;
        entry->OnDragMove();
        entry->OnDragMove();
    }
    static Entry_t* Drag() { return GUIAIRPLANEINFOSCHEDULEENTRY(); }
    // The drag entry let go with its top-left corner at (x, y).
    static void Release(int32 x, int32 y)
    {
        Drag()->SetPixelPos(x, y, true);
        Drag()->EndDrag();
    }
};

TEST_P(ScheduleEntryTest, PicturesAndOverlaysByKindPhaseAndBits)
{
    struct Row
    {
        int32 type;
        uint32 flags;
        const char* shown;
    };
    const Row rows[] = {
        {1, Tab::kFirstCell | Tab::kStartShown, "routeflight_embark"},
        {1, Tab::kFirstCell | Tab::kStartShown | Tab::kSelected, "routeflight_embark selected_embark"},
        // Begun before the week: the flight's picture under the embark overlay.
        {1, Tab::kFirstCell | Tab::kSelected, "routeflight_flight selected_embark"},
        {2, Tab::kLastCell | Tab::kEndShown, "order_disembark"},
        {2, Tab::kLastCell | Tab::kInvalid, "order_flight fail_disembark"},
        {3, Tab::kInvalid | Tab::kSelected, "autofly_flight selected_flight"},
        {4, Tab::kStartShown | Tab::kEndShown, "maintainance_embark"},
        {4, 0, "maintainance_flight"},
        {6, Tab::kStartShown, ""},
        {1, Tab::kLocked, "routeflight_flight"},
        {1, Tab::kLocked | Tab::kFirstCell | Tab::kEvent | Tab::kDelay, "routeflight_flight locked event delay"},
    };
    Entry_t* entry = tab->m_Entries[0];
    for (const Row& row : rows)
    {
        TimetableSlot cell;
        cell.m_uFlightNumber = 5;
        cell.m_iType = row.type;
        cell.m_uFlags = row.flags;
        entry->ShowCell(cell);
        EXPECT_EQ(Shown(*entry), row.shown) << row.type << " " << row.flags;
    }
    EXPECT_EQ(Entry_t::PickCellPicture(Tab::kStartShown | Tab::kEndShown, 1), Entry_t::kRoutePictures);
    EXPECT_EQ(Entry_t::PickCellPicture(Tab::kEndShown, 3), Entry_t::kTransferPictures + 2);
    EXPECT_EQ(Entry_t::PickCellPicture(0, 0), -1);
}

TEST_P(ScheduleEntryTest, TheTooltipNamesTheFlight)
{
    struct Row
    {
        int32 type;
        uint32 number;
        const char* tooltip;
    };
    const Row rows[] = {{1, 7, "Route flight 0007"},
                        {2, 12345, "Order flight 12345"},
                        {3, 70, "Transfer flight 0070"},
                        {4, 1, "Maintenance 0001"},
                        {9, 7, " 0007"}};
    for (const Row& row : rows)
    {
        TimetableSlot cell;
        cell.m_uFlightNumber = row.number;
        cell.m_iType = row.type;
        tab->m_Entries[3]->ShowCell(cell);
        EXPECT_EQ(guitest::Narrow(tab->m_Entries[3]->m_pButton->GetTooltip()), row.tooltip);
    }
}

TEST_P(ScheduleEntryTest, ALiftedFlightReleasedBesideTheGridGoesBackWithItsBookings)
{
    const uint32 number = Add(1, "a", "b", 900, 60);
    Entry(number)->m_iBookedSeats = 12;
    Entry(number)->m_iTicketIncome = 3400;
    tab->OnUpdate();
    AnswerNextBox(3);
    Lift(30);
    EXPECT_EQ(boxes_, Texts({"Move a booked flight"}));
    EXPECT_TRUE(Flights().empty());
    ASSERT_TRUE(IsShown(Drag()));
    EXPECT_TRUE(Drag()->m_bDragging);
    EXPECT_EQ(Drag()->m_Flight.m_iBookedSeats, 0);
    // The carried flight shows its two half hours, embark first.
    EXPECT_TRUE(Drag()->m_RowPictures[0]->IsVisible());
    EXPECT_TRUE(Drag()->m_RowPictures[1]->IsVisible());
    EXPECT_FALSE(Drag()->m_RowPictures[2]->IsVisible());
    EXPECT_EQ(Drag()->m_RowPictures[0]->GetTexture(), Drag()->m_Pictures[Entry_t::kRoutePictures]->GetTexture());

    Release(900, 100);
    EXPECT_FALSE(IsShown(Drag()));
    EXPECT_EQ(Flights(), Texts({"1 a->b 900-960"}));
    const FlightEntry_t* back = Entry(Plan().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBookedSeats, 12);
    EXPECT_EQ(back->m_iTicketIncome, 3400);
    EXPECT_EQ(Cell(30).m_uFlightNumber, Plan().front());

    // Dropped on the grid, it moves there and starts again without bookings.
    AnswerNextBox(3);
    Lift(30);
    Release(192, 504);
    EXPECT_EQ(Flights(), Texts({"1 a->b 3180-3240"}));
    EXPECT_EQ(Entry(Plan().front())->m_iBookedSeats, 0);
}

TEST_P(ScheduleEntryTest, NoDragWithoutYesOrForALockedFlight)
{
    const uint32 number = Add(1, "a", "b", 900, 60);
    Entry(number)->m_iBookedSeats = 12;
    tab->OnUpdate();
    for (int32 answer : {4, 11})
    {
        AnswerNextBox(answer);
        Lift(30);
        EXPECT_EQ(Plan(), STDvector<uint32>({number})) << answer;
        EXPECT_FALSE(IsShown(Drag())) << answer;
    }
    // Locked while the question was open: the plans keep it, and no drag begins.
    script.push_back([number] { Entry(number)->m_bLocked = true; });
    AnswerNextBox(3);
    Lift(30);
    EXPECT_EQ(Plan(), STDvector<uint32>({number}));
    EXPECT_FALSE(IsShown(Drag()));
    EXPECT_FALSE(Drag()->m_bDragging);
    // Locked as the cell shows it: the lock message.
    tab->OnUpdate();
    boxes_.clear();
    AnswerNextBox(0);
    Lift(30);
    EXPECT_EQ(boxes_, Texts({"Flight locked"}));
    EXPECT_EQ(Plan(), STDvector<uint32>({number}));
    // A right click removes an unlocked flight without a question, and never a locked one.
    tab->m_Entries[30]->OnRemove();
    EXPECT_EQ(Plan(), STDvector<uint32>({number}));
    Entry(number)->m_bLocked = false;
    tab->m_Entries[30]->m_pButton->FireEvent(gui::evtRightReleased);
    EXPECT_TRUE(Plan().empty());
    EXPECT_EQ(tab->GetSelectedFlight(), 0);
}

TEST_P(ScheduleEntryTest, TheMouseDragsAFlightAndLetsGoBesideTheGrid)
{
    const uint32 number = Add(1, "a", "b", 900, 60);
    tab->OnUpdate();
    const gui::Button* button = tab->m_Entries[30]->m_pButton;
    PressAndMove(button->GetPixelX() + 4, button->GetPixelY() + 4);
    EXPECT_TRUE(Plan().empty());
    ASSERT_TRUE(Drag()->m_bDragging);
    // The drag entry follows the mouse away from the grid, and the release puts the flight back.
    MoveTo(900, 80);
    Tick();
    EXPECT_GT(Drag()->GetPixelX(), 800);
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    Tick();
    EXPECT_FALSE(Drag()->m_bDragging);
    EXPECT_EQ(Flights(), Texts({"1 a->b 900-960"}));
    EXPECT_NE(Plan().front(), number);
}

// The middle of a chain lifted and released beside the grid: the plan as it was, without a
// transfer in the lifted flight's place.
TEST_P(ScheduleEntryTest, AChainsMiddleReleasedBesideTheGridLeavesThePlanAsItWas)
{
    Add(1, "a", "b", 600, 60);
    Add(1, "b", "c", 900, 60);
    Add(1, "c", "a", 1200, 60);
    const Texts before = Flights();
    tab->OnUpdate();
    const GuiAirplaneinfoScheduleEntry* cell = tab->m_Entries[30];
    PressAndMove(cell->GetPixelX() + 4, cell->GetPixelY() + 4);
    ASSERT_TRUE(Drag()->m_bDragging);
    EXPECT_EQ(Flights().size(), 2u) << "no transfer while the flight is lifted";
    MoveTo(900, 80);
    Tick();
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    Tick();
    EXPECT_EQ(Flights(), before);
}

// A click through the GUI at a cell's place on the grid: the cell's button lies there, moved
// with its entry.
TEST_P(ScheduleEntryTest, AClickOnACellSelectsItsFlight)
{
    const uint32 number = Add(1, "a", "b", 900, 60);
    tab->OnUpdate();
    const GuiAirplaneinfoScheduleEntry* cell = tab->m_Entries[30];
    ASSERT_GT(cell->GetPixelX(), tab->m_Entries[0]->GetPixelX());
    Click(cell->GetPixelX() + tab->m_iCellWidth / 2, cell->GetPixelY() + tab->m_iCellHeight / 2);
    Tick();
    EXPECT_EQ(tab->GetSelectedFlight(), int32(number));
}

INSTANTIATE_TEST_SUITE_P(TicksPerMinute, ScheduleEntryTest, testing::Values(int64(1), int64(100)));
} // namespace
} // namespace scheduletest
