// The quest commands on the player's windows: blinking and enabling registered buttons, the
// instruction panel, opening and closing game windows by layout name, the rented-route list,
// the lists opened for the dialog's chosen airline and the texture and cabin part lists.
#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "../../base/gui/GuiTestSupport.h"

#include <memory>
#include <string>

#include "QuestCommandTestSupport.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/frontend/GuiAppContainer.h"
#include "base/utils/LanguageImpl.h"
#include "game/hud/GuiInstructionPanel.h"
#include "../hud/HudWindowsForTests.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/GuiHighlightButton.h"
#include "game/quests/GuiOpenInstructionPanel.h"
#include "game/quests/GuiOpenListForDialog.h"
#include "game/quests/GuiOpenMenu.h"
#include "game/quests/GuiRentedRouteListSwitchType.h"
#include "game/quests/GuiSetButtonState.h"
#include "game/quests/GuiSetContainerPos.h"
#include "game/quests/GuiUndoChangesForList.h"

namespace
{
using questtest::HasRecord;
using questtest::LoadCommand;

// A stand-alone window with no real controls. BuildControls reports success without making
// anything, so loading can run to its end, and SetState merely keeps the number it was given for
// the test to read.
class GameWindow : public GuiAppContainer
{
public:
    explicit GameWindow(const WString& layout) : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layout) {}
    bool BuildControls() override { return true; }
    void CreateMoveControllers() override {}
    void SetState(uint32 state) override { m_uState = state; }
    // The 99 is a value no test passes in, so finding 2 here later proves that SetState was
    // called.
    uint32 m_uState = 99;
};

// Gives each test a window owned by "settings". AddButton puts buttons on it under the same owner
// name, and Run feeds a command's tags through load and execution.
class GuiCommandsTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because Window and the manager used below are
        // inherited from it.
        GuiFixture::SetUp();
        m_window = Window(0, 0, 800, 600);
        m_window->SetOwnerName(u"settings");
    }
    void TearDown() override
    {
        // The standard values are destroyed before the base tears down, in the reverse order of
        // the set-up, so that no values carry over into the next test.
        gui::StdValues::Instance()->Destroy();
        GuiFixture::TearDown();
    }
    // Makes a button that the commands can address. They look for the pair of owner name and
    // button name, so the owner set here must equal the buttonfolder tag the tests write.
    gui::Button* AddButton(const char16_t* name)
    {
        auto* button = new gui::Button(m_window, gui::Button::TYPE);
        button->SetName(name);
        button->SetOwnerName(u"settings");
        button->SetPixelRect(100, 100, 100, 40, true);
        button->SetStatePictures(new gui::Picture());
        // Without this registration the button would exist on the window but the manager, which
        // the commands go through, would not know it.
        manager->RegisterButton(button);
        return button;
    }
    // Loads a command from its tags, executes it once and hands it back for further checks. It
    // expects both steps to succeed, so a test that wants a refusal calls LoadCommand itself. The
    // result is null when the load fails. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    template <class T> std::unique_ptr<T> Run(const std::string& tags)
    {
        auto command = LoadCommand<T>(tags);
        EXPECT_NE(command, nullptr) << tags;
        if (command)
        {
            EXPECT_TRUE(command->Execute()) << tags;
        }
        return command;
    }

    gui::Container* m_window = nullptr;
};

// The steps share one manager, and each one starts from the highlight the step before left behind,
// so their order matters.
TEST_F(GuiCommandsTest, OneButtonBlinksAtATimeAndAnUnknownOneOnlyStopsIt)
{
    gui::Button* ok = AddButton(u"ok");
    gui::Button* cancel = AddButton(u"cancel");
    // The prefix ends inside an open buttonname tag. Each use adds the name and the closing tag,
    // as in names + "ok</buttonname.st>".
    const std::string names = "<buttonfolder.st>settings</buttonfolder.st><buttonname.st>";
    Run<GuiHighlightButton>(names + "ok</buttonname.st>");
    EXPECT_EQ(manager->GetHighlighted(), ok);
    // Without the colour flag the blinking is done by a size controller; the coloured form further
    // down is checked through the colour controller instead.
    EXPECT_NE(manager->GetHighlightSizeController(), nullptr);
    Run<GuiHighlightButton>(names + "cancel</buttonname.st>");
    EXPECT_EQ(manager->GetHighlighted(), cancel);

    // The coloured form swings to its window's blink colour.
    m_window->m_kBlinkColor = gui::GuiColor{1.0f, 0.0f, 0.0f, 1.0f};
    // An interval of 7 is easy to recognise: it must come back as the duration of the colour
    // controller below.
    m_window->m_iBlinkInterval = 7;
    Run<GuiHighlightButton>(names + "ok</buttonname.st><color.b>1</color.b>");
    EXPECT_EQ(manager->GetHighlighted(), ok);
    // The cast of a null pointer is still null, so the assertion after it does catch a missing
    // controller before its fields are read.
    const auto* tint = static_cast<gui::ControllerSirenColor*>(manager->GetHighlightColorController());
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->m_iDuration, 7);
    // The blink colour is pure red, {1, 0, 0, 1}, so its green part has to arrive as 0.
    EXPECT_FLOAT_EQ(tint->m_kB[0].g, 0.0f);

    // No button is called "none". The command still succeeds, since Run expects that, but the
    // highlight on "ok" and its colour controller must both be gone afterwards.
    Run<GuiHighlightButton>(names + "none</buttonname.st>");
    EXPECT_EQ(manager->GetHighlighted(), nullptr);
    EXPECT_EQ(manager->GetHighlightColorController(), nullptr);

    // The names are saved, the colour flag is not.
    auto coloured = LoadCommand<GuiHighlightButton>(names + "ok</buttonname.st><color.b>1</color.b>");
    ASSERT_NE(coloured, nullptr);
    // Saving is checked on a freshly loaded command that was never executed, so what is written
    // comes from the load alone.
    const std::string saved = questtest::SaveCommand(*coloured);
    EXPECT_NE(saved.find("<buttonname.st>ok</buttonname.st>"), std::string::npos);
    EXPECT_NE(saved.find("<buttonfolder.st>settings</buttonfolder.st>"), std::string::npos);
    EXPECT_EQ(saved.find("color"), std::string::npos);
}

// Folder and button name must both match before the state changes.
TEST_F(GuiCommandsTest, AButtonIsEnabledOrDisabledByItsTwoNames)
{
    gui::Button* ok = AddButton(u"ok");
    const std::string names = "<buttonfolder.st>settings</buttonfolder.st><buttonname.st>ok</buttonname.st>";
    Run<GuiSetButtonState>(names + "<buttonenabled.b>0</buttonenabled.b>");
    EXPECT_FALSE(ok->IsEnabled());
    // This runs while the button is disabled on purpose: had it been enabled already, a wrong
    // match on the button name alone would go unnoticed. A button that is not found does not make
    // the command fail.
    Run<GuiSetButtonState>("<buttonfolder.st>other</buttonfolder.st><buttonname.st>ok</buttonname.st>"
                           "<buttonenabled.b>1</buttonenabled.b>");
    EXPECT_FALSE(ok->IsEnabled()) << "another window's button of that name is none";
    Run<GuiSetButtonState>(names + "<buttonenabled.b>1</buttonenabled.b>");
    EXPECT_TRUE(ok->IsEnabled());
}

// Every row gives a command all but one of its required keys, and expects a null command together
// with the record that names the missing key.
TEST_F(GuiCommandsTest, MissingKeysAreRecordedAndRefuseTheCommand)
{
    struct Case
    {
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // turns its own command type into the common Command pointer, which is why they spell out
        // their return type.
        std::unique_ptr<Command> (*load)(const std::string&);
        std::string tags;
        const char* record;
    };
    const auto highlight = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiHighlightButton>(t); };
    const auto state = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiSetButtonState>(t); };
    const auto position = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiSetContainerPos>(t); };
    const auto panel = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiOpenInstructionPanel>(t); };
    const auto menu = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiOpenMenu>(t); };
    const auto list = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiOpenListForDialog>(t); };
    const auto undo = [](const std::string& t) -> std::unique_ptr<Command> { return LoadCommand<GuiUndoChangesForList>(t); };
    // A missing buttonfolder is recorded as the button "layer". The rows holding just an onload
    // tag supply a key that is not the required one, so the load has some content and still fails.
    const Case cases[] = {
        {highlight, "<buttonfolder.st>f</buttonfolder.st>", "Could not load button name"},
        {highlight, "<buttonname.st>b</buttonname.st>", "Could not load button layer"},
        {state, "<buttonfolder.st>f</buttonfolder.st><buttonenabled.b>1</buttonenabled.b>", "Could not load button name"},
        {state, "<buttonname.st>b</buttonname.st><buttonenabled.b>1</buttonenabled.b>", "Could not load button layer"},
        {state, "<buttonname.st>b</buttonname.st><buttonfolder.st>f</buttonfolder.st>", "Could not load button state"},
        {position, "<relposx.f>0</relposx.f><relposy.f>0</relposy.f>", "Could not load name"},
        {position, "<containername.st>c</containername.st><relposy.f>0</relposy.f>", "Could not load relposx"},
        {position, "<containername.st>c</containername.st><relposx.f>0</relposx.f>", "Could not load relposy"},
        {panel, "<onload.b>0</onload.b>", "xml-tag text not found"},
        {menu, "<open.b>1</open.b>", "xml-tag name not found"},
        {menu, "<name.st>settings</name.st>", "xml-tag open not found"},
        {list, "<onload.b>0</onload.b>", "xml-tag name not found"},
        {undo, "<undo.b>1</undo.b>", "xml-tag name not found"},
        {undo, "<name.st>texturelist</name.st>", "xml-tag undo not found"},
    };
    for (const Case& c : cases)
    {
        // The capture must exist before the load, since it is the load that writes the record.
        objecttest::LogCapture log;
        EXPECT_EQ(c.load(c.tags), nullptr) << c.tags;
        EXPECT_TRUE(HasRecord(objecttest::LogCapture::Console(), c.record)) << c.tags;
    }
}

TEST_F(GuiCommandsTest, TheInstructionPanelMovesOnlyByItsNameAndOpensWithAKey)
{
    // The panel begins at a relative x of 0, which is what the first check below relies on.
    GuiInstructionPanel* panel = hudtest::UsableInstructionPanel();
    Run<GuiSetContainerPos>("<containername.st>questinfo</containername.st><relposx.f>0.5</relposx.f>"
                            "<relposy.f>0.25</relposy.f>");
    EXPECT_FLOAT_EQ(panel->GetRelX(), 0.0f) << "only the panel's own name moves it";
    // The command is kept after it has run, so that its saved form can be checked too.
    auto moved = Run<GuiSetContainerPos>("<containername.st>instructionpanel</containername.st>"
                                         "<relposx.f>0.5</relposx.f><relposy.f>0.25</relposy.f>");
    EXPECT_FLOAT_EQ(panel->GetRelX(), 0.5f);
    EXPECT_FLOAT_EQ(panel->GetRelY(), 0.25f);
    const std::string saved = questtest::SaveCommand(*moved);
    // The closing tag is left out of the search, so 0.5 may be written with further digits, such
    // as 0.500000.
    EXPECT_NE(saved.find("<relposx.f>0.5"), std::string::npos) << saved;

    // The text tag holds a key, not the text to show: the panel reports that same key as its
    // current one.
    Run<GuiOpenInstructionPanel>("<text.st>tut_welcome</text.st>");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->GetCurrentKey(), u"tut_welcome");
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"instructionpanel") << "the text of the panel's own folder";
}

TEST_F(GuiCommandsTest, AGameWindowOpensByItsLayoutNameLoadedAndInItsStateOrCloses)
{
    // The command finds the window by the layout name given here, which must equal the name tag.
    GameWindow settings(u"settings");
    // This leaves the window not yet initialised, as the assertion confirms. That it is
    // initialised after the command shows that GuiOpenMenu finishes the loading itself.
    settings.LoadGuiLayer(true);
    ASSERT_FALSE(settings.m_bInitialised);
    Run<GuiOpenMenu>("<name.st>settings</name.st><open.b>1</open.b><state.ul>2</state.ul>");
    EXPECT_TRUE(settings.m_bInitialised);
    EXPECT_EQ(settings.m_uState, 2u);
    // A window may still be on its way to open right after the command, so either condition counts
    // as opened.
    EXPECT_TRUE(settings.IsOpen() || settings.IsOpening());

    // Closing closes it whatever its state; an unknown name changes nothing.
    Run<GuiOpenMenu>("<name.st>nowhere</name.st><open.b>0</open.b>");
    EXPECT_TRUE(settings.IsOpen() || settings.IsOpening());
    Run<GuiOpenMenu>("<name.st>settings</name.st><open.b>0</open.b>");
    EXPECT_FALSE(settings.IsOpen() || settings.IsOpening());
    // Closing a window that is already closed succeeds and changes nothing.
    Run<GuiOpenMenu>("<name.st>settings</name.st><open.b>0</open.b>");
    EXPECT_FALSE(settings.IsOpen() || settings.IsOpening());
}

TEST_F(GuiCommandsTest, TheRouteListSwitchesBetweenItsTwoTypes)
{
    GuiRentedRouteList* list = GUIRENTEDROUTELIST();
    // The type in force is read instead of assumed, because the list comes from a global accessor.
    // With a first type of 0 the switch must give 1 - 0 = 1, and with 1 it must give 0.
    const int32 first = list->GetSwitchType();
    auto command = Run<GuiRentedRouteListSwitchType>("<onload.b>0</onload.b>");
    EXPECT_EQ(list->GetSwitchType(), 1 - first);
    command->Execute();
    EXPECT_EQ(list->GetSwitchType(), first);
    // Plain subtraction would turn 5 into 1 - 5 = -4. The type has to stay 5, which shows that the
    // command tests the value before it switches.
    list->SetSwitchType(5);
    command->Execute();
    EXPECT_EQ(list->GetSwitchType(), 5) << "only 0 and 1 switch";
}

TEST_F(GuiCommandsTest, TheListsOpenForTheDialogsAirline)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The index key is added before the airplane is, so the object can be entered under it when it
    // is registered.
    objects->AddIndexKey(AIRPLANE);
    GameObjectPtr plane(GameObject::New(u"jet", u"airplane", false));
    plane->AddVariable<bool>("airplane", true);
    plane->AddVariable<int32>("playernumber", 1);
    // The id has to be set before the object is added, and it is also the one selected and
    // compared with the focus below.
    plane->SetId(objects->NextId());
    objects->AddObject(plane);
    GuiAirplaneList* airplanes = GUIAIRPLANELIST();
    objectwindowstest::RecordingObjectWindowsHost selecting;
    // The airplane is selected first to give the focus a known value; a list that fails to open
    // must leave it there.
    ObjectAction::SelectObject(plane->GetId(), true);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();

    // A list without its layout cannot open: nothing changes (the airplane windows' tests
    // show the built list taking the airline).
    dialog->m_iPlayerNumber = 1;
    auto airplane = Run<GuiOpenListForDialog>("<name.st>airplane</name.st>");
    ASSERT_NE(airplane, nullptr);
    // Run has executed the command once already. This second execution shows that repeating it is
    // accepted and still changes nothing.
    EXPECT_TRUE(airplane->Execute());
    EXPECT_FALSE(airplanes->IsOpen());
    // The dialog's player is 1, so -1 here means the airline was not handed to the list.
    EXPECT_EQ(airplanes->m_iPlayerOverride, -1);
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, plane->GetId());

    // The route list opens as the rented routes of that airline, once its layout is loaded.
    GuiRentedRouteList* routes = GUIRENTEDROUTELIST();
    // The list is put on type 0 first, so that a type of 1 afterwards can have come from the
    // command alone.
    routes->SetSwitchType(0);
    Run<GuiOpenListForDialog>("<name.st>route</name.st>");
    EXPECT_EQ(routes->GetSwitchType(), 1);
    EXPECT_EQ(routes->GetShownPlayer(), -1) << "a list not built shows no other airline";

    // An unknown list name passes the load, which asks just for the key to be present, and is
    // refused on execution. Run would report that refusal as a failure, so the command is loaded
    // directly.
    auto unknown = LoadCommand<GuiOpenListForDialog>("<name.st>staff</name.st>");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->Execute());
}

TEST_F(GuiCommandsTest, TheTextureAndCabinPartListsKeepOrUndoTheirChanges)
{
    // The texture list without a look shown has nothing to keep or put back.
    Run<GuiUndoChangesForList>("<name.st>texturelist</name.st><undo.b>0</undo.b>");
    EXPECT_FALSE(GUITEXTURELIST()->IsChanged());
    Run<GuiUndoChangesForList>("<name.st>texturelist</name.st><undo.b>1</undo.b>");
    EXPECT_FALSE(GUITEXTURELIST()->IsChanged());
    // Without an edited cabin an undo has nothing to put back and the changes stay pending; a
    // keep stores the cabin as it is, with nothing pending. A misspelt name does neither.
    GuiCabinPartList* parts = GUICABINPARTLIST();
    // The flag is set by hand, as no cabin is being edited here.
    parts->m_bPendingChanges = true;
    // The name the command answers to is "cabinepartlist", with an e in the middle. The spelling
    // used by the class, "cabinpartlist", is the one it ignores.
    Run<GuiUndoChangesForList>("<name.st>cabinepartlist</name.st><undo.b>1</undo.b>");
    EXPECT_TRUE(parts->m_bPendingChanges);
    // This has to be a keep: an undo leaves the flag set under the right name as well, so it could
    // not show that the wrong name was ignored.
    Run<GuiUndoChangesForList>("<name.st>cabinpartlist</name.st><undo.b>0</undo.b>");
    EXPECT_TRUE(parts->m_bPendingChanges);
    Run<GuiUndoChangesForList>("<name.st>cabinepartlist</name.st><undo.b>0</undo.b>");
    EXPECT_FALSE(parts->m_bPendingChanges);
}
} // namespace
