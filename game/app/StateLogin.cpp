#include "game/app/StateLogin.h"

#include "base/application/audio/AudioSystem.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/StateServices.h"

StateLogin::StateLogin() : LocationState("login", u"mainmenu"), m_musicList(ReadStateMusicList(u"login", "statemusiclist"))
{
}

void StateLogin::OnStateEnter(const String& /*previous*/)
{
    FetchStateLoadBar();
    EnableDirectActorControl(false);
    DIRECTCAMERACONTROLLER()->SetEnabled(false);
    OpenWindowOfClass("GUILogin");
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->SetMusicList(m_musicList);
}

void StateLogin::OnStateLeave(const String& next)
{
    FetchStateLoadBar();
    CloseWindowOfClass("GUILogin");
    EnableDirectActorControl(true);
    DIRECTCAMERACONTROLLER()->SetEnabled(true);
    // The main menu plays on with the sounds the login loaded.
    if (next != "mainmenu" && AudioSystem::Exists())
        AUDIOSYSTEM()->ResetForLocation();
}
