#include "game/app/StateLogin.h"

#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/StateServices.h"
#include "game/frontend/GUILogin.h"
#include "game/online/ClientConnectionManager.h"

namespace
{
constexpr const char* kLoginReturn = "StateLogin::OnReturn";
constexpr const char* kLoginTab = "StateLogin::OnTab";
constexpr int32 kKeyReturn = 13;
constexpr int32 kKeyTab = 9;
} // namespace

StateLogin::StateLogin() : LocationState("login", u"mainmenu"), m_musicList(ReadStateMusicList(u"login", "statemusiclist"))
{
}

void StateLogin::OnStateEnter(const String& /*previous*/)
{
    FetchStateLoadBar();
    EnableDirectActorControl(false);
    DIRECTCAMERACONTROLLER()->SetEnabled(false);
    OpenWindowOfClass("GUILogin");
    using KeyCallback = MethodCallback1Param<StateLogin, bool, const EventData&>;
    // Level 1: behind the GUI, ahead of the developer's keys, which take Return and Tab in
    // every state.
    if (EventSystem::Exists())
    {
        EVENTSYSTEM()->RegisterCallback(kLoginReturn, NewCallback<KeyCallback>(this, &StateLogin::OnReturn), evtKeyPress,
                                        kKeyReturn, 0, 0, 1);
        EVENTSYSTEM()->RegisterCallback(kLoginTab, NewCallback<KeyCallback>(this, &StateLogin::OnTab), evtKeyPress,
                                        kKeyTab, 0, 0, 1);
    }
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->SetMusicList(m_musicList);
}

void StateLogin::OnStateLeave(const String& next)
{
    FetchStateLoadBar();
    CloseWindowOfClass("GUILogin");
    if (EventSystem::Exists())
    {
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kLoginReturn);
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kLoginTab);
    }
    EnableDirectActorControl(true);
    DIRECTCAMERACONTROLLER()->SetEnabled(true);
    // The main menu plays on with the sounds the login loaded.
    if (next != "mainmenu" && AudioSystem::Exists())
        AUDIOSYSTEM()->ResetForLocation();
}

bool StateLogin::OnReturn(const EventData& /*event*/)
{
    // The loaded window's login button takes Return itself; a second login would report
    // its refusal twice.
    if (GUILOGIN()->m_bInitialised)
        return false;
    // One login at a time: a Return while one is under way changes nothing.
    ClientConnectionManager* client = CLIENTCONNECTIONMANAGER();
    if (!client->m_bNetworkStarted)
        client->Login(GUILOGIN()->GetUserName(), GUILOGIN()->GetPassword());
    return true;
}

bool StateLogin::OnTab(const EventData& /*event*/)
{
    // The window has moved the keyboard to the other field already; the developer's Tab
    // would switch the GUI's input off and leave the password untypable.
    return true;
}
