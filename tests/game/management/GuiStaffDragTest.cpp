// The staff drag between the staff list and the airplane's crew tab: a row pressed and moved
// starts the drag entry, released over the tab it puts the member on the chosen airplane, beside
// it glides back; a member dragged off the tab and let go outside vanishes where it was let go.
#include <gtest/gtest.h>

#include "StaffFixture.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/Picture.h"

namespace stafftest
{
namespace
{
class GuiStaffDragTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        plane = Airplane(50, u"Jumbo", 0, 2, 2);
        Staff(10, "pilot", u"Anna", 0);
        Staff(11, "pilot", u"Bert", 0);
        ChooseAirplane(plane);
        tab->Open();
        OpenList();
        drag = GUISTAFFLISTENTRY();
    }
    // Presses the row's button, moves in steps to (x, y) and lets go there.
    void DragRowTo(GuiStaffListEntry* row, int32 x, int32 y)
    {
        const gui::Button* button = row->GetClickButton();
        int32 fromX = button->GetPixelX() + button->GetPixelWidth() / 2;
        int32 fromY = button->GetPixelY() + button->GetPixelHeight() / 2;
        MoveTo(fromX, fromY);
        manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
        for (int step = 1; step <= 5; ++step)
        {
            MoveTo(fromX + (x - fromX) * step / 5, fromY + (y - fromY) * step / 5);
            Tick();
        }
        manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
        Tick();
    }
    // A point of the tab's drop area with room for the drag entry centred on it.
    std::pair<int32, int32> OverTab() const
    {
        const gui::Picture* back = tab->m_pBackground;
        return {back->GetPixelX() + back->GetPixelWidth() / 2, back->GetPixelY() + back->GetPixelHeight() / 2 + 20};
    }

    GameObjectPtr plane;
    GuiStaffListEntry* drag = nullptr;
};

TEST_F(GuiStaffDragTest, ARowDroppedOnTheTabJoinsTheCrewAndKeepsTheSelection)
{
    list->SelectEntryByIndex(1);
    const auto [x, y] = OverTab();
    DragRowTo(RowOf(11), x, y);
    EXPECT_EQ(Crew(plane, PILOTIDLIST), (STDvector<uint32>{11}));
    EXPECT_FALSE(drag->IsCarrying());
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_TRUE(RowOf(11)->m_pAssignedIcon->IsVisible());
    // The entry glides to the crew's next place, the second pilot picture.
    const gui::ControllerSetUVPosSize* glide = drag->GetGlideController();
    ASSERT_NE(glide, nullptr);
    const gui::Picture* next = tab->m_Pilots.at(1);
    EXPECT_NEAR(glide->m_fEnd[0] * 1024.0f, float(next->GetPixelX() - drag->GetPixelWidth() / 2), 1.0f);
    EXPECT_EQ(glide->m_iDuration, int32(drag->m_uTimeMovingOut));
}

TEST_F(GuiStaffDragTest, ARowLetGoBesideTheTabGlidesBack)
{
    GuiStaffListEntry* row = RowOf(10);
    DragRowTo(row, 500, 300);
    EXPECT_TRUE(Crew(plane, PILOTIDLIST).empty());
    EXPECT_TRUE(drag->IsClosing() || drag->IsClosed());
    const gui::ControllerSetUVPosSize* glide = drag->GetGlideController();
    EXPECT_NEAR(glide->m_fEnd[0] * 1024.0f, float(row->GetClickButton()->GetPixelX()), 1.0f);
    EXPECT_NEAR(glide->m_fEnd[1] * 768.0f, float(row->GetClickButton()->GetPixelY()), 1.0f);
    Tick(int32(drag->m_uTimeMovingOut) + 5);
    EXPECT_TRUE(drag->IsClosed());
    EXPECT_FALSE(drag->IsVisible());
}

TEST_F(GuiStaffDragTest, ACrewMemberDraggedOffAndLetGoOutsideVanishesThere)
{
    ASSERT_TRUE(StaffAIController::AssignToAirplane(staffwindows::ObjectOf(10), plane));
    tab->OnUpdate();
    gui::Picture* picture = tab->m_Pilots.at(0);
    MoveTo(picture->GetPixelX() + 2, picture->GetPixelY() + 2);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    tab->OnCrewPressedMove(picture);
    EXPECT_FALSE(drag->IsCarrying());
    tab->OnCrewPressedMove(picture);
    EXPECT_TRUE(drag->IsCarrying());
    EXPECT_FALSE(drag->IsFromList());
    EXPECT_TRUE(Crew(plane, PILOTIDLIST).empty());
    MoveTo(600, 200);
    Tick();
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    Tick();
    EXPECT_TRUE(Crew(plane, PILOTIDLIST).empty());
    const gui::ControllerSetUVPosSize* glide = drag->GetGlideController();
    EXPECT_EQ(glide->m_iDuration, int32(drag->m_uTimeMovingOut / 4));
    EXPECT_NEAR(glide->m_fEnd[0] * 1024.0f, float(drag->GetPixelX()), 2.0f);
    // The next drag from the list glides at the full time again.
    Tick(int32(drag->m_uTimeMovingOut) + 5);
    ASSERT_NE(RowOf(11), nullptr);
    DragRowTo(RowOf(11), 500, 300);
    EXPECT_EQ(glide->m_iDuration, int32(drag->m_uTimeMovingOut));
}

TEST_F(GuiStaffDragTest, NoDragOfAVanishedMemberNorInTheApplications)
{
    ASSERT_TRUE(GuiStaffListEntry::LoadDragEntry());
    drag->Open();
    EXPECT_FALSE(drag->BeginDrag(999, 10, 10, true));
    EXPECT_FALSE(drag->IsCarrying());
    EXPECT_TRUE(drag->IsClosing() || drag->IsClosed());

    const GameObjectPtr applicant = Staff(12, "pilot", u"Cleo", -1);
    OnMarket(applicant);
    OpenList(0);
    Tick(int32(drag->m_uTimeMovingOut) + 5);
    RowOf(12)->OnPressedMove();
    EXPECT_FALSE(drag->IsCarrying());
    EXPECT_TRUE(drag->IsClosed());
}
} // namespace
} // namespace stafftest
