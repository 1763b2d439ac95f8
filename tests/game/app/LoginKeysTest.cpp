// The login state's keys in the started game, through its event system: Tab moves the
// keyboard between the login window's fields and stays there, so the developer's Tab (bound
// in every run) never switches the GUI's input off under a player typing the password.
#include <gtest/gtest.h>

#include <string>

#include "base/application/input/EventHandler.h"
#include "base/application/input/EventSystem.h"
#include "base/gui/EditText.h"
#include "base/gui/Manager.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/frontend/GUILogin.h"
#include "platform/win32/Win32.h"
#include "tests/game/app/SampleDataFolder.h"

namespace loginkeystest
{
namespace
{
constexpr int32 kTab = 9;

class LoginKeys : public apptest::RunningDebugGame
{
protected:
    LoginKeys() : RunningDebugGame("loginkeys") {}
    void SetUp() override
    {
        RunningDebugGame::SetUp();
        if (HasFatalFailure())
            return;
        FileIndex layouts(ToWString16(win32::GetCurrentFolder()));
        layouts.SetFolders(m_game->m_guiLayoutIndex.GetFolders());
        layouts.Build();
        m_game->m_guiLayoutIndex = layouts;
    }
    // The events as the window's messages post them, then one pass of the event system with
    // a timer tick.
    void Send(std::initializer_list<EventData> events)
    {
        EventSystem* system = EVENTSYSTEM();
        for (const EventData& event : events)
            system->PostEvent(event);
        system->Update(system->GetTime() + 1.5f * system->GetTickInterval());
    }
    static EventData Event(int32 type, int32 key, int32 value = 0)
    {
        EventData event;
        event.type = type;
        event.key = key;
        event.value = value;
        return event;
    }
    void PressTab() { Send({Event(evtKeyPress, kTab), Event(evtChar, 0, kTab), Event(evtKeyRelease, kTab)}); }
    bool RunUntilState(const char* state)
    {
        for (int pass = 0; pass < 400 && m_game->GetCurrentState() != state; ++pass)
            if (!m_game->PumpOneMessage())
                m_game->Tick();
        return m_game->GetCurrentState() == state;
    }
};
} // namespace

TEST_F(LoginKeys, TabMovesBetweenTheFieldsAndLeavesTheGuiTyping)
{
    // The developer's Tab is there to be passed by.
    bool developerTab = false;
    for (const EventHandler* handler : EVENTSYSTEM()->GetHandlers(evtKeyPress))
        developerTab = developerTab || (handler->name == "TestImpl::EnableGui" && handler->key == kTab);
    ASSERT_TRUE(developerTab);

    GUILogin* window = GUILOGIN();
    window->SetUserName(u"pilot");
    ASSERT_TRUE(window->LoadGuiLayer(false));
    m_game->SetNextState("login", false);
    ASSERT_TRUE(RunUntilState("login"));
    gui::EditText* name = window->GetUserNameField();
    gui::EditText* password = window->GetPasswordField();
    ASSERT_TRUE(name && password);
    // The name field takes the keyboard once the window has opened.
    for (int pass = 0; pass < 200 && !window->IsOpen(); ++pass)
        Send({});
    ASSERT_TRUE(window->IsOpen());
    ASSERT_TRUE(name->IsActive());

    PressTab();
    EXPECT_TRUE(password->IsActive());
    EXPECT_FALSE(name->IsActive());
    ASSERT_TRUE(GUIMANAGER()->IsInputEnabled()) << "the developer's Tab took the key";
    for (char c : std::string("secret"))
        Send({Event(evtChar, 0, c)});
    EXPECT_EQ(ToNarrow(window->GetPassword()), "secret");
    EXPECT_EQ(ToNarrow(window->GetUserName()), "pilot") << "Tab is typed into neither field";

    PressTab();
    EXPECT_TRUE(name->IsActive());
    EXPECT_TRUE(GUIMANAGER()->IsInputEnabled());
    m_game->SetNextState("debug", false);
    EXPECT_TRUE(RunUntilState("debug"));
}
} // namespace loginkeystest
