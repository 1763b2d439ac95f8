// Windows, boxes, check boxes, combo boxes, test views and the texture view; the layout
// rows and factory rows that make them.
#include "GuiDataFixture.h"

#include "base/gui/Box.h"
#include "base/gui/Button.h"
#include "base/gui/Checkbox.h"
#include "base/gui/ComboBox.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiFactory.h"
#include "base/gui/GuiTextureView.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/TestContainer.h"
#include "base/gui/Text.h"
#include "base/gui/TextEditDialog.h"
#include "base/gui/Window.h"

using namespace guitest;

namespace windowtest
{
using WindowTest = GuiDataFixture;

// Runs one window through a drag, an opening that centres it and a click on its close button. The
// positions carry over from step to step, so a changed coordinate early on shifts every later
// expectation.
TEST_F(WindowTest, TheBackgroundDragsTheWindowAndTheCloseButtonClosesIt)
{
    auto* window = new gui::Window(manager, gui::Window::TYPE);
    window->SetPixelRect(100, 100, 200, 100, true);
    auto* back = new gui::Component(nullptr, 100);
    back->SetPixelRect(100, 100, 200, 100, true);
    window->SetBackground(back);
    auto* close = new gui::Button();
    close->SetPixelRect(280, 100, 20, 20, true);
    window->SetCloseButton(close);
    // SetBackground puts its component at the end of the child list and SetCloseButton puts its
    // button at the front. Both were made without a parent and join the window through these
    // calls.
    EXPECT_EQ(window->GetChildren().back(), back);
    EXPECT_EQ(window->GetChildren().front(), close);

    MoveTo(110, 110);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    EXPECT_TRUE(window->IsDragging());
    // The drag keeps the distance from the mouse to the window: the press at (110, 110) and the
    // move to (150, 130) differ by (40, 20), which takes the window from (100, 100) to (140, 120).
    MoveTo(150, 130);
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(window->GetPixelX(), 140);
    EXPECT_EQ(window->GetPixelY(), 120);
    EXPECT_EQ(back->GetPixelX(), 140); // the whole window moved
    // After the release the window must ignore the mouse, so this move leaves it at 140.
    MoveTo(170, 170);
    EXPECT_EQ(window->GetPixelX(), 140);

    // The flag takes effect in Open, which drops the dragged position. On an 800 x 600 screen a
    // 200 x 100 window lands at ((800 - 200) / 2, (600 - 100) / 2) = (300, 250).
    window->m_bCenterOnOpen = true;
    window->Open();
    EXPECT_EQ(window->GetPixelX(), 300);
    EXPECT_EQ(window->GetPixelY(), 250);
    // The button sat 180 to the right of the window's left edge and moved along with it, so it now
    // covers x 480 to 500 and y 250 to 270, and (485, 255) hits it.
    Click(485, 255);
    EXPECT_TRUE(window->IsClosing());
}

TEST_F(WindowTest, CheckboxStatesFollowEnabling)
{
    // Disabling folds the enabled states into two: 0 and 1 become 6, 3 and 5 become 7. Enabling
    // leads back only to 0 or 3, so a box disabled in state 5 goes to 7 and returns as 3.
    const struct
    {
        int32 state;
        bool enable;
        int32 after;
    } cases[] = {{3, false, 7}, {7, true, 3}, {0, false, 6}, {6, true, 0}, {5, false, 7}, {1, false, 6}};
    // One box serves all rows, and their order matters. The row that starts in 7 follows one that
    // ends in 7, because asking an unchecked box for 7 gives 6, as the check after the loop shows.
    gui::Checkbox box;
    for (const auto& c : cases)
    {
        box.SetButtonState(c.state);
        box.SetEnabled(c.enable);
        EXPECT_EQ(box.GetState(), c.after) << c.state;
    }
    // An unchecked box asked for "disabled checked" shows disabled unchecked.
    box.SetButtonState(0);
    box.SetButtonState(7);
    EXPECT_EQ(box.GetState(), 6);
    EXPECT_FALSE(box.IsEnabled());
    // Setting an enabled state is enough to enable the box again, with no call to SetEnabled.
    box.SetButtonState(4);
    EXPECT_TRUE(box.IsEnabled());

    // Presses and releases change nothing and post nothing.
    events.WatchAll(&box, "box");
    box.Press();
    box.Release();
    box.MouseLeave();
    // Events must be dispatched before the log is taken, or one still waiting in the queue would
    // go unnoticed.
    manager->DispatchEvents();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(box.GetState(), 4);
}

TEST_F(WindowTest, ABoxDrawsItsPictureFirst)
{
    gui::Box box;
    auto* child = new Probe(&box, "child", &drawLog);
    auto* picture = new Probe(nullptr, "picture", &drawLog);
    // The picture is attached after the child and still goes to the front of the list, so the
    // drawing order does not depend on which of them came first.
    box.SetPicture(picture);
    EXPECT_EQ(box.GetChildren().front(), picture);
    EXPECT_FALSE(picture->m_bDraggable);
    drawLog.clear();
    box.Draw();
    EXPECT_EQ(drawLog, (Log{"draw picture", "draw child"}));
    (void)child;
}

TEST_F(WindowTest, AComboBoxListClosesOnPressesElsewhere)
{
    auto* combo = new gui::ComboBox();
    manager->AddChild(combo, true, true);
    combo->SetPixelRect(0, 0, 100, 20, true);
    auto* list = new gui::ScrollableContainer(combo, gui::ScrollableContainer::TYPE);
    list->SetPixelRect(0, 20, 100, 100, true);
    auto* extra = Child(combo, 0, 120, 10, 10);
    combo->m_pList = list;
    combo->m_pListArea = list;
    combo->m_pExtra = extra;
    // PressOutside takes no position and reads the mouse from the host. At (50, 60) the mouse is
    // over the list, which spans y 20 to 120, so the list stays open.
    host.mouseX = 50;
    host.mouseY = 60;
    combo->PressOutside();
    EXPECT_TRUE(list->IsVisible());
    // At y 300 the mouse is below the combo box, its list and the extra component, which ends at y
    // 130. The list and the extra component are hidden together.
    host.mouseY = 300;
    combo->PressOutside();
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(extra->IsVisible());

    // Without a list there is nothing to close.
    gui::ComboBox bare;
    // There is no expectation here: the test passes if the call returns with the list pointers
    // unset.
    bare.CloseList();
}

TEST_F(WindowTest, LayoutRowsMakeWindowsBoxesCheckboxesAndEntries)
{
    // The second column names the parent and the third the component itself, so a parent's row
    // stands above the rows that refer to it. The language row is matched by layout name and
    // component name, here "rows" and "name".
    Table("rows", "Window||frame||10|10|300|200\n"
                  "Box|frame|panel|back.tga|5|5|100|100\n"
                  "Checkbox|panel|tick|tick.tga|1|1|16|16\n"
                  "EditBox|panel|name||1|20|90|20\n"
                  "EditText||other||0|0|90|20\n");
    Language("rows\tname\tPilot\t\t\n");
    std::unique_ptr<gui::Container> root(gui::LoadContainer(nullptr, u"rows", true));
    ASSERT_NE(root, nullptr);
    // A window made from a row is found under the container type, not under its own, although the
    // object is a gui::Window. Code that looks one up by gui::Window::TYPE gets null.
    gui::Component* frame = root->Find(u"frame", gui::Container::TYPE, false, false);
    ASSERT_NE(dynamic_cast<gui::Window*>(frame), nullptr);
    EXPECT_EQ(root->Find(u"frame", gui::Window::TYPE, false, false), nullptr);
    auto* panel = static_cast<gui::Box*>(root->Find(u"panel", gui::Box::TYPE, false, false));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), frame);
    ASSERT_NE(panel->GetPicture(), nullptr);
    EXPECT_FALSE(panel->GetPicture()->m_bDraggable);
    auto* tick = static_cast<gui::Checkbox*>(root->Find(u"tick", gui::Checkbox::TYPE, false, false));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->GetParent(), panel);
    // The single texture of the row yields pictures for states 0 to 7, so 7 is the last valid
    // index.
    EXPECT_EQ(tick->GetStateCount(), 8);
    EXPECT_NE(tick->GetStatePicture(7), nullptr);

    // An "EditBox" row and an "EditText" row both make a gui::EditText, and both are found under
    // that type.
    auto* name = static_cast<gui::EditText*>(root->Find(u"name", gui::EditText::TYPE, false, false));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetParent(), panel);
    EXPECT_EQ(Narrow(name->GetText()), "Pilot");
    EXPECT_EQ(name->GetLineLimit(), -1);
    EXPECT_EQ(Describe(name->GetColor()), "(0 0 0 1)");
    auto* cursor = dynamic_cast<gui::Picture*>(name->GetCursorComponent());
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetTexture(), manager->GetRectangleTexture());
    // The cursor blinks while the entry is active and fades out when it is not.
    EXPECT_EQ(cursor->GetControllers().size(), 2u);
    for (int32 tick = 0; tick < 60; ++tick)
        name->Update();
    // The entry has not been activated yet, so 60 updates are enough to bring the cursor's alpha
    // down to 0.
    EXPECT_FLOAT_EQ(cursor->GetColor().a, 0.0f);
    name->Activate();
    for (int32 tick = 0; tick < 30; ++tick)
        name->Update();
    // The alpha keeps changing while the cursor blinks, so the test asks for a lower bound after
    // 30 updates instead of an exact value.
    EXPECT_GT(cursor->GetColor().a, 0.3f);
    EXPECT_NE(root->Find(u"other", gui::EditText::TYPE, false, false), nullptr);
}

TEST_F(WindowTest, TheFactoryMakesTheStandAloneClasses)
{
    // The last three rows expect null: the factory refuses these types, even though layout rows
    // can make an EditText.
    const struct
    {
        const int32* type;
        bool made;
    } cases[] = {
        {&gui::Box::TYPE, true},          {&gui::Checkbox::TYPE, true},       {&gui::ComboBox::TYPE, true},
        {&gui::MessageBoxW::TYPE, true},  {&gui::TextEditDialog::TYPE, true}, {&gui::Window::TYPE, true},
        {&gui::EditText::TYPE, false},    {&gui::TestContainer::TYPE, false}, {&gui::Container::TYPE, false},
    };
    for (const auto& c : cases)
    {
        // A made component has no parent, so the unique_ptr holds it and deletes it at the end of
        // each pass.
        std::unique_ptr<gui::Component> made(gui::GuiFactory::Create(*c.type));
        EXPECT_EQ(made != nullptr, c.made) << *c.type;
        if (made)
        {
            EXPECT_EQ(made->GetTypeId(), *c.type);
            EXPECT_EQ(made->GetParent(), nullptr);
        }
    }
}

TEST_F(WindowTest, ATestViewShowsNamesAndClosesOnAClick)
{
    application.width = 1024;
    application.height = 768;
    Write("views/1024x768/probe.txt", "");
    WriteUtf16("views/1024x768/probe.txt", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                           "Text||label||0|0|100|20\n"
                                           "Picture||art|art.tga|0|30|10|10\n");
    Language("probe\tlabel\tTranslated\t\t\n");
    manager->ShowTestLayout(Sys(m_folder + "/views/1024x768/probe.txt"), Sys(m_folder + "/views/1024x768"));
    ASSERT_FALSE(manager->GetChildren().empty());
    auto* view = dynamic_cast<gui::TestContainer*>(manager->GetChildren().front());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOpening());
    // The language table offers "Translated" for this label, but a test view leaves the
    // component's name as its text.
    EXPECT_EQ(Narrow(view->Find(u"label", gui::Text::TYPE, false, false)->GetText()), "label");
    // Textures are looked for in the resolution's folder first.
    auto* art = static_cast<gui::Picture*>(view->Find(u"art", gui::Picture::TYPE, false, false));
    // The test writes no art.tga. The picture is still made and can be found by name, only without
    // a texture.
    EXPECT_EQ(art->GetTexture(), nullptr);
    view->Press();
    EXPECT_TRUE(view->IsClosing());
    EXPECT_EQ(gui::GetLayoutTextureFolders(u"1024x768", u"probe").front(),
              application.cast.front() + u"\\menu\\1024x768\\probe");
}

TEST_F(WindowTest, TheTextureViewShowsAttachedTexturesAndReleasesTheLast)
{
    GuiTextureView* view = GUITEXTUREVIEW();
    view->ShowTexture(nullptr); // not built: nothing
    EXPECT_EQ(view->GetShownTexture(), nullptr);
    ASSERT_TRUE(view->Initialize());
    EXPECT_FLOAT_EQ(view->GetPicture()->GetRelX(), 0.7f);
    EXPECT_FLOAT_EQ(view->GetPicture()->GetRelWidth(), 0.29f);
    // The same call that did nothing before Initialize now yields a texture object, even for a
    // null source.
    view->ShowTexture(nullptr);
    gui::IGuiTexture* first = view->GetShownTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->GetPicture()->GetTexture(), first);
    view->ShowTexture(nullptr);
    // Showing another texture releases the previous one exactly once. The one now shown is not in
    // the list, and only the pointers are compared.
    EXPECT_EQ(textures.released, std::vector<gui::IGuiTexture*>{first});
    view->Open();
    view->Press();
    EXPECT_TRUE(view->IsClosing());
    view->Destroy();
}
} // namespace windowtest
