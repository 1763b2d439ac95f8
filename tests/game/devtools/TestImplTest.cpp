#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../base/application/TestApplication.h"
#include "base/ai/AITime.h"
#include "base/application/input/EventSystem.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/Dialogs.h"
#include "tests/support/TestSupport.h"
#include "game/users/UserManager.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
using IdList = STDvector<uint32>;

class AttachmentCheck : public objecttest::ObjectTest
{
protected:
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    // An object of the table; a node attachment when it names the node it hangs at.
    static GameObject& Add(uint32 id, bool nodeAttachment, uint32 parent)
    {
        GameObject* object = GameObject::New(u"part", u"plane", false);
        object->SetId(id);
        object->AddVariable<uint32>("parentid", parent);
        if (nodeAttachment)
            object->AddVariable<String>("parentnodename", String("wing"));
        GameObjectManager::GetInstance()->AddObject(GameObjectPtr(object));
        return *object;
    }
    static std::vector<std::string> Records()
    {
        std::vector<std::string> out;
        for (const WString& record : objecttest::LogCapture::Console())
        {
            const std::string text = objecttest::LogCapture::Narrow(record);
            // The record quotes its message: "...".
            if (text.find("CheckForInvalidAttachments") != std::string::npos)
                out.push_back(text.substr(text.find("TestImpl::"), text.rfind('"') - text.find("TestImpl::")));
        }
        return out;
    }
};

// Only a node attachment without parent that no object lists counts; a layer, a linked
// attachment and one held in an inventory do not.
TEST_F(AttachmentCheck, ReportsNodeAttachmentsNobodyHolds)
{
    Add(2, true, 0);                                            // orphan
    Add(3, true, 1);                                            // has its parent
    Add(4, false, 0);                                           // no node attachment
    Add(5, true, 0);                                            // a limb of 6
    Add(6, false, 0).AddVariable<IdList>("limbidlist", IdList{5});
    Add(7, true, 0);                                            // in 8's inventory
    Add(8, false, 0).AddVariable<IdList>("inventorylist", IdList{7});
    Add(9, true, 0);                                            // orphan
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    objecttest::LogCapture log;
    EXPECT_TRUE(TestImpl::CheckForInvalidAttachments());
    const std::vector<std::string> expected = {
        "TestImpl::CheckForInvalidAttachments - Name: part Folder: plane",
        "TestImpl::CheckForInvalidAttachments - InstanceId: 2",
        "TestImpl::CheckForInvalidAttachments - ParentId: 0 ",
        "TestImpl::CheckForInvalidAttachments - Name: part Folder: plane",
        "TestImpl::CheckForInvalidAttachments - InstanceId: 9",
        "TestImpl::CheckForInvalidAttachments - ParentId: 0 ",
        "TestImpl::CheckForInvalidAttachments - number of AttachmentWOParent: 2",
    };
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << "the check changes nothing";
}
} // namespace

namespace
{
// The key commands of the test environment in a running application.
class KeyCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* state : {"mainmenu", "newgame", "airport"})
        {
            m_states.push_back(std::make_unique<apptest::RecordingState>(state, m_log));
            m_app.AddState(state, m_states.back().get());
        }
        DevToolsHost::Install(&m_host);
    }
    void TearDown() override
    {
        DevToolsHost::Install(nullptr);
        TestImpl::Instance()->Shutdown();
        TestImpl::Instance()->Destroy();
        if (AITime::Exists())
            AITIME()->Destroy();
        if (UserManager::Exists())
            USERMANAGER()->Destroy();
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
    void Enter(const char* state)
    {
        m_app.SetNextState(state, false);
        m_app.StringStateMachine::Update();
    }
    // Presses and releases key and lets the event system hand both on.
    static void Press(int32 key)
    {
        for (const int32 type : {evtKeyPress, evtKeyRelease})
        {
            EventData event;
            event.type = type;
            event.key = key;
            EVENTSYSTEM()->PostEvent(event);
        }
        EVENTSYSTEM()->Update(0.0f);
    }

    // Every state but the main menu is a game state.
    struct GameStates : DevToolsHost
    {
        bool IsGameState(const String& state) override { return state != "mainmenu"; }
        bool IsGameReady() override { return ready; }
        bool ready = true;
    } m_host;
    std::vector<std::string> m_log;
    // They outlive the application, which shuts them down.
    std::vector<std::unique_ptr<apptest::RecordingState>> m_states;
    apptest::TestApplication m_app;
};

TEST_F(KeyCommands, SaveIsRefusedOutsideTheGameStates)
{
    struct Case
    {
        const char* state;
        bool hook;
        bool saved;
    };
    const Case cases[] = {
        {"mainmenu", true, false},
        {"newgame", true, false},
        {"airport", true, true},
        {"airport", false, false},
    };
    for (const Case& c : cases)
    {
        Enter(c.state);
        DevToolsHost::Install(c.hook ? &m_host : nullptr);
        // Without a user the save dialog opens on nothing; the answer tells that it was asked.
        EXPECT_EQ(TestImpl::Instance()->SaveUser(), c.saved) << c.state << c.hook;
        DevToolsHost::Install(&m_host);
    }

    // Offered before another level starts, the save is refused too while the day is closed.
    Enter("airport");
    AppAI::SetNightRunning(true);
    EXPECT_FALSE(TestImpl::Instance()->OfferSaveGame());
    AppAI::SetNightRunning(false);
    EXPECT_TRUE(TestImpl::Instance()->OfferSaveGame());
    Enter("newgame");
    EXPECT_FALSE(TestImpl::Instance()->OfferSaveGame());
}

// The right release drops the selection in the game states but the new game's, once the
// game is ready and the in-game options are closed; a left press while an influence area is
// placed ends the placing and keeps the selection.
TEST_F(KeyCommands, TheMouseButtonsDropTheSelectionOrEndThePlacing)
{
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    GameObjectPtr thing(GameObject::New(u"crate", u"props", false));
    thing->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(thing);
    struct Case
    {
        const char* state;
        bool ready;
        bool dropped;
    };
    for (const Case& c : {Case{"airport", false, false}, Case{"newgame", true, false}, Case{"mainmenu", true, false},
                          Case{"airport", true, true}})
    {
        SCOPED_TRACE(c.state);
        Enter(c.state);
        m_host.ready = c.ready;
        FOCUSSYSTEM()->SetFocusId(thing->GetId());
        Press(kInputMouseRight);
        EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, c.dropped ? 0u : thing->GetId());
    }

    FOCUSSYSTEM()->SetFocusId(thing->GetId());
    BUILDSYSTEM()->m_iMode = 2;
    Press(kInputMouseLeft);
    EXPECT_EQ(BUILDSYSTEM()->m_iMode, 0);
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, thing->GetId());
    FOCUSSYSTEM()->SetFocusId(0);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

TEST_F(KeyCommands, PauseTogglesTheAIClockOnlyInDeveloperMode)
{
    // Without the developer flag the pause key is not bound.
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    Press(0x13);
    EXPECT_FALSE(AITIME()->m_bPaused);
    TestImpl::Instance()->Shutdown();
    EVENTSYSTEM()->Update(0.0f);

    m_app.m_uSpecialFlags = kFlagDeveloperA | kFlagDeveloperB;
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    Press(0x13);
    EXPECT_TRUE(AITIME()->m_bPaused);
    Press(0x13);
    EXPECT_FALSE(AITIME()->m_bPaused);

    // Online the key does nothing.
    m_app.m_uNetworkMode = BaseApplication::kClient;
    Press(0x13);
    EXPECT_FALSE(AITIME()->m_bPaused);
}
} // namespace

namespace
{
// Ctrl+comma steps the AI once, only in developer mode; comma alone does nothing.
TEST_F(KeyCommands, ControlCommaStepsTheAIOnceInDeveloperMode)
{
    auto pressWithControl = [](int32 key)
    {
        EventData control;
        control.type = evtKeyPress;
        control.key = 0x11;
        EVENTSYSTEM()->PostEvent(control);
        Press(key);
        control.type = evtKeyRelease;
        EVENTSYSTEM()->PostEvent(control);
        EVENTSYSTEM()->Update(0.0f);
    };
    const int64 start = AITIME()->GetCount();
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    pressWithControl(0xBC);
    EXPECT_EQ(AITIME()->GetCount(), start) << "not bound outside developer mode";
    TestImpl::Instance()->Shutdown();
    EVENTSYSTEM()->Update(0.0f);

    m_app.m_uSpecialFlags = kFlagDeveloperA | kFlagDeveloperB;
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    Press(0xBC);
    EXPECT_EQ(AITIME()->GetCount(), start) << "comma alone";
    pressWithControl(0xBC);
    EXPECT_EQ(AITIME()->GetCount(), start + 1);
    pressWithControl(0xBC);
    EXPECT_EQ(AITIME()->GetCount(), start + 2);
}
} // namespace

namespace
{
TEST(LocationShortcuts, FirstValidRowOfAKey)
{
    const struct
    {
        char16_t key;
        bool found;
        int32 index;
    } cases[] = {{u'c', true, 0}, {u'o', true, 18}, {u'x', true, 1}, {u'z', false, -1}, {u'a', false, -1}, {0, false, -1}};
    for (const auto& c : cases)
    {
        int32 index = -1;
        EXPECT_EQ(TestImpl::FindLocationShortcut(c.key, &index), c.found) << char(c.key);
        EXPECT_EQ(index, c.index) << char(c.key);
    }
    EXPECT_TRUE(TestImpl::FindLocationShortcut(u'n', nullptr));
}

class LocationJumps : public KeyCommands
{
protected:
    void SetUp() override
    {
        KeyCommands::SetUp();
        DevToolsHost::Install(&m_jumps);
        m_folder = testsupport::MakeTempFolder("jumps");
        testsupport::WriteFile(m_folder + "/sabotage.loc", "x");
        testsupport::WriteFile(m_folder + "/airport_public.loc", "x");
        m_app.m_levelFolders = {ToWide(m_folder)};
    }
    struct Jumps : GameStates
    {
        bool GetLocationName(WString& name) override
        {
            name = location;
            return !location.empty();
        }
        bool IsMeetingRunning() override { return meeting; }
        void SetStateAndLocation(const String& state, const WString& to) override
        {
            jumps.push_back(std::string(state + " " + ToNarrow(to)));
        }
        WString location;
        bool meeting = false;
        std::vector<std::string> jumps;
    } m_jumps;
    std::string m_folder;
};

TEST_F(LocationJumps, ALetterJumpsWhereItsRowAndAFileLead)
{
    Enter("airport");
    TestImpl* test = TestImpl::Instance();
    const struct
    {
        const char16_t* shortcut;
        bool jumped;
        const char* where; // empty: no state change
    } cases[] = {
        {u"x", true, "room sabotage"},
        {u"a", false, ""},
        {u"", false, ""},
        {u"g", false, ""},                          // no level file for the graveyard
        {u"k", true, "airport airport_public"},    // the bank's sign quest waits for the entry
    };
    for (const auto& c : cases)
    {
        m_jumps.jumps.clear();
        EXPECT_EQ(test->JumpToLocation(c.shortcut), c.jumped) << ToNarrow(c.shortcut);
        EXPECT_EQ(m_jumps.jumps.empty() ? std::string() : m_jumps.jumps[0], std::string(c.where)) << ToNarrow(c.shortcut);
    }
    EXPECT_EQ(test->m_sEntryQuest, u"airport_bank_sign");
    // Already there: the quest starts at once, nothing reloads.
    m_jumps.location = u"airport_public";
    m_jumps.jumps.clear();
    EXPECT_TRUE(test->JumpToLocation(u"c"));
    EXPECT_TRUE(m_jumps.jumps.empty());
    EXPECT_TRUE(test->m_sEntryQuest.empty());
    // Refused while a meeting runs and in the new game; every jump first clears the quest.
    m_jumps.meeting = true;
    test->m_sEntryQuest = u"left";
    EXPECT_FALSE(test->JumpToLocation(u"x"));
    EXPECT_TRUE(test->m_sEntryQuest.empty());
    m_jumps.meeting = false;
    Enter("newgame");
    EXPECT_FALSE(test->JumpToLocation(u"x"));
    Enter("mainmenu");
    EXPECT_FALSE(test->JumpToLocation(u"x"));
}

TEST_F(LocationJumps, LetterKeysAndShiftF9AreBound)
{
    dialogs::ResetLayer();
    Enter("airport");
    m_app.m_uSpecialFlags = kFlagDeveloperA | kFlagDeveloperB;
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    Press('X');
    ASSERT_EQ(m_jumps.jumps.size(), 1u);
    EXPECT_EQ(m_jumps.jumps[0], "room sabotage");
    Press('D');
    EXPECT_EQ(m_jumps.jumps.size(), 1u) << "d is the camera's";
    // Shift+F9's release toggles the opener.
    auto shiftF9 = [] {
        EventData shift;
        shift.type = evtKeyPress;
        shift.key = 0x10;
        EVENTSYSTEM()->PostEvent(shift);
        Press(0x78);
        shift.type = evtKeyRelease;
        EVENTSYSTEM()->PostEvent(shift);
        EVENTSYSTEM()->Update(0.0f);
    };
    shiftF9();
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kOpener));
    shiftF9();
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kOpener));
    Press(0x78);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kOpener)) << "F9 alone";
    DIALOGSYSTEM()->Destroy();
    dialogs::ResetLayer();
}
} // namespace
