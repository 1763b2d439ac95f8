#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "../../base/application/TestApplication.h"
#include "base/ai/AITime.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShadowMapping.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Manager.h"
#include "base/utils/DataImpl.h"
#include "tests/base/gui/GuiTestSupport.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/main/NiLODNode.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/events/MessageSystem.h"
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
// The event system's lists as text: one line per handler, type by type in list order.
std::string BindingLines()
{
    std::string out;
    for (int32 type = 1; type < EventSystem::kTypeCount; ++type)
        for (const EventHandler* handler : EVENTSYSTEM()->GetHandlers(type))
            if (!handler->removed)
                out += std::to_string(type) + " " + std::string(handler->name.c_str()) + " " +
                       std::to_string(handler->key) + " " + std::to_string(handler->modifier) + " " +
                       std::to_string(handler->interval) + " " + std::to_string(handler->level) + "\n";
    return out;
}

std::string ReadGolden(const char* name)
{
    std::ifstream file(std::string(SKYROUTE_SOURCE_DIR) + "/tests/game/devtools/golden/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// How often the handlers of that name under that event ran.
uint32 Calls(int32 type, const char* name)
{
    uint32 calls = 0;
    for (const EventHandler* handler : EVENTSYSTEM()->GetHandlers(type))
        if (handler->name == name)
            calls += handler->callCount;
    return calls;
}

// A handler that counts what reaches it.
struct Probe
{
    bool On(const EventData&)
    {
        ++calls;
        return false;
    }
    void Register(const char* name, int32 type, int32 key)
    {
        EVENTSYSTEM()->RegisterCallback(
            name, NewCallback<MethodCallback1Param<Probe, bool, const EventData&>>(this, &Probe::On), type, key, 0, 0, 0);
    }
    uint32 calls = 0;
};

class DeveloperKeys : public KeyCommands
{
protected:
    void SetUp() override
    {
        KeyCommands::SetUp();
        m_app.m_uSpecialFlags = kFlagDeveloperA | kFlagDeveloperB;
        Enter("airport");
    }
    // The key pressed and released with the modifiers held down around it.
    static void PressWith(std::initializer_list<int32> modifiers, int32 key)
    {
        EventData event;
        event.type = evtKeyPress;
        for (const int32 modifier : modifiers)
        {
            event.key = modifier;
            EVENTSYSTEM()->PostEvent(event);
        }
        Press(key);
        event.type = evtKeyRelease;
        for (const int32 modifier : modifiers)
        {
            event.key = modifier;
            EVENTSYSTEM()->PostEvent(event);
        }
        EVENTSYSTEM()->Update(0.0f);
    }
};

// The table in order, in a plain run, in developer mode and online; nothing of it after the
// shutdown.
TEST_F(KeyCommands, TheBindingTableFollowsTheRunsFlags)
{
    struct Case
    {
        const char* golden;
        uint32 flags;
        uint32 network;
    };
    for (const Case& c : {Case{"bindings_plain.txt", 0, BaseApplication::kNoNetwork},
                          Case{"bindings_developer.txt", kFlagDeveloperA | kFlagDeveloperB, BaseApplication::kNoNetwork},
                          Case{"bindings_client.txt", 0, BaseApplication::kClient}})
    {
        SCOPED_TRACE(c.golden);
        m_app.m_uSpecialFlags = c.flags;
        m_app.m_uNetworkMode = c.network;
        ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
        EXPECT_EQ(BindingLines(), ReadGolden(c.golden));
        TestImpl::Instance()->Shutdown();
        EVENTSYSTEM()->Update(0.0f);
        EXPECT_EQ(BindingLines(), "");
    }
}

TEST_F(KeyCommands, ShutdownBeforeTheStartLeavesOthersHandlers)
{
    // A handler of the same name that the test environment did not make.
    Probe other;
    other.Register("TestImpl::Escape", evtKeyRelease, 27);
    TestImpl::Instance()->Shutdown();
    EVENTSYSTEM()->Update(0.0f);
    EXPECT_EQ(BindingLines(), "7 TestImpl::Escape 27 0 0 0\n");
}

// Which command a key reaches: Ctrl+Z undoes, Z alone goes to the location letters, Shift+Z
// reaches neither; a control left press reaches the build tools' press and then the
// multi-selection.
TEST_F(DeveloperKeys, ModifiersChooseTheCommand)
{
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    struct Case
    {
        std::initializer_list<int32> modifiers;
        int32 key;
        uint32 undo, jump, press, multi;
    };
    const Case cases[] = {
        {{kInputControl}, 'Z', 1, 0, 0, 0},
        {{}, 'Z', 0, 1, 0, 0},
        {{kInputShift}, 'Z', 0, 0, 0, 0},
        {{kInputControl}, kInputMouseLeft, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const uint32 undo = Calls(evtKeyPress, "TestImpl::Undo");
        const uint32 jump = Calls(evtKeyPress, "TestImpl::LocationJump");
        const uint32 press = Calls(evtKeyPress, "TestImpl::OnMouseLPress");
        const uint32 multi = Calls(evtKeyPress, "TestImpl::MultiSelect");
        PressWith(c.modifiers, c.key);
        EXPECT_EQ(Calls(evtKeyPress, "TestImpl::Undo") - undo, c.undo);
        EXPECT_EQ(Calls(evtKeyPress, "TestImpl::LocationJump") - jump, c.jump);
        EXPECT_EQ(Calls(evtKeyPress, "TestImpl::OnMouseLPress") - press, c.press);
        EXPECT_EQ(Calls(evtKeyPress, "TestImpl::MultiSelect") - multi, c.multi);
    }
}

// Tab, space and return are taken in every state; in the main menu the GUI stays as it is,
// elsewhere tab flips it and the others show it. A hidden GUI comes back with Escape.
TEST_F(DeveloperKeys, TheGuiKeysAreAlwaysConsumed)
{
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    Probe later;
    later.Register("Probe", evtKeyPress, 0);
    gui::Manager* manager = GUIMANAGER();
    struct Case
    {
        const char* state;
        int32 key;
        bool shown;
    };
    for (const Case& c : {Case{"mainmenu", 9, true}, Case{"airport", 9, false}, Case{"airport", 9, true},
                          Case{"airport", 9, false}, Case{"airport", 32, true}, Case{"mainmenu", 13, true}})
    {
        SCOPED_TRACE(c.key);
        Enter(c.state);
        Press(c.key);
        EXPECT_EQ(manager->IsInputEnabled(), c.shown);
    }
    EXPECT_EQ(later.calls, 0u) << "no later handler hears the GUI keys";
    manager->SetInputEnabled(false);
    Enter("airport");
    Press(27);
    EXPECT_TRUE(manager->IsInputEnabled());
    GUIMANAGER()->Destroy();
}

// Ctrl+O stops the timers below level 3 (the screenshot tick at 2, the debug grid at 1)
// until it is pressed again.
TEST_F(DeveloperKeys, TheCallbackLevelFreezesTheTimers)
{
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    float time = 0.0f;
    const auto run = [&time](int32 ticks) {
        for (int32 i = 0; i < ticks; ++i)
            EVENTSYSTEM()->Update(time += 0.02f);
    };
    const auto counts = [] {
        return std::pair(Calls(evtTimer, "TestImpl::OnUpdate"), Calls(evtTimer, "TestImpl::UpdateDebugGraphics"));
    };
    run(60);
    const auto running = counts();
    EXPECT_GT(running.first, 50u);
    EXPECT_GE(running.second, 2u);
    PressWith({kInputControl}, 'O');
    run(60);
    EXPECT_EQ(counts(), running);
    PressWith({kInputControl}, 'O');
    run(60);
    EXPECT_GT(counts().first, running.first + 50);
    EXPECT_GT(counts().second, running.second);
}

TEST_F(DeveloperKeys, TheSwitchesKeepTheirBounds)
{
    TestImpl* test = TestImpl::Instance();
    const EventData none;
    // Level of detail: both indices start at the engine's own choice and never go below it.
    test->DecGlobalLOD(none);
    test->DecGlobalLOD(none);
    EXPECT_EQ(NiLODNode::GetForcedLODLevel(), -1);
    EXPECT_EQ(NiBoneLODController::GetGlobalLOD(), -1);
    test->IncGlobalLOD(none);
    EXPECT_EQ(NiLODNode::GetForcedLODLevel(), 0);
    EXPECT_EQ(NiBoneLODController::GetGlobalLOD(), 0);
    test->DecGlobalLOD(none);
    EXPECT_EQ(NiLODNode::GetForcedLODLevel(), -1);
    EXPECT_EQ(NiBoneLODController::GetGlobalLOD(), -1);

    // Twenty presses either way stop at 256 and 1/256: the timer must not flood the frame.
    for (int32 i = 0; i < 20; ++i)
        test->IncTimeScale(none);
    EXPECT_EQ(m_app.GetTimeScale(), 256.0f);
    for (int32 i = 0; i < 40; ++i)
        test->DecTimeScale(none);
    EXPECT_EQ(m_app.GetTimeScale(), 1.0f / 256.0f);
    m_app.SetTimeScale(1.0f);

    // The shadow map stays between 256 and 4096; off, it is left alone.
    ShadowMapping* shadows = SHADOWMAPPING();
    shadows->m_bEnabled = true;
    EventData grow;
    grow.key = 'G';
    EventData shrink;
    shrink.key = 'H';
    shadows->m_uiMapSize = 4096;
    test->ToggleShadowMapTexture(grow);
    EXPECT_EQ(shadows->m_uiMapSize, 4096u);
    shadows->m_uiMapSize = 256;
    test->ToggleShadowMapTexture(shrink); // "h" is not held: nothing halves
    EXPECT_EQ(shadows->m_uiMapSize, 256u);
    shadows->m_bEnabled = false;
    SHADOWMAPPING()->Destroy();
}

// Full, states only, none, full: each step leaves its message for the reporter.
TEST_F(DeveloperKeys, TheBatchingCycle)
{
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    TestImpl* test = TestImpl::Instance();
    struct Step
    {
        bool batching, full;
        const char16_t* message;
    };
    for (const Step& step : {Step{true, false, u"batching (states only)"}, Step{false, true, u"no batching"},
                             Step{true, true, u"full batching"}, Step{true, false, u"batching (states only)"}})
    {
        ShaderBatch::s_bBatchesChanged = false;
        test->ToggleBatchMethode(EventData());
        EXPECT_EQ(graphics->m_bShaderBatching, step.batching);
        EXPECT_EQ(ShaderBatch::s_bFullBatching, step.full);
        EXPECT_EQ(ShaderBatch::s_bBatchesChanged, WString(step.message) != u"batching (states only)");
        ASSERT_FALSE(MESSAGESYSTEM()->GetMessages().empty());
        EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, step.message);
        EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sReporter, u"reporter");
    }
    graphics->m_bShaderBatching = true;
    ShaderBatch::s_bFullBatching = true;
    MESSAGESYSTEM()->Destroy();
    GRAPHICSYSTEM()->Destroy();
}

// "3" with two players shows player 0, in the game states but the new game's.
TEST_F(DeveloperKeys, ThePlayerKeys)
{
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    UserManager* users = USERMANAGER();
    users->m_iPlayerCount = 2;
    Press('1');
    EXPECT_EQ(users->m_iDisplayedPlayer, 1);
    Press('3');
    EXPECT_EQ(users->m_iDisplayedPlayer, 0);
    Press('1');
    Enter("newgame");
    Press('0');
    EXPECT_EQ(users->m_iDisplayedPlayer, 1) << "refused while a new game is set up";
}

// A quest file in a subfolder of the quest folder brings that subfolder along.
TEST(QuestFiles, TheFolderOfAChosenQuestIsRelativeToTheQuestFolder)
{
    struct Case
    {
        const char16_t* file;
        const char16_t* folder;
        const char16_t* name;
    };
    for (const Case& c : {Case{u"tour.qst", u".", u"tour"}, Case{u"missions\\First.QST", u"missions", u"first"},
                          Case{u"a\\b\\deep.qst", u"a\\b", u"deep"}})
    {
        WString folder, name;
        EXPECT_TRUE(TestImpl::QuestOfFile(u"init\\quest", c.file, folder, name));
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
    }
    WString folder, name;
    EXPECT_FALSE(TestImpl::QuestOfFile(u"init\\quest", u"", folder, name));
}

// Each list reports its header with its count, an empty one only that.
TEST_F(AttachmentCheck, TheAudioListsReportTheirEntries)
{
    AUDIOSYSTEM();
    objecttest::LogCapture log;
    TestImpl::Instance()->PrintAudioListInfo(EventData());
    std::vector<std::string> records;
    for (const WString& record : objecttest::LogCapture::Console())
        records.push_back(objecttest::LogCapture::Narrow(record));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[0].find("Printing EnvironmentSoundList (0 entries):"), std::string::npos);
    EXPECT_NE(records[1].find("Printing MusicList (0 entries):"), std::string::npos);
    EXPECT_NE(records[2].find("Printing UnderWaterEnvironmentSoundList (0 entries):"), std::string::npos);
    AUDIOSYSTEM()->Destroy();
}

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

// The developer's browsers list the location's objects: no jump takes them away while one
// shows, and the refusal says why once.
TEST_F(LocationJumps, AShownBrowserRefusesTheJump)
{
    Enter("airport");
    guitest::FakeApplication application;
    guitest::FakeHost host;
    guitest::Log drawLog;
    guitest::RecordingRenderer renderer{drawLog};
    guitest::FakeTextureManager textures;
    guitest::FakeTransformPool transforms;
    host.application = &application;
    host.renderer = &renderer;
    host.textures = &textures;
    host.transforms = &transforms;
    gui::GuiHost::Install(&host);
    GUIMANAGER()->Initialize(u"Verdana", application.width, application.height);
    gui::DevWindow* browsers[] = {GUIBROWSERFOLDER(), GUIBROWSEROBJECT()};
    for (gui::DevWindow* browser : browsers)
    {
        ASSERT_TRUE(browser->Initialize());
        browser->Open();
        objecttest::LogCapture log;
        m_jumps.jumps.clear();
        EXPECT_FALSE(TestImpl::Instance()->JumpToLocation(u"x"));
        EXPECT_TRUE(m_jumps.jumps.empty());
        ASSERT_EQ(objecttest::LogCapture::Debug().size(), 1u);
        const std::string record = objecttest::LogCapture::Narrow(objecttest::LogCapture::Debug()[0]);
        EXPECT_NE(record.find("browser window is open"), std::string::npos) << record;
        browser->Close();
        GUIMANAGER()->UpdateGui(EventData{.type = evtTimer});
    }
    // Both closed (a closing one still shows until it has gone).
    for (int tick = 0; tick < 200 && (GUIBROWSERFOLDER()->IsShown() || GUIBROWSEROBJECT()->IsShown()); ++tick)
        GUIMANAGER()->UpdateGui(EventData{.type = evtTimer});
    EXPECT_TRUE(TestImpl::Instance()->JumpToLocation(u"x"));
    EXPECT_EQ(m_jumps.jumps, (std::vector<std::string>{"room sabotage"}));
    GUIBROWSEROBJECT()->Destroy();
    GUIBROWSERFOLDER()->Destroy();
    gui::Manager::Instance()->Destroy();
    gui::GuiHost::Install(nullptr);
    if (DataImpl::Exists())
        DATA()->Destroy();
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
