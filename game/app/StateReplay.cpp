/*
 * Turns a configured record into a running replay and connects two keys to it. The constructor
 * splits the record's path and reads the camera list; entering loads, starts and registers the key
 * handlers, and leaving removes the handlers before it stops the record. Camera switching walks a
 * static index through the list and then points the direct camera controller at the avatar's way
 * guide. The record's end arrives through a static call that finds the state by its live pointer
 * and takes the same way out as the exit key.
 */
#include "game/app/StateReplay.h"

#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/KeyNames.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/StateServices.h"
#include "game/hud/GuiNotice.h"
#include "game/objects/AppGameObject.h"
#include "game/users/RecordSystem.h"

namespace
{
constexpr const char* kSwitchCameraName = "StateReplay::SwitchCamera";
constexpr const char* kExitReplayName = "StateReplay::ExitReplay";

ErrorLog* ReplayLog(int32 line)
{
    return ErrorAt(u"StateReplay", line);
}

GameObjectPtr CurrentCamera()
{
    GameObjectPtr camera;
    // The camera system holds only an id; the pointer stays empty when no object answers to it, so
    // callers test it.
    GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &camera);
    return camera;
}

void ReturnToMainMenu()
{
    if (Game* game = GetGame())
        game->SetStateAndLocation("mainmenu", WString(), WString());
}

// The chase and look-at wishes of the camera now shown, aimed at the avatar's way guide.
void AimAtWayGuide(const GameObjectPtr& camera)
{
    GameObjectPtr avatar;
    if (!GameObjectManager::GetInstance()->GetObjectByHashKey(AVATAR, &avatar) || !avatar)
        return;
    GameObjectPtr guide;
    AppGameObject::GetWayGuide(&guide, avatar);
    if (!guide)
        return;
    // The two modes are tested apart: a camera may chase, look at a node, do both or do neither.
    // Looking also needs the node's name, so the variable is checked before it is read.
    if (camera->GetBoolVariable(CHASEMODE))
        DIRECTCAMERACONTROLLER()->SetInteractor(guide->GetId());
    if (camera->GetBoolVariable(LOOKATMODE) && camera->HasVariable<String>(LOOKATNODE))
        DIRECTCAMERACONTROLLER()->SetLookAt(guide->GetId(), camera->GetVariable<String>(LOOKATNODE));
}
} // namespace

uint32 StateReplay::s_uCameraIndex = 0;

StateReplay::StateReplay() : ApplicationState("replay"), m_cameras(ReadStateMusicList(u"replay", "replaycameralist"))
{
    // "replayfile" names the record as folder\name; without it loading fails and the
    // menu returns.
    Application* application = GetStateApplication();
    IniFile* definition = application ? application->m_pVersionDef.get() : nullptr;
    if (definition && definition->SetKey("replayfile"))
    {
        const WString path = ToWide(definition->GetItem(0));
        // Split at the last backslash: "demo\day1\run.rec" gives folder "demo\day1" and file
        // "run.rec". Without a backslash the folder is empty and the whole text is the file.
        const std::size_t slash = path.rfind(u'\\');
        m_sReplayFolder = slash == WString::npos ? WString() : path.substr(0, slash);
        m_sReplayFile = slash == WString::npos ? path : path.substr(slash + 1);
    }
    // The newest instance receives the end-of-record call.
    s_pLive = this;
}

StateReplay::~StateReplay()
{
    // Cleared only by the instance it points to, so destroying an older state does not cut off a
    // newer one.
    if (s_pLive == this)
        s_pLive = nullptr;
}

void StateReplay::OnStateEnter(const String& /*previous*/)
{
    gui::LoadBar* bar = FetchStateLoadBar();
    CloseAllGameWindows();
    StepStateLoadBar(bar, u"LoadingReplay");
    // A failed step asks for the menu; the rest still runs and leaving undoes it.
    if (!RECORDSYSTEM()->LoadRecord(m_sReplayFile, m_sReplayFolder))
    {
        ReplayLog(__LINE__)->DebugFormat(u"Could not load replay #", m_sReplayFile);
        ReturnToMainMenu();
    }
    // Tried even after a failed load; a second failure only repeats the request for the menu.
    if (!RECORDSYSTEM()->StartReplay())
    {
        ReplayLog(__LINE__)->DebugFormat(u"Could not start replay #", m_sReplayFile);
        ReturnToMainMenu();
    }
    using Handler = MethodCallback1Param<StateReplay, bool, const EventData&>;
    // Level 1: ahead of the developer's keys, which take space in every state.
    EVENTSYSTEM()->RegisterCallback(kSwitchCameraName, NewCallback<Handler>(this, &StateReplay::SwitchCamera),
                                    evtKeyPress, kSwitchKey, 0, 0, 1);
    EVENTSYSTEM()->RegisterCallback(kExitReplayName, NewCallback<Handler>(this, &StateReplay::ExitReplay), evtKeyPress,
                                    kExitKey, 0, 0, 1);

    GUINOTICE()->AddNotice(NoticeData("replayinfo"), GetKeyName(kSwitchKey), GetKeyName(kExitKey));
}

void StateReplay::OnStateLeave(const String& /*next*/)
{
    gui::LoadBar* bar = FetchStateLoadBar();
    // Handlers are removed by name, so these must be the same names that entering registered.
    EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kSwitchCameraName);
    EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kExitReplayName);
    StepStateLoadBar(bar, u"ResettingReplay");
    RECORDSYSTEM()->StopReplay();
}

bool StateReplay::SwitchCamera(const EventData& /*event*/)
{
    if (m_cameras.empty())
    {
        ReplayLog(__LINE__)->Console(u"Could not cycle cams, list is empty!");
        return false;
    }
    const uint32 count = static_cast<uint32>(m_cameras.size());
    // The index is wrapped here because the increment below may leave it equal to the count. It
    // also outlives a state, so it could exceed a shorter list.
    if (s_uCameraIndex >= count)
        s_uCameraIndex = 0;
    // The camera already shown is skipped.
    const GameObjectPtr shown = CurrentCamera();
    // With three cameras and index 3, the index wraps to 0; if camera 0 is already shown, camera 1
    // is taken and 2 is stored for the next press. With a single camera the modulo comes back to
    // it.
    if (shown && shown->HasVariable<WString>(OBJECTNAME) &&
        shown->GetVariable<WString>(OBJECTNAME) == m_cameras[s_uCameraIndex])
        s_uCameraIndex = (s_uCameraIndex + 1) % count;
    CAMERASYSTEM()->SetMasterByName(m_cameras[s_uCameraIndex]);
    ++s_uCameraIndex;
    // Asked again after the switch, because the aim depends on the new camera's modes and not on
    // those of the one before.
    if (const GameObjectPtr camera = CurrentCamera())
        AimAtWayGuide(camera);
    return true;
}

bool StateReplay::ExitReplay(const EventData& /*event*/)
{
    const Game* game = GetGame();
    // The end-of-record call can come while another state is current; without this test it would
    // pull the player out of that state.
    if (!game || game->GetCurrentState() != GetName())
        return false;
    GetGame()->SetStateAndLocation(m_sExitState, WString(), WString());
    return true;
}

void StateReplay::OnReplayFinished()
{
    // ExitReplay does not look at its event, so an empty one will do.
    if (s_pLive)
        s_pLive->ExitReplay(EventData());
}
