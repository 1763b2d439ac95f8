// The quest commands on the scene: the AI controllers, the airplane copy, the master camera,
// the next state and location with the quest that follows it, and leaving a location.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "QuestCommandTestSupport.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AISystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/QuestsHost.h"
#include "game/quests/SystemActivateController.h"
#include "game/quests/SystemCopyAirplane.h"
#include "game/quests/SystemLeaveLocation.h"
#include "game/quests/SystemSetMasterCamera.h"
#include "game/quests/SystemSetStateAndLocation.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
// Runs the scene commands with the game around them replaced by recording hosts. SceneStateHost
// notes each requested state change, while the avatar's list of quest ids shows how many quests
// have started. TestImpl holds the quest that waits for the next location and finds the exit of a
// location; both fixtures destroy it after each test, so that a pending quest cannot carry over.
// The exit tests work on a map file, which they write before they start the data.
struct SceneStateHost : QuestsHost
{
    std::vector<std::string> switches;
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        switches.push_back(std::string(state) + " " + std::string(ToNarrow(location)));
    }
};

// An empty location stands for having none, and the answer is then false. The output is assigned
// in either case. No test of this fixture sets the location, so the commands are told that there
// is none.
struct SceneLocationHost : UsersHost
{
    WString location;
    bool GetCurrentLocationName(WString& out) override
    {
        out = location;
        return !location.empty();
    }
};

class SceneCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The airplanes copied stand for the data's entries.
        ObjectHostDouble::Shared().dataEntry = [](const WString&, const WString&) { return true; };
        QuestsHost::Install(&m_states);
        UsersHost::Install(&m_users);
        m_avatar = questtest::AddObject(u"anne", u"user");
        m_avatar->AddVariable<bool>("avatar", true);
        // The list has to exist from the start: UserQuests reads it without checking, and started
        // quests are counted by its size.
        m_avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{});
        m_init = testsupport::MakeTempFolder("scene_commands");
        std::filesystem::create_directories(m_init + "/quest");
        // The quest system gets the temporary folder as its root, and its quests lie in the
        // "quest" folder below. That folder is created first; the quest files themselves follow
        // later, in the tests that need them.
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(m_init)));
    }
    void TearDown() override
    {
        QuestsHost::Install(nullptr);
        UsersHost::Install(nullptr);
        // Asked first, because many of these tests never use TestImpl and have nothing to destroy.
        if (TestImpl::Exists())
            TestImpl::Instance()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    // Writes a quest with no objectives. The path is relative to the root and not to the "quest"
    // folder, so a test can also place a file outside that folder.
    void WriteQuest(const std::string& relative) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_init + "/" + relative).parent_path());
        testsupport::WriteFile(m_init + "/" + relative,
                               "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    }
    // The count grows over a whole test and is not reset between the cases of a table.
    std::size_t UserQuests() const { return m_avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).size(); }

    SceneStateHost m_states;
    SceneLocationHost m_users;
    ObjectHostScope m_objectModel;
    GameObjectPtr m_avatar;
    std::string m_init;
};

TEST_F(SceneCommandsTest, AControllerIsSwitchedByItsNameAndAnUnknownNameDoesNothing)
{
    AISYSTEM()->MarkStarted(false);
    // Handed over to the AI system, so the test does not delete it. The pointer is used only until
    // Release at the end.
    auto* controller = new AIController();
    AISYSTEM()->AddController("airplane", controller);
    auto off = questtest::LoadCommand<SystemActivateController>("<value.b>0</value.b><name.st>airplane</name.st>");
    auto on = questtest::LoadCommand<SystemActivateController>("<value.b>1</value.b><name.st>airplane</name.st>");
    auto unknown = questtest::LoadCommand<SystemActivateController>("<value.b>0</value.b><name.st>nobody</name.st>");
    ASSERT_TRUE(off && on && unknown);
    // The result is false even when the switch works, so the controller's own state is what has to
    // be checked.
    EXPECT_FALSE(off->Execute());
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_FALSE(unknown->Execute());
    EXPECT_FALSE(on->Execute());
    EXPECT_TRUE(controller->IsEnabled());
    AISYSTEM()->Release();
}

// The list without its layout is closed and has no rows here: the dialog's object is the
// one a copy can be made of (the airplane windows' tests show the list's own choice).
TEST_F(SceneCommandsTest, ACopyNeedsTheDialogsObjectOrTheListsSelectedAirplane)
{
    GameObjectPtr shown = questtest::AddObject(u"shown", u"airplane");
    GameObjectPtr listed = questtest::AddObject(u"listed", u"airplane");
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    auto command =
        questtest::LoadCommand<SystemCopyAirplane>("<playernumber.l>0</playernumber.l><addtonewplanes.b>1</addtonewplanes.b>");
    ASSERT_NE(command, nullptr);
    // Counts the airplanes of that name, the original included, since a copy keeps the name. So 1
    // means no copy was made and 2 means one was.
    auto copiesOf = [](const WString& name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"airplane", name);
        return ids.size();
    };

    // Nothing shown and a closed list, then a shown id of no object.
    objectwindowstest::RecordingObjectWindowsHost selecting;
    // Selects the other airplane, so that the focus id shows later whether the command dropped the
    // selection.
    ObjectAction::SelectObject(listed->GetId(), true);
    EXPECT_FALSE(command->Execute());
    // The qualified call runs the base container's Open directly and passes over any override, so
    // the dialog counts as open without the rest of its own opening.
    dialog->gui::Container::Open();
    // An id that no object has. The command must then give up before it touches the selection.
    dialog->m_uShownObjectId = 999999;
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, listed->GetId()) << "nothing copied keeps the selection";
    EXPECT_EQ(copiesOf(u"listed"), 1u);

    // The dialog's object is copied; the scene's selection is dropped first.
    dialog->m_uShownObjectId = shown->GetId();
    // False again, although this time a copy is made. The cleared focus and the count of 2 tell
    // the two outcomes apart.
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);
    EXPECT_EQ(copiesOf(u"shown"), 2u);
    // The dialog is global, so it is closed and its shown id cleared for the tests that follow.
    dialog->gui::Container::Close();
    dialog->m_uShownObjectId = 0;
}

TEST_F(SceneCommandsTest, TheMarkedCameraBecomesMasterAndStartsItsCameraQuest)
{
    // The camera's quest is found by its marker: the marker "tower" leads to
    // quest/camera/tower.qst.
    WriteQuest("quest/camera/tower.qst");
    // Registered before the camera, with the same marker but with its camera flag false. A search
    // through all folders ends at this object and does not go on to the real camera.
    GameObjectPtr decoy = questtest::AddObject(u"decoy", u"props");
    decoy->AddVariable<WString>("objectmarker", u"tower");
    decoy->AddVariable<bool>("camera", false);
    GameObjectPtr camera = questtest::AddObject(u"cam", u"cameras");
    camera->AddVariable<WString>("objectmarker", u"tower");
    camera->AddVariable<bool>("camera", true);
    // Starts from no master, so a 0 after the two failed commands shows that they set none.
    CAMERASYSTEM()->SetMaster(0);

    // The first marked object of the folder decides; the decoy comes first among all objects.
    auto everywhere = questtest::LoadCommand<SystemSetMasterCamera>(
        "<objectmarker.st>tower</objectmarker.st><objectfolder.st></objectfolder.st>");
    auto unknown = questtest::LoadCommand<SystemSetMasterCamera>(
        "<objectmarker.st>nothing</objectmarker.st><objectfolder.st></objectfolder.st>");
    auto inFolder = questtest::LoadCommand<SystemSetMasterCamera>(
        "<objectmarker.st>tower</objectmarker.st><objectfolder.st>cameras</objectfolder.st>");
    ASSERT_TRUE(everywhere && unknown && inFolder);
    EXPECT_FALSE(everywhere->Execute()) << "its CAMERA is false";
    EXPECT_FALSE(unknown->Execute());
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 0u);
    EXPECT_EQ(UserQuests(), 0u);
    // Limiting the search to the folder passes over the decoy. For this command true does mean
    // success, unlike for the controller and the airplane copy.
    EXPECT_TRUE(inFolder->Execute());
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, camera->GetId());
    EXPECT_EQ(UserQuests(), 1u);
    // The camera is about to be removed with the other objects, so the camera system must not keep
    // its id as the master.
    CAMERASYSTEM()->SetMaster(0);
}

TEST_F(SceneCommandsTest, TheStateChangesWithItsQuestPendingAndAnEmptyStateChangesNothing)
{
    auto command = questtest::LoadCommand<SystemSetStateAndLocation>(
        "<location.st>worldmap</location.st><state.st>worldmap</state.st><quest.st>tour</quest.st>");
    auto empty = questtest::LoadCommand<SystemSetStateAndLocation>(
        "<location.st>worldmap</location.st><state.st></state.st><quest.st>other</quest.st>");
    ASSERT_TRUE(command && empty);
    // Runs before the valid command, while nothing is pending, so a quest left behind by the
    // refused command would show as "other" below.
    EXPECT_FALSE(empty->Execute());
    EXPECT_TRUE(m_states.switches.empty());
    EXPECT_TRUE(TestImpl::Instance()->m_sEntryQuest.empty());
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(m_states.switches, (std::vector<std::string>{"worldmap worldmap"}));
    // The quest is only noted here under the name given; StartEntryQuest is what starts it later.
    EXPECT_EQ(TestImpl::Instance()->m_sEntryQuest, u"tour");
    EXPECT_EQ(questtest::SaveCommand(*command).find("location"), std::string::npos) << "only onload is saved";
}

TEST_F(SceneCommandsTest, APendingQuestIsSplitIntoItsFolderAndName)
{
    const struct
    {
        const char16_t* pending;
        const char16_t* folder;
        const char16_t* name;
    } cases[] = {
        {u"Tour", u"location", u"Tour"},
        {u"Sub\\Dir\\Tour.QST", u"sub\\dir", u"tour"},
        {u"sub/tour.qst", u"sub", u"tour"},
        {u"sub\\\\tour", u"sub", u"tour"},
        {u"..\\..\\x.qst", u"..\\..", u"x"},
        {u"C:\\quests\\x.qst", u"c:\\quests", u"x"},
        {u"c:x", u"c:", u"x"},
    };
    for (const auto& c : cases)
    {
        WString folder;
        WString name;
        // Paths that climb upwards or name a drive are split like any other. Refusing them is left
        // to the start of the quest, which the next test covers.
        TestImpl::SplitPendingQuest(c.pending, folder, name);
        EXPECT_EQ(folder, c.folder) << ToNarrow(c.pending);
        EXPECT_EQ(name, c.name) << ToNarrow(c.pending);
    }
}

TEST_F(SceneCommandsTest, APendingQuestStartsFromBelowTheQuestFolderOnly)
{
    WriteQuest("quest/sub/tour.qst");
    WriteQuest("quest/location/visit.qst");
    // Lies beside the "quest" folder, exactly where ..\outside.qst would lead. A count of 0
    // therefore means that the path was refused and not that the file was absent.
    WriteQuest("outside.qst");
    const struct
    {
        const char16_t* pending;
        std::size_t quests;
    } cases[] = {{u"..\\outside.qst", 0}, {u"C:\\outside.qst", 0}, {u"Sub\\Tour.qst", 1}, {u"visit", 2}};
    // The expected numbers add up over the rows: two refusals leave 0, Sub\Tour.qst makes 1
    // through its lower-case form sub/tour.qst, and visit makes 2 from the "location" folder.
    for (const auto& c : cases)
    {
        TestImpl::Instance()->m_sEntryQuest = c.pending;
        TestImpl::Instance()->StartEntryQuest();
        // The pending quest is used up even when it was refused, so it is not tried again on a
        // later start.
        EXPECT_TRUE(TestImpl::Instance()->m_sEntryQuest.empty());
        EXPECT_EQ(UserQuests(), c.quests) << ToNarrow(c.pending);
    }
}

class LocationExitTest : public objecttest::DataTreeTest
{
protected:
    void TearDown() override
    {
        // TestImpl goes first, while the data tree it worked with still exists; the base class
        // takes that down afterwards.
        if (TestImpl::Exists())
            TestImpl::Instance()->Destroy();
        DataTreeTest::TearDown();
    }
};

TEST_F(LocationExitTest, TheMapLeadsOnlyToAnExitWhoseLevelFileExists)
{
    // One line for each kind of entry: office is complete and its level file exists, lounge names
    // things that have no level file here, broken has one value where two are needed, and hall has
    // none. The cases below also ask for "Office", which must match without regard to case, and
    // for a name that is not in the map.
    WriteData("locationmap.ini", "office = worldmap, worldmap\nlounge = gone, airport\nbroken = worldmap\n"
                                 "hall = \n");
    StartData();
    const std::string levels = testsupport::MakeTempFolder("exit_levels");
    // The file is empty, because its presence alone is what counts.
    testsupport::WriteFile(levels + "/worldmap.loc", "");
    // The first folder does not exist. The search has to go on to the second one and not fail
    // there.
    const WStringList folders = {Sys(levels + "/none"), Sys(levels)};
    const struct
    {
        const char16_t* location;
        bool found;
    } cases[] = {{u"office", true}, {u"Office", true}, {u"lounge", false}, {u"broken", false},
                 {u"hall", false},  {u"nowhere", false}};
    for (const auto& c : cases)
    {
        // Both outputs start with a marker text, so the checks can tell that a failed lookup
        // leaves them untouched.
        String state = "kept";
        WString exit = u"kept";
        EXPECT_EQ(TestImpl::Instance()->FindLocationExit(c.location, folders, state, exit), c.found)
            << ToNarrow(c.location);
        EXPECT_EQ(state, c.found ? "worldmap" : "kept");
        EXPECT_EQ(exit, c.found ? u"worldmap" : u"kept");
    }
}

TEST_F(LocationExitTest, LeavingEntersTheExitOfTheCurrentLocation)
{
    WriteData("locationmap.ini", "office = worldmap, worldmap\nlounge = gone, airport\n");
    StartData();
    const std::string levels = testsupport::MakeTempFolder("leave_levels");
    testsupport::WriteFile(levels + "/worldmap.loc", "");
    // Stands in for the game on both sides: it reports the location the test sets, false when that
    // is empty, and records each jump as the state, a space and the location.
    struct Jumps : DevToolsHost
    {
        bool GetLocationName(WString& name) override
        {
            name = location;
            return !location.empty();
        }
        void SetStateAndLocation(const String& state, const WString& to) override
        {
            jumps.push_back(std::string(state + " " + ToNarrow(to)));
        }
        WString location;
        std::vector<std::string> jumps;
    } host;
    DevToolsHost::Install(&host);
    const struct
    {
        const char16_t* location; // empty: no location state
        const char* jump;         // empty: none
    } cases[] = {{u"office", "worldmap worldmap"}, {u"lounge", ""}, {u"nowhere", ""}, {u"", ""}};
    // Same lookup as in the test before, but the location now comes from the host. Only office
    // leads to a jump; an exit without a level file, an unmapped location and no location at all
    // must each leave the list empty.
    for (const auto& c : cases)
    {
        host.location = c.location;
        host.jumps.clear();
        TestImpl::Instance()->LeaveLocation({Sys(levels)});
        EXPECT_EQ(host.jumps.empty() ? std::string() : host.jumps.front(), c.jump) << ToNarrow(c.location);
        EXPECT_LE(host.jumps.size(), 1u);
    }
    // The quest command without an application has no level folders to look in.
    host.location = u"office";
    // Office did jump above when a level folder was given, so the empty list here comes from the
    // lack of folders. The command still reports true.
    host.jumps.clear();
    EXPECT_TRUE(SystemLeaveLocation().Execute());
    EXPECT_TRUE(host.jumps.empty());
    // The host is a local variable, so the global pointer to it must not remain after this test.
    DevToolsHost::Install(nullptr);
}

TEST_F(LocationExitTest, TheSampleMapLeadsFromThePublicAirportToTheWorldMap)
{
    StartSampleData();
    // Uses the levels in the source tree, so this test fails when the sample map and the level
    // files no longer agree.
    const WStringList folders = {Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data/levels")};
    String state;
    WString exit;
    ASSERT_TRUE(TestImpl::Instance()->FindLocationExit(u"airport_public", folders, state, exit));
    EXPECT_EQ(state, "worldmap");
    EXPECT_EQ(exit, u"worldmap");
    // The way back. Both outputs still hold the values of the first lookup, so this one has to
    // replace them both.
    ASSERT_TRUE(TestImpl::Instance()->FindLocationExit(u"worldmap", folders, state, exit));
    EXPECT_EQ(state, "airport");
    EXPECT_EQ(exit, u"airport_public");
}
} // namespace
