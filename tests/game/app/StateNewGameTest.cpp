// The front-end and development states (new game, debug, handheld editor, performance
// test) and the screenshot handler, on objects made from a table of kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "game/app/Game.h"
#include "game/app/GameQuestsHost.h"
#include "game/app/GameUsersHost.h"
#include "game/app/GameStates.h"
#include "game/app/ScreenshotHandler.h"
#include "game/app/StateDSEditor.h"
#include "game/editor/DSManager.h"
#include "game/app/StateDebug.h"
#include "game/app/StateNewGame.h"
#include "game/app/StatePerfTest.h"
#include "game/editor/DialogSystem.h"
#include "game/economy/EcoSimImpl.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "base/gui/Text.h"
#include "base/gui/Picture.h"
#include "base/gui/Button.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/frontend/MissionAccess.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "game/quests/QuestsHost.h"
#include "game/online/ClientConnectionManager.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "../../base/application/TestApplication.h"
#include "base/utils/SingletonRegistry.h"

namespace
{
using objecttest::LogCapture;
using Kind = std::function<void(GameObject&)>;

// Maps an object's name to the function that adds that kind's variables. The static inside the
// function is one table for the whole process, so the fixture clears it both before and after each
// test; a kind left behind would give a later test an avatar it did not ask for.
std::map<WString, Kind>& Kinds()
{
    static std::map<WString, Kind> kinds;
    return kinds;
}

// Stands in for the parameter files as the host double's data fill. The common variables come
// first, then those of the kind found under the object's name. The answer is true for a name
// without a kind as well: such an object gets the common variables and no avatar flag, so
// Avatars() does not list it.
bool FillFromKinds(GameObject* object)
{
    object->AddVariable<bool>("active", false);
    for (const char* list : {"childidlist", "limbidlist", "layeridlist"})
        object->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
    // The lookup uses the name alone, not the folder, so two objects of the same name in different
    // folders would share a kind.
    const auto found = Kinds().find(object->GetName());
    if (found != Kinds().end())
        found->second(*object);
    return true;
}

// The values differ on purpose from what a new game writes: player number 3 lets a test see that
// the state set it to 0, and the object name "preset" shows whether leaving the state cleared it.
void Avatar(GameObject& object)
{
    object.AddVariable<bool>("avatar", true);
    object.AddVariable<int32>("playernumber", 3);
    object.AddVariable<WString>("objectname", WString(u"preset"));
}

// Looks for a part of a record, so text around the message does not matter; Logged() below wants
// the whole text instead.
bool AnyRecord(const std::vector<WString>& records, const std::string& part)
{
    for (const WString& record : records)
        if (LogCapture::Narrow(record).find(part) != std::string::npos)
            return true;
    return false;
}

// Runs the states without data files: objects are filled from Kinds() while their removal goes
// through the application's own handler. A test registers its kinds first, then enters a state and
// looks at the manager's objects, the log or the singletons.
class StatesTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        Kinds().clear();
        ObjectHostDouble::Shared().dataFill = &FillFromKinds;
        ObjectHostDouble::Shared().newObject = nullptr;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // Objects left by an earlier test go while the previous removal handler is still in place;
        // the application's handler is installed after that and so meets only objects of this
        // test.
        manager->RemoveAllObjects(false);
        m_previousRemoval = ObjectHostDouble::Shared().removal;
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
        ObjectsHost::Install(nullptr);
        // The tests stop the clock or change its speed, so each one begins with it running at 1.
        AITIME()->SetTimeSpeed(1);
    }
    void TearDown() override
    {
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // The objects must go before the previous removal handler is put back, as they were made
        // under the application's handler and are to be removed through it.
        manager->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = m_previousRemoval;
        Kinds().clear();
        ObjectTest::TearDown();
        testsupport::TearDownSingletons();
    }

    // Collects the objects whose avatar flag is true, whoever owns them, so a second avatar left
    // over by mistake shows in the size of the list.
    static std::vector<GameObjectPtr> Avatars()
    {
        std::vector<GameObjectPtr> out;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object->GetBoolVariable(AVATAR))
                out.push_back(object);
        return out;
    }

private:
    // Takes its type from the double's field, so it follows a change of the handler's signature.
    // It is valid between SetUp and TearDown.
    decltype(ObjectHostDouble::removal) m_previousRemoval = nullptr;
};

// --- new game ---------------------------------------------------------------------------

TEST_F(StatesTest, NewGameWithTheAvatarChoiceCreatesNothingAndLeavesTheMissionsAlone)
{
    // The default avatar's kind is registered although none is expected: without it the check for
    // no avatars would also pass if the state tried to make one.
    Kinds()[u"morostin"] = &Avatar;
    GUIAVATARCREATE()->SelectPreset(3);
    GUIMISSIONSELECTION()->SetPreselectedMission(u"earlier");
    StateNewGame* state = STATENEWGAME();
    EXPECT_EQ(state->GetLocationFilePath(), WString(u"avatar.loc"));
    // SetAvatar() has not been called on this state, so the player is still to choose; a call
    // would turn the flag off, as the next test shows.
    ASSERT_TRUE(state->m_bAvatarChoice);
    ECOSIM()->SetDeposit(5000);
    GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
    // The layer has to be loaded first, because the deposit text exists only from then on. The
    // text is set by hand to 5000 so that its disappearance proves a refresh on entering.
    bar->LoadGuiLayer(false);
    ASSERT_NE(bar->m_pDepositText, nullptr);
    bar->m_pDepositText->SetText(u"5000", true);
    TerrainImpl* terrain = TERRAINIMPL();
    state->OnStateEnter("mainmenu");
    EXPECT_TRUE(terrain->m_bHidden) << "the studio's floor covers the ground";
    terrain->m_bHidden = false;
    EXPECT_EQ(ECOSIM()->GetDeposit(), 0) << "a new game starts without money";
    // The bar's money display is refreshed, without an avatar for player 0.
    EXPECT_EQ(bar->m_pDepositText->GetText().find(u"5000"), WString::npos) << "the money lives on the avatars";
    EXPECT_TRUE(GameObjectManager::GetInstance()->m_Objects.empty());
    EXPECT_EQ(GUIAVATARCREATE()->m_uSelected, 0u);
    EXPECT_FALSE((GUIMISSIONSELECTION()->IsOpening() || GUIMISSIONSELECTION()->IsOpen()));
    // With the avatar still to be chosen the state must not touch the mission window: the name set
    // before entering is still there, and the window has not begun to open.
    EXPECT_EQ(GUIMISSIONSELECTION()->m_sPreselectedMission, WString(u"earlier"));
}

TEST_F(StatesTest, NewGameMakesTheKnownAvatarAgainOrTheDefaultOne)
{
    // The default stands in when the folder or the name is empty, and then replaces both: an empty
    // folder with "brenwick" gives "morostin" in "user". A full pair whose name has no data,
    // "nobody", is not replaced, and no avatar comes.
    const struct
    {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* made; // name of the avatar made, empty for none
        const char16_t* keptFolder;
    } cases[] = {
        {u"user", u"brenwick", u"brenwick", u"user"},
        {u"", u"brenwick", u"morostin", u"user"},
        {u"user", u"", u"morostin", u"user"},
        {u"user", u"nobody", u"", u"user"},
    };
    for (const auto& c : cases)
    {
        Kinds().clear();
        Kinds()[u"morostin"] = &Avatar;
        Kinds()[u"brenwick"] = &Avatar;
        LogCapture log;
        // The state is fetched anew on each pass, since the singletons are torn down at the end of
        // the pass before; a pointer kept outside the loop would not be valid.
        StateNewGame* state = STATENEWGAME();
        state->SetAvatar(c.folder, c.name, u"mission02");
        EXPECT_FALSE(state->m_bAvatarChoice);
        // A stopped clock and a debt are set up so that the values expected after entering, speed
        // 1 and deposit 0, can only come from the state. The deposit is set to zero, not merely
        // limited from above: -70 becomes 0 too.
        AITIME()->SetTimeSpeed(0);
        ECOSIM()->SetDeposit(-70);
        state->OnStateEnter("worldmap");
        EXPECT_EQ(ECOSIM()->GetDeposit(), 0);
        const std::vector<GameObjectPtr> avatars = Avatars();
        if (*c.made)
        {
            ASSERT_EQ(avatars.size(), 1u) << LogCapture::Narrow(c.name);
            EXPECT_EQ(avatars[0]->GetName(), WString(c.made));
            // The kind gave the avatar player number 3, so 0 shows that the state took it over as
            // the local player's.
            EXPECT_EQ(avatars[0]->GetVariable<int32>(PLAYERNUMBER), 0);
            EXPECT_EQ(state->m_sAvatarName, WString(c.made));
        }
        else
            EXPECT_TRUE(avatars.empty()) << "a name without data makes nothing";
        EXPECT_EQ(state->m_sAvatarFolder, WString(c.keptFolder));
        // The mission window is given the mission to offer even when no avatar came (without
        // its layout here it stays closed); the clock runs again.
        EXPECT_EQ(GUIMISSIONSELECTION()->m_sPreselectedMission, WString(u"mission02"));
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
        // No avatar.loc can be loaded in this test. The failure is logged and the avatar is made
        // all the same, so the two steps do not depend on each other.
        EXPECT_TRUE(AnyRecord(LogCapture::Debug(), "Could not load location avatar.loc"));
        // The next case counts avatars from none, so this one's must be gone before its singletons
        // are.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
    }
}

TEST_F(StatesTest, NewGameMakesOnlyTheNewAvatarCurrent)
{
    Kinds()[u"morostin"] = &Avatar;
    StateNewGame* state = STATENEWGAME();
    state->SetAvatar(u"user", u"morostin", u"m");
    // The state is entered twice with no leaving in between, the case in which a second avatar
    // could pile up beside the first.
    state->OnStateEnter("worldmap");
    state->OnStateEnter("worldmap");
    // Entering again releases the user first: one avatar, the current user's.
    ASSERT_EQ(Avatars().size(), 1u);
    EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), Avatars()[0]->GetId());
}

TEST_F(StatesTest, LeavingNewGameForAGameKeepsTheWornPartsAsDefaults)
{
    // The avatar wears hair, shirt and shoes (in that order of its children); no pants.
    const char* worn[] = {"hair", "shirt", "shoes"};
    // Each part is named after the one slot it fills, which makes the expected list readable:
    // "wear\hair" is what fills the slot "hair". The lambda keeps only the pointer, which is fine
    // for a string literal.
    for (const char* slot : worn)
        Kinds()[ToWide(String(slot))] = [slot](GameObject& object)
        { object.AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{slot}); };
    // Extends the plain avatar with one default attachment that is there from the start, to show
    // that the worn parts are added behind it and that it survives where nothing is kept.
    Kinds()[u"morostin"] = [](GameObject& object)
    {
        Avatar(object);
        object.AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"body\\skin"});
    };
    // Pairs the state entered next with whether the worn parts are to be kept. Of the three only
    // "loadgame" keeps them; the main menu and the performance test leave the avatar's list as it
    // was.
    struct Case
    {
        const char* next;
        bool kept;
    };
    for (const Case c : {Case{"mainmenu", false}, Case{"loadgame", true}, Case{"perftest", false}})
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        StateNewGame* state = STATENEWGAME();
        state->SetAvatar(u"user", u"morostin", u"");
        state->OnStateEnter("mainmenu");
        ASSERT_EQ(Avatars().size(), 1u);
        GameObjectPtr avatar = Avatars()[0];
        for (const char* slot : worn)
        {
            GameObjectPtr part;
            // Creating a part does not put it on the avatar here; its id is added to the child
            // list by hand, and the state finds the worn parts through that list.
            AppGameObject::CreateObject(part, ToWide(String(slot)), u"wear", NiPoint3(), 0.0f, false, 0, 0, 0);
            ASSERT_TRUE(part);
            avatar->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(part->GetId());
        }
        // The decision rests on the name of the next state alone, as the avatar is dressed the
        // same way on each pass.
        state->OnStateLeave(c.next);
        // The children are hair, shirt, shoes, but the kept list reads hair, shoes, shirt after
        // the skin: its order is the state's own order of slots, not that of the children. The
        // slot without a part, the pants, leaves no empty entry.
        const WStringList expected =
            c.kept ? WStringList{u"body\\skin", u"wear\\hair", u"wear\\shoes", u"wear\\shirt"} : WStringList{u"body\\skin"};
        EXPECT_EQ(avatar->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST), expected) << c.next;
        // The avatar window names no avatar: a game takes that name, other states leave it.
        EXPECT_EQ(avatar->GetVariable<WString>(OBJECTNAME), WString(c.kept ? u"" : u"preset")) << c.next;
    }
}

// --- avatar creation ----------------------------------------------------------------------

TEST_F(StatesTest, AvatarCreationWithoutPresetsMakesNoAvatar)
{
    LogCapture log;
    GuiAvatarCreate* window = GUIAVATARCREATE();
    // There is no preset list in this test, so the window's list is empty; the calls below must
    // cope with having no entry at index 0.
    EXPECT_TRUE(window->GetPresets().empty());
    // Built without its layout: the stand-in controls still let it act.
    ASSERT_TRUE(window->LoadGuiLayer(false));
    window->CreateAvatar();
    EXPECT_TRUE(Avatars().empty());
    EXPECT_TRUE(AnyRecord(LogCapture::Debug(), "Avatar could not be created!"));
    // With no presets there is nothing to wrap around to: one step in each direction has to leave
    // the index at 0 and read no entry.
    window->OnNext();
    window->OnPrevious();
    EXPECT_EQ(window->m_uSelected, 0u);
}

// A free game is the one the start command marks in the mission parameters: the users'
// host answers it and takes the selection's deposit; an ended mission hands the new-game
// state the avatar to make again.
TEST_F(StatesTest, TheGamesHostsFollowTheMissionParameters)
{
    // The host answers from the mission parameters at the time of each call, so changing the flag
    // is enough to change the answer and the host need not be fetched again.
    UsersHost* users = GetGameUsersHost();
    MissionAccess::s_bIsFreePlay = false;
    EXPECT_FALSE(users->IsFreePlay());
    EXPECT_FALSE(users->GetNewGameChoice().freePlay);
    MissionAccess::s_bIsFreePlay = true;
    EXPECT_TRUE(users->IsFreePlay());
    const NewGameChoice choice = users->GetNewGameChoice();
    EXPECT_TRUE(choice.freePlay);
    // The amount is compared with the selection window's own answer rather than a number, so a
    // change of the window's default deposit does not break the test.
    EXPECT_EQ(choice.freePlayMoney, GUIFREEPLAYSELECTION()->GetDeposit());
    // The flag is a static member and not part of a singleton, so tearing down the singletons
    // would not reset it; a later test would otherwise run as a free game.
    MissionAccess::s_bIsFreePlay = false;

    // Goes through the quests' host and must arrive in the new-game state as a direct SetAvatar()
    // would: folder, name and mission stored, and the choice of an avatar turned off.
    GetGameQuestsHost()->SetNewGameAvatar(u"user", u"boss", u"mission2");
    StateNewGame* state = STATENEWGAME();
    EXPECT_FALSE(state->m_bAvatarChoice);
    EXPECT_EQ(state->m_sAvatarFolder, u"user");
    EXPECT_EQ(state->m_sAvatarName, u"boss");
    EXPECT_EQ(state->m_sMission, u"mission2");
    state->m_bAvatarChoice = true;
}

// --- debug and handheld editor ------------------------------------------------------------

TEST_F(StatesTest, DebugKeepsItsCampLocationAndTheClockStopped)
{
    LogCapture log;
    StateDebug state;
    // The second pass shows that entering and leaving do not alter the location, for example by
    // adding the extension twice. The clock is started before each pass, so the 0 after entering
    // is the state's doing.
    for (int pass = 0; pass < 2; ++pass)
    {
        AITIME()->SetTimeSpeed(1);
        state.OnStateEnter("mainmenu");
        EXPECT_EQ(state.GetLocation(), WString(u"camp.loc"));
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 0);
        state.OnStateLeave("mainmenu");
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 0) << "leaving leaves the clock stopped";
    }
    // Storing the user's objects fails in this bare set-up; the state logs it and carries on
    // through both passes.
    EXPECT_TRUE(AnyRecord(LogCapture::Debug(), "Could not store user objects"));
}

TEST_F(StatesTest, HandheldEditorOpensOnlyTheDialogsNotOpenYet)
{
    // One dialog is open beforehand. If the state toggled it along with its own, it would close,
    // so the state has to look at what is open first.
    DIALOGSYSTEM()->ToggleDialog(1);
    STATEDSEDITOR()->OnStateEnter("debug");
    // Goes through all dialogs, so one opened too many fails as well as one missing; the index is
    // printed to tell which.
    for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
        EXPECT_EQ(DIALOGSYSTEM()->IsDialogOpen(index), index == 1 || index == DialogSystem::kDS) << index;
    EXPECT_TRUE(DSManager::IsDSMode());
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(1));
    STATEDSEDITOR()->OnStateLeave("debug");
    EXPECT_FALSE(DSManager::IsDSMode());
}

// --- performance test ---------------------------------------------------------------------

std::time_t ReferenceTime()
{
    // The fixed time for the report names. tm counts years from 1900 and months from 0, so month 2
    // is March and the name carries 2009_03_05_142501.
    std::tm local{};
    local.tm_year = 2009 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 25;
    local.tm_sec = 1;
    // A negative value lets mktime find out whether summer time applies, so the result read back
    // as local time is 14:25:01 whatever the machine's time zone.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST_F(StatesTest, PerfTestRunNamesCarryLocationModeAndPaddedTime)
{
    // Each field below the year has one digit, so a missing zero would show: 9 January, 9:05:07
    // must become 2010_01_09_090507.
    std::tm early{};
    early.tm_year = 2010 - 1900;
    early.tm_mon = 0;
    early.tm_mday = 9;
    early.tm_hour = 9;
    early.tm_min = 5;
    early.tm_sec = 7;
    // The folder and the extension are dropped and the name is put in small letters:
    // "levels\Reference.loc" becomes "reference". The false argument gives "wiAI"; the schedule
    // test below meets the "noAI" form.
    EXPECT_EQ(StatePerfTest::BuildRunName(u"levels\\Reference.loc", false, early),
              WString(u"reference_wiAI_2010_01_09_090507.log"));
    StatePerfTest state;
    state.SetLocation(u"hangar");
    EXPECT_EQ(state.GetLocation(), WString(u"hangar.loc"));
}

TEST_F(StatesTest, PerfTestScheduleRunsItsStepsAtTheirCounts)
{
    Game game;
    // With the clock fixed, the report's name is known before the tick that writes it, and each
    // pass can look for the same file.
    StatePerfTest::SetClock(&ReferenceTime);
    StatePerfTest state;
    state.SetLocation(u"reference.loc");
    const std::filesystem::path logs = win32::ToFileSystemPath(GetUserFolder(kUserFolderLog, true));
    const std::string reportName = "MemTestRun_reference_noAI_2009_03_05_142501.log";
    // The rows sit on the steps of the schedule and right beside them, so a step that comes one
    // count early or late fails. In the rows above 1010 the clock ends stopped; from 1010 down a
    // stopped clock is started and a running one keeps its speed: 0 becomes 1, while 3 stays 3.
    // The quit comes at 10 and not at 11 or 9.
    const struct
    {
        int32 counter;
        int32 speedBefore;
        int32 speedAfter;
        bool quits;
    } cases[] = {
        {3010, 1, 0, false}, {2511, 0, 0, false}, {2510, 0, 0, false}, {1511, 0, 0, false}, {1510, 1, 0, false},
        {1011, 0, 0, false}, {1010, 0, 1, false}, {1010, 3, 3, false}, {11, 1, 1, false},
        {10, 0, 1, true},    {9, 0, 1, false},
    };
    for (const auto& c : cases)
    {
        // A value that no reset gives, so that 5.0 after the tick means the statistics were left
        // alone and 1000000.0 that they were reset.
        CLIENTCONNECTIONMANAGER()->m_dRoundTripMin = 5.0;
        game.m_bRunning = true;
        // The counter is set straight to the row's count, which reaches each step with one tick
        // instead of thousands.
        StatePerfTest::s_iCounter = c.counter;
        AITIME()->SetTimeSpeed(c.speedBefore);
        // The name is the same on each pass, so a file from an earlier row or run must go first;
        // its presence afterwards then belongs to this tick.
        std::filesystem::remove(logs / reportName);
        state.Tick();
        EXPECT_EQ(StatePerfTest::s_iCounter, c.counter - 1);
        EXPECT_EQ(AITIME()->GetTimeSpeed(), c.speedAfter) << c.counter;
        EXPECT_EQ(game.m_bRunning, !c.quits) << c.counter;
        // The statistics start afresh at 2510 and 1010, the round trips' minimum high again.
        const bool reset = c.counter == 2510 || c.counter == 1010;
        EXPECT_EQ(CLIENTCONNECTIONMANAGER()->m_dRoundTripMin, reset ? 1000000.0 : 5.0) << c.counter;
        // The reports of 1510 are written after the AI rule paused the clock: "noAI_".
        EXPECT_EQ(std::filesystem::exists(logs / reportName), c.counter == 1510) << c.counter;
    }
    // The loop does not remove this report, so the check holds whichever row wrote it.
    EXPECT_TRUE(std::filesystem::exists(logs / "MemTestRun_reference_wiAI_2009_03_05_142501.log"));
    // The clock hook and the counter belong to the class and outlive this state object; left as
    // they are, they would give a later test the fixed time and a schedule near its end.
    StatePerfTest::SetClock(nullptr);
    StatePerfTest::s_iCounter = StatePerfTest::kScheduleStart;
}

// --- screenshots --------------------------------------------------------------------------

int g_resumed = 0;
bool g_writerIdle = true;

class ScreenshotTest : public StatesTest
{
protected:
    void SetUp() override
    {
        StatesTest::SetUp();
        g_resumed = 0;
        g_writerIdle = true;
        ScreenshotHandler::SetWriterHooks([] { return g_writerIdle; }, [] { ++g_resumed; });
    }
    void TearDown() override
    {
        ScreenshotHandler::SetWriterHooks(nullptr, nullptr);
        StatesTest::TearDown();
    }
    // Flattens the quad's four corners to eight numbers, x and y in turn, for one comparison. The
    // quad exists only after the handler's Initialize(), which a test has to call first.
    static std::vector<float> Corners(ScreenshotHandler* handler)
    {
        const NiPoint3* corners = handler->GetQuad()->GetModelData()->GetVertices();
        std::vector<float> out;
        for (int i = 0; i < 4; ++i)
            out.insert(out.end(), {corners[i].x, corners[i].y});
        return out;
    }
};

// A slow frame brings many timer ticks: until the frame after the request is drawn they
// leave the request waiting for its capture.
TEST_F(ScreenshotTest, TimerTicksBeforeTheNextFrameLeaveTheRequestWaiting)
{
    Game game;
    ScreenshotHandler* handler = SCREENSHOTHANDLER();
    ASSERT_TRUE(handler->Initialize(nullptr));
    handler->TakeScreenshot();
    // Three times the length of a whole flash: if ticks counted while the request is pending, the
    // flash would be long over before its picture was taken.
    for (int tick = 0; tick < 3 * handler->m_iTotal; ++tick)
        handler->Tick();
    EXPECT_TRUE(handler->m_bPending);
    EXPECT_EQ(handler->m_iCountdown, handler->m_iTotal);
    // The capture is what ends the waiting: the next tick is the first that counts, and takes the
    // countdown from its full length to one less.
    EXPECT_FALSE(handler->CapturePending(false));
    handler->Tick();
    EXPECT_EQ(handler->m_iCountdown, handler->m_iTotal - 1);
}

// Without the thumbnail's quad no flash plays: the queued write is let through at the next
// tick, once, rather than waiting at its gate for good.
TEST_F(ScreenshotTest, WithoutAFlashTheWriterRunsAtTheNextTick)
{
    Game game;
    ScreenshotHandler* handler = SCREENSHOTHANDLER();
    // Initialize() is left out here on purpose, so the handler has no quad to show.
    handler->TakeScreenshot();
    EXPECT_FALSE(handler->CapturePending(true));
    // One tick would be enough to release the writer; the other two show that it is not released
    // again.
    for (int tick = 0; tick < 3; ++tick)
        handler->Tick();
    EXPECT_EQ(g_resumed, 1);
    EXPECT_EQ(handler->m_iCountdown, 0);
}

TEST_F(ScreenshotTest, TheThumbnailShowsSixTicksAndLetsTheWriterRunAtItsEnd)
{
    Game game;
    game.m_sName = u"Skyroute";
    ScreenshotHandler* handler = SCREENSHOTHANDLER();
    ASSERT_TRUE(handler->Initialize(nullptr));
    handler->TakeScreenshot();
    EXPECT_TRUE(handler->m_bPending);
    // An ordinary screenshot is named after the game and has no second name; a level shot fills
    // both, as the last test here shows.
    EXPECT_EQ(handler->m_sFirstName, WString(u"Skyroute"));
    EXPECT_TRUE(handler->m_sSecondName.empty());
    EXPECT_FALSE(handler->CapturePending(false)) << "a screenshot's frame goes on";
    EXPECT_FALSE(handler->m_bPending);

    std::vector<bool> shown;
    for (int tick = 0; tick < 9; ++tick)
    {
        // The first tick still shows nothing, ticks 1 to 6 show the thumbnail, and tick 7 hides it
        // and releases the writer, which tick 8 must not do again.
        handler->Tick();
        shown.push_back(handler->IsThumbnailShown());
        // A second request while the thumbnail runs changes nothing.
        if (tick < 7)
        {
            // Asked for only up to tick 6: from tick 7 the handler is idle and a request would be
            // accepted, which would disturb the rest of the count.
            handler->TakeScreenshot();
            EXPECT_FALSE(handler->m_bPending) << tick;
        }
        EXPECT_EQ(g_resumed, tick >= 7 ? 1 : 0) << tick;
        if (tick == 6)
        {
            // The four corners meet in the one point (0.5, 0): the picture has shrunk to nothing
            // while it still counts as shown, so hiding it at the next tick makes no jump.
            EXPECT_EQ(Corners(handler), (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f}))
                << "the last visible frame has no size";
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, true, true, false, false}));
    EXPECT_TRUE(handler->m_sFirstName.empty());
    // Idle again: the next request goes through.
    handler->TakeScreenshot();
    EXPECT_TRUE(handler->m_bPending);
}

TEST_F(ScreenshotTest, ARequestWaitsForTheWriterOfThePreviousPicture)
{
    ScreenshotHandler* handler = SCREENSHOTHANDLER();
    handler->Initialize(nullptr);
    // With the writer busy the request is not stored for later: it is neither pending nor counting
    // down, and the player has to ask again.
    g_writerIdle = false;
    handler->TakeScreenshot();
    EXPECT_FALSE(handler->m_bPending);
    EXPECT_EQ(handler->m_iCountdown, 0);
}

TEST_F(ScreenshotTest, ALevelShotIsNamedUnknownWithoutATestLocationAndShowsNoThumbnail)
{
    ScreenshotHandler* handler = SCREENSHOTHANDLER();
    handler->Initialize(nullptr);
    // No Game object exists yet; the handler has to refuse rather than reach for one.
    EXPECT_FALSE(handler->TakeLevelShot()) << "no application";

    Game game;
    game.m_bGameInitialized = true;
    const std::string saves = testsupport::MakeTempFolder("levelshot_saves");
    // A user file found by the scan makes "tester" a known user; the level shot's second name is
    // later built from this folder and that name.
    testsupport::WriteFile(saves + "/tester-4.usr", "");
    game.m_saveFolders = {Sys(saves)};
    USERMANAGER()->ScanUsers();
    {
        LogCapture log;
        // The object can be made but its camera flag is false, so the handler has to look at the
        // flag and not only at whether an object came.
        Kinds()[u"levelshot"] = [](GameObject& object) { object.AddVariable<bool>("camera", false); };
        EXPECT_FALSE(handler->TakeLevelShot());
        EXPECT_TRUE(AnyRecord(LogCapture::Console(), "is no valid camera object"));
        EXPECT_FALSE(handler->m_bPending);
    }
    // From here the camera is valid, so the refusal that follows can only come from the game's
    // start not being finished.
    Kinds()[u"levelshot"] = [](GameObject& object) { object.AddVariable<bool>("camera", true); };
    game.m_bGameInitialized = false;
    EXPECT_FALSE(handler->TakeLevelShot()) << "the game's start has not ended";
    game.m_bGameInitialized = true;
    // Any number will do as the master's id: the test only checks that the same one comes back
    // after the shot has put its own camera in place.
    CAMERASYSTEM()->SetMaster(77);
    ASSERT_TRUE(handler->TakeLevelShot());
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 77u) << "the previous master camera is master again";
    // The frame has not run here (no graphics): the shot is still pending.
    ASSERT_TRUE(handler->m_bPending);
    EXPECT_TRUE(handler->m_bLevelShot);
    EXPECT_EQ(handler->m_sFirstName, WString(u"unknown"));
    EXPECT_EQ(handler->m_sSecondName, Sys(saves) + u"\\tester");
    // A tick while a screenshot waits changes nothing either, so the capture below is still to
    // come; the countdown of 0 shows that no flash was prepared for a level shot.
    handler->Tick();
    EXPECT_FALSE(handler->IsThumbnailShown());
    EXPECT_EQ(handler->m_iCountdown, 0);
    // The answer tells the caller whether to stop the frame here: true for a level shot, where the
    // ordinary screenshot above gave false.
    EXPECT_TRUE(handler->CapturePending(false)) << "a level shot ends its frame";
    EXPECT_EQ(g_resumed, 0);
    EXPECT_TRUE(GameObjectManager::GetInstance()->m_Objects.empty()) << "the camera is gone again";
}
} // namespace

namespace
{
namespace fs = std::filesystem;

// Wants a record equal to the text, unlike AnyRecord(), which is content with a part of one.
bool Logged(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Gives up after 400 passes without reporting it, so that a state never reached does not hang the
// run; callers check the state afterwards. The game ticks only on a pass with no message waiting.
void RunUntilState(Game& game, const char* state)
{
    for (int pass = 0; pass < 400 && game.GetCurrentState() != state; ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
}

// The sample data's avatar scene: the four presets, the first one made over avatar.loc,
// and back in the main menu without it.
TEST(NewGameOnTheSampleData, FreePlayShowsThePresetAvatarAndBackDropsIt)
{
    // Declared outside the block below, so the data folder stays the working folder until the game
    // and, after it, the singletons are gone.
    const apptest::SampleDataFolder data("newgame_data", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
    {
        // Must exist before the game starts, as it can only hold what is logged during its
        // lifetime.
        apptest::RecordCapture records;
        Game game;
        ASSERT_TRUE(game.Initialize());
        game.m_bRunning = true;
        RunUntilState(game, "mainmenu");
        ASSERT_EQ(game.GetCurrentState(), "mainmenu");
        const STDvector<AvatarPreset>& presets = GUIAVATARCREATE()->GetPresets();
        ASSERT_EQ(presets.size(), 4u);
        EXPECT_EQ(presets[0].name, WString(u"morostin"));
        EXPECT_EQ(presets[3].folder, WString(u"user"));

        // Only asks for the change; the state becomes current during the passes that follow.
        game.SetNextState("newgame", true);
        RunUntilState(game, "newgame");
        ASSERT_EQ(game.GetCurrentState(), "newgame");
        EXPECT_TRUE(Logged(records.Texts(), "Load location avatar.loc succeed"));
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->GetName(), WString(u"morostin"));
        // The template's wide variables come with the avatar's standard variables, as the
        // parameter files have no wide type: the name the game gives it, the location it is in.
        EXPECT_TRUE(avatar->HasVariable<WString>(OBJECTNAME));
        EXPECT_TRUE(avatar->HasVariable<WString>(APPLOCATION));
        EXPECT_TRUE((GUIAVATARCREATE()->IsOpening() || GUIAVATARCREATE()->IsOpen()));

        GUIAVATARCREATE()->OnNext();
        // The avatar is fetched again because a step makes a new object; the pointer from before
        // would still name the first preset's.
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->GetName(), WString(u"brenwick")) << "the next preset replaces the first";

        GUIAVATARCREATE()->OnBack();
        RunUntilState(game, "mainmenu");
        EXPECT_EQ(game.GetCurrentState(), "mainmenu");
        // An id of 0 means that the user has no avatar.
        EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 0u);
        // The order matters at the end: shut down, then destroy the game by leaving the block,
        // then destroy the singletons.
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// A campaign goes from the avatar creation through the introduction, in its mission mode, to
// the mission selection: at once for a preset without pages, after the last page for one with.
TEST(NewGameOnTheSampleData, ACampaignGoesThroughTheIntroductionToTheMissions)
{
    const apptest::SampleDataFolder data("campaign_intro", std::string(), apptest::SampleDataFolder::Home::kOwn,
                                         apptest::SampleDataFolder::Windows::kGame);
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        game.m_bRunning = true;
        RunUntilState(game, "mainmenu");
        ASSERT_EQ(game.GetCurrentState(), "mainmenu");
        // A window that has only begun to open counts as open, as the checks come right after the
        // call, before a frame could finish the opening.
        const auto open = [](auto* window) { return window->IsOpening() || window->IsOpen(); };
        // One preset without introduction pages and one with two; the second pass also shows that
        // the way can be gone again after going back.
        for (const char16_t* preset : {u"morostin", u"tarrabo"})
        {
            SCOPED_TRACE(ToNarrow(WString(preset)));
            GUIMAINMENU()->OnCampaign();
            EXPECT_TRUE(GUIAVATARINTRO()->m_bMissionMode);
            RunUntilState(game, "newgame");
            ASSERT_EQ(game.GetCurrentState(), "newgame");
            GameObjectPtr avatar;
            // Steps through the presets until the current avatar is the wanted one. Four steps go
            // once through the list; the name is checked after the loop because it can also end
            // without a match.
            for (int next = 0; next < 4; ++next)
            {
                USERMANAGER()->GetCurrentUserAvatar(avatar);
                if (avatar && avatar->GetName() == preset)
                    break;
                GUIAVATARCREATE()->OnNext();
            }
            ASSERT_TRUE(avatar && avatar->GetName() == preset);
            GUIAVATARCREATE()->OnContinue();
            int pages = 0;
            // The limit of 20 stops the test from hanging if the introduction never closes. The
            // number of calls needed is the number of pages: none for "morostin", two for
            // "tarrabo".
            for (; pages < 20 && GUIAVATARINTRO()->IsShown(); ++pages)
                GUIAVATARINTRO()->ShowNextPage();
            EXPECT_EQ(pages, WString(preset) == u"tarrabo" ? 2 : 0);
            EXPECT_TRUE(open(GUIMISSIONSELECTION()));
            EXPECT_FALSE(open(GUIFREEPLAYSELECTION()));
            GUIMISSIONSELECTION()->OnBack();
            RunUntilState(game, "mainmenu");
            ASSERT_EQ(game.GetCurrentState(), "mainmenu");
        }
        // The campaigns left the mission mode on, so this shows that a free game turns it off
        // again and does not inherit it.
        GUIMAINMENU()->OnFreeplay();
        EXPECT_FALSE(GUIAVATARINTRO()->m_bMissionMode);
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// A list of one preset leaves both arrows off and steps nowhere; a preset whose name is no
// portrait's is made and shown without any portrait. One game a process: its singletons go once.
void PlayOnePresetList(const char* list, const char16_t* name, const char16_t* portrait)
{
    const apptest::SampleDataFolder data("avatar_one", std::string(), apptest::SampleDataFolder::Home::kOwn,
                                         apptest::SampleDataFolder::Windows::kGame);
    // The path is relative to the data folder, which the line above made the working folder. The
    // list has to be replaced before the game starts, so that it reads this one entry.
    testsupport::WriteFile("init/avatar.ini", std::string("avatarlist = ") + list + "\n");
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        game.m_bRunning = true;
        RunUntilState(game, "mainmenu");
        GuiAvatarCreate* window = GUIAVATARCREATE();
        ASSERT_EQ(window->GetPresets().size(), 1u);
        GUIMAINMENU()->OnFreeplay();
        RunUntilState(game, "newgame");
        ASSERT_EQ(game.GetCurrentState(), "newgame");
        // An avatar made again would be a new object with another id, so comparing ids after both
        // steps shows that the first was kept, which its name alone could not.
        const uint32 made = USERMANAGER()->GetCurrentUserAvatarId();
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->GetName(), WString(name));
        for (const char16_t* arrow : {u"previous", u"next"})
            EXPECT_FALSE(window->Find(arrow, gui::Button::TYPE, false, false)->IsEnabled()) << ToNarrow(WString(arrow));
        window->OnNext();
        window->OnPrevious();
        EXPECT_EQ(window->m_uSelected, 0u);
        EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), made) << "no avatar is made again";
        for (const char16_t* picture : GuiAvatarCreate::kPortraitNames)
        {
            // A picture the layout does not have counts as not shown. Without an expected portrait
            // the right side is false for each name, so any visible portrait fails.
            const gui::Component* shown = window->Find(picture, gui::Picture::TYPE, false, false);
            EXPECT_EQ(shown && shown->IsVisible(), portrait && WString(picture) == portrait) << ToNarrow(WString(picture));
        }
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

TEST(NewGameOnTheSampleData, TheAvatarCreationOfOnePresetStepsNowhere)
{
    // The entry is folder and name; here the name is also a portrait's, and only that portrait may
    // be visible.
    PlayOnePresetList("user\\morostin", u"morostin", u"morostin");
}

TEST(NewGameOnTheSampleData, APresetNamedLikeNoPortraitShowsNone)
{
    // The avatar "default" can be made from the data but none of the portraits bears its name, so
    // they all have to stay hidden.
    PlayOnePresetList("user\\default", u"default", nullptr);
}

// The files below root but the logs, each with its size and time.
std::vector<std::string> FilesBelow(const fs::path& root)
{
    // Each file becomes one string of path, size and time, so a file added, removed, resized or
    // written again makes the lists differ. They are sorted because the directory iterator
    // promises no order. Logs are left out, as they may grow while the game runs.
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() != ".log")
            files.push_back(entry.path().string() + " " + std::to_string(entry.file_size()) + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count()));
    std::sort(files.begin(), files.end());
    return files;
}

// A data copy without the free game's quest: continue finds nothing to start the game with,
// so the new avatar goes and the player is back in the main menu, with nothing saved.
TEST(NewGameOnTheSampleData, FreePlayWithoutItsQuestReturnsToTheMainMenu)
{
    const apptest::SampleDataFolder data("freeplay_noquest", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
    // The removal is asserted: if the data no longer had this file, the test would go on to start
    // a real free game.
    ASSERT_TRUE(fs::remove("init/quest/freeplay/freeplay.qst"));
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        game.m_bRunning = true;
        RunUntilState(game, "mainmenu");
        ASSERT_EQ(game.GetCurrentState(), "mainmenu");
        GUIMAINMENU()->OnFreeplay();
        RunUntilState(game, "newgame");
        ASSERT_EQ(game.GetCurrentState(), "newgame");
        GUIAVATARCREATE()->OnContinue();
        for (int page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
            GUIAVATARINTRO()->ShowNextPage();
        ASSERT_TRUE((GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()));
        // The id is kept rather than a pointer, so the test holds nothing that could keep the
        // avatar alive and can ask for it after its end.
        const uint32 avatar = USERMANAGER()->GetCurrentUserAvatarId();
        ASSERT_NE(avatar, 0u);
        // Taken as late as possible, right before the start, so that files written by the menus on
        // the way here do not count as a save.
        const std::vector<std::string> before = FilesBelow(std::getenv("HOME"));

        // The window closes and the avatar goes within this call: both are checked before another
        // pass runs. Only the change to the main menu needs further passes.
        GUIFREEPLAYSELECTION()->StartFreePlay();
        EXPECT_FALSE((GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()));
        EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(avatar), nullptr) << "the avatar is destroyed";
        RunUntilState(game, "mainmenu");
        EXPECT_EQ(game.GetCurrentState(), "mainmenu");
        EXPECT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 0u);
        // Further passes in the main menu give a save put off to a later tick the time to happen
        // before the files are compared.
        for (int frame = 0; frame < 50; ++frame)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_EQ(FilesBelow(std::getenv("HOME")), before) << "nothing saved";
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}
} // namespace
