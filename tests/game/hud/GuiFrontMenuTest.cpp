// The front menu bar on the GUI's fakes: the bars and values from the park's statistic, the
// toggles of the list windows, the group of windows of which one shows, and the layout it
// shares with the in-game menu bar.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/hud/GuiFrontMenu.h"

namespace
{
using namespace hudtest;

// Builds the layout table as text, one control per line with its fields split by pipes: type,
// name, texture, x, y, width, height. The clicks in the tests are worked out from these positions,
// so moving a control here means moving its click too.
std::string FrontMenuRows()
{
    std::string rows = "Picture|frontmenuback||0|0|400|120\n";
    int y = 5;
    for (const char* bar : {"animal", "plant", "visitor"})
    {
        // The leading pipe closes the empty texture field: for "animal" the row reads
        // Picture|animalbarred||10|5|100|10. The red and the green picture share one rectangle,
        // and y steps through 5, 20 and 35.
        const std::string at = "|10|" + std::to_string(y) + "|100|10\n";
        rows += std::string("Picture|") + bar + "barred|" + at + "Picture|" + bar + "bargreen|" + at + "Text|" + bar +
            "value||120|" + std::to_string(y) + "|40|12\n";
        y += 15;
    }
    rows += "Picture|level_empty||200|5|100|10\nPicture|level_full||200|5|100|10\n"
            "Picture|levelprogress_back||200|20|100|10\nPicture|levelprogress_full||200|20|100|10\n";
    // The toggles start at x = 10, 50, 90, 130, 170 and 210 and are 30 wide from y = 84. The
    // centre of the first is therefore (25, 99), and the next ones follow at 65 and 105.
    int x = 10;
    for (const char* list : {"animallist", "facilitylist", "objectivelist", "plantlist", "stafflist", "visitorlist"})
    {
        // A picture each (of no file): a toggle is hit on its pictures.
        const std::string at = "|t|" + std::to_string(x) + "|84|30|30\n";
        // A toggle is two buttons on the same rectangle, the plain one and its "_selected" twin,
        // so a second click on the same point still reaches the toggle.
        rows += std::string("@Button|") + list + at + "@Button|" + list + "_selected" + at;
        x += 40;
    }
    rows += "Button|inventory||260|84|30|30\nButton|inventory_selected||260|84|30|30\n"
            "Button|parkrating||300|84|30|30\nButton|parkrating_selected||300|84|30|30\n"
            // The in-game menu bar's own.
            "Button|newslist||400|80|30|30\nText|news||440|80|100|20\n";
    return rows;
}

// A list window that shows as a member of the front menu's group.
class ListWindow final : public GuiAppContainer
{
public:
    explicit ListWindow(const char16_t* name) : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), name)
    {
        // There is no layout behind this window, so the flag that a successful build would leave
        // is set by hand.
        m_bInitialised = true;
    }
    bool BuildControls() override { return true; }
    void Show() override
    {
        GuiAppContainer::Show();
        // The base class shows the window first, because the group ignores a request from a member
        // that is closed. In the other order the windows beside it could stay open.
        GUIFRONTMENU()->HideOtherExclusiveWindows(this);
    }
};
// Kept at file scope because the accessors registered below are lambdas without a capture and have
// to reach the windows through these pointers.
ListWindow* g_animals = nullptr;
ListWindow* g_facilities = nullptr;

class GuiFrontMenuTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The layout has to be in place before the menu is opened, since its controls are bound
        // from these rows.
        Layout("frontmenu", FrontMenuRows());
        menu = GUIFRONTMENU();
        menu->LoadGuiLayer(true);
        menu->Open();
        ASSERT_TRUE(menu->m_bInitialised);
        // Slid in from the left.
        Tick(30);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests that made no windows pass through here as
        // well. The reset to null keeps the next test from deleting the same windows again.
        delete g_animals;
        delete g_facilities;
        g_animals = g_facilities = nullptr;
        HudFixture::TearDown();
    }
    std::string Value(gui::Text* text) const { return guitest::Narrow(text->GetText()); }

    GuiFrontMenu* menu = nullptr;
};

TEST_F(GuiFrontMenuTest, TheBarsShowTheParksStatistic)
{
    Statistic* statistic = STATISTIC();
    statistic->m_Settings.maxParkValue = 100.0f;
    struct Case
    {
        float satisfaction;
        int32 level;
        double value;
        const char* text;
        float levelBar;
        float progress;
    };
    // Satisfaction is shown as a percentage padded to three characters: 0.05 gives "  5" and 1.2
    // gives "120". The text may pass 100 while the bar stops at 1. Level 2 fills two thirds of the
    // level bar, and a park value of 45 at that level leaves the progress bar full.
    const Case cases[] = {
        {1.2f, 2, 35.0, "120", 2.0f / 3.0f, 0.75f},
        {0.05f, 2, 45.0, "  5", 2.0f / 3.0f, 1.0f},
        {0.5f, 0, 10.0, " 50", 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        statistic->m_fAnimalSatisfaction = c.satisfaction;
        statistic->m_fPlantSatisfaction = c.satisfaction;
        statistic->m_iParkLevel = c.level;
        statistic->m_dParkValue = c.value;
        // Writing to the statistic changes no control by itself. The handler is run directly here,
        // without waiting for its interval.
        RunHandler(GuiFrontMenu::kUpdateHandler);
        EXPECT_EQ(Value(menu->m_pAnimalValueText), c.text);
        EXPECT_EQ(Value(menu->m_pPlantValueText), c.text);
        EXPECT_FLOAT_EQ(menu->m_pAnimalBar->GetValue(), std::min(c.satisfaction, 1.0f));
        EXPECT_FLOAT_EQ(menu->m_pLevelBar->GetValue(), c.levelBar);
        EXPECT_FLOAT_EQ(menu->m_pLevelProgressBar->GetValue(), c.progress);
    }
    const guitest::FakeHost::Handler* handler = Handler(GuiFrontMenu::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    // 125 ticks for 2.5 s make one tick 20 ms.
    EXPECT_EQ(handler->interval, 125) << "every 2.5 s";
    // A closed bar is left as it is.
    menu->Close();
    Tick(30);
    statistic->m_fAnimalSatisfaction = 0.25f;
    RunHandler(GuiFrontMenu::kUpdateHandler);
    // This is the text of the last case, 0.5. Had the closed bar been refreshed, it would read "
    // 25".
    EXPECT_EQ(Value(menu->m_pAnimalValueText), " 50");
}

TEST_F(GuiFrontMenuTest, TheTogglesOpenTheirListsOfWhichOneShows)
{
    g_animals = new ListWindow(u"animallist");
    g_facilities = new ListWindow(u"facilitylist");
    RegisterWindowAccessor("GuiAnimalList", [] { return static_cast<GuiAppContainer*>(g_animals); });
    RegisterWindowAccessor("GuiFacilityList", [] { return static_cast<GuiAppContainer*>(g_facilities); });
    // Registering a window twice or registering null adds nothing, so four calls leave two
    // members.
    menu->RegisterExclusiveWindow(g_animals);
    menu->RegisterExclusiveWindow(g_facilities);
    menu->RegisterExclusiveWindow(g_animals);
    menu->RegisterExclusiveWindow(nullptr);
    EXPECT_EQ(menu->GetExclusiveWindows().size(), 2u);
    // A window still sliding in counts as up, so the checks need no ticks after a click.
    const auto up = [](const GuiAppContainer* window) { return window->IsOpen() || window->IsOpening(); };

    Click(25, 99);
    EXPECT_TRUE(up(g_animals));
    EXPECT_TRUE(menu->m_pAnimalListButton->IsChecked());
    Click(25, 99);
    EXPECT_FALSE(up(g_animals));
    Click(25, 99);
    // Opening the facilities runs ListWindow::Show, which asks the group to close the animals. The
    // animals' toggle must lose its check along with its window, although it was not clicked
    // itself.
    Click(65, 99);
    EXPECT_TRUE(up(g_facilities));
    EXPECT_FALSE(up(g_animals)) << "the group's other member closed";
    EXPECT_FALSE(menu->m_pAnimalListButton->IsChecked());
    // The objectives' toggle changes only its own look.
    Click(105, 99);
    EXPECT_TRUE(menu->m_pObjectiveListButton->IsChecked());
    EXPECT_TRUE(up(g_facilities));
    // A window that is no member, or is closed, closes nothing.
    ListWindow stranger(u"stranger");
    stranger.Open();
    // The stranger is open but was never registered, so the facilities stay up. The call after it
    // covers the opposite case, a member that is closed.
    menu->HideOtherExclusiveWindows(&stranger);
    EXPECT_TRUE(up(g_facilities));
    g_animals->Close();
    menu->HideOtherExclusiveWindows(g_animals);
    EXPECT_TRUE(up(g_facilities));
}

TEST_F(GuiFrontMenuTest, EachBarOfTheSharedLayoutHidesTheOthersControls)
{
    EXPECT_FALSE(menu->Find(u"newslist", gui::Button::TYPE, false, false)->IsVisible());
    EXPECT_FALSE(menu->Find(u"news", gui::Text::TYPE, false, false)->IsVisible());
    EXPECT_TRUE(menu->m_pInventoryButton->IsVisible()) << "a control both bars have stays";
    EXPECT_FALSE(menu->m_pInventorySelectedButton->IsVisible());
    GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
    // The in-game bar binds the same "frontmenu" layout, so the checks are now mirrored: its news
    // button shows and the front menu's animal bar is hidden.
    ASSERT_TRUE(bar->LoadGuiLayer(false));
    EXPECT_TRUE(bar->Find(u"newslist", gui::Button::TYPE, false, false)->IsVisible());
    EXPECT_TRUE(bar->Find(u"inventory", gui::Button::TYPE, false, false)->IsVisible());
    EXPECT_FALSE(bar->Find(u"animalbargreen", gui::Picture::TYPE, false, false)->IsVisible());
    EXPECT_EQ(FindGameWindow(u"frontmenu"), bar) << "the name follows the last load";
}

TEST_F(GuiFrontMenuTest, ABarWithoutItsValueTextsIsNotBuilt)
{
    // The menu built in SetUp has to go first, so that the next access starts from the reduced
    // layout and not from controls already bound.
    GUIFRONTMENU()->Destroy();
    Layout("frontmenu", "Picture|frontmenuback||0|0|400|120\n");
    GuiFrontMenu* broken = GUIFRONTMENU();
    broken->LoadGuiLayer(false);
    EXPECT_FALSE(broken->m_bInitialised);
    // Neither call has an expectation of its own. Both must return although the controls they work
    // on were never bound.
    broken->UpdateBarValues();
    broken->OnInventoryButton();
}
} // namespace
