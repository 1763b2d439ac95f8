/*
 * Runs the meeting on a timer: entry registers a handler that counts its runs and pushes the
 * dialog on, and leaving removes it after clearing up messages and bankrupt avatars. Entry and
 * leaving set up and restore the room view themselves instead of calling the base class. The
 * registration flag keeps both ends in step, so the handler is registered once and removed once.
 */
#include "game/app/StateMeeting.h"

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "game/app/StateServices.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/MissionAccess.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
const char* const kMeetingHandler = "StateMeeting::OnUpdateEvent";
// With the default advance limit of 525 runs, the dialog goes on after 525 x 5 = 2625 timer
// events.
constexpr uint16 kMeetingInterval = 5;
} // namespace

StateMeeting::~StateMeeting()
{
    // The handler points to this object, so it must go if the state is destroyed without being
    // left; the event system may be gone by then.
    if (m_bHandlerRegistered && EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kMeetingHandler);
}

void StateMeeting::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    SetUpRoomView();
    if (!m_bHandlerRegistered)
    {
        auto* callback =
            NewCallback<MethodCallback1Param<StateMeeting, bool, const EventData&>>(this, &StateMeeting::OnUpdateEvent);
        m_bHandlerRegistered = EVENTSYSTEM()->RegisterCallback(kMeetingHandler, callback, evtTimer, 0, 0,
                                                               kMeetingInterval, 1);
    }
    m_uUpdateCount = 0;
    BALANCE()->SettleSabotagePenalties();
    // Noted once on entry: manager messages arriving during the meeting do not change it.
    m_bReportPending = HasManagerReport();
    m_bInMeeting = true;
}

bool StateMeeting::HasManagerReport()
{
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        if (message.m_sReporter == u"manager" && message.m_sLabel != u"insolvent" &&
            message.m_sLabel != u"insolventnpc")
            return true;
    return false;
}

bool StateMeeting::OnUpdateEvent(const EventData& /*event*/)
{
    // Counting happens before the comparison, so with a limit of 525 the 525th run advances the
    // dialog and counting restarts at 0.
    if (++m_uUpdateCount >= m_uAdvanceLimit)
    {
        m_uUpdateCount = 0;
        GUIMULTIPLECHOICEDIALOG()->ContinueCurrentEntry();
    }
    // False leaves the timer event to other handlers.
    return false;
}

void StateMeeting::OnLeaving(const String& /*next*/)
{
    RestoreRoomView();
    m_bInMeeting = false;
    m_bReportPending = false;
    MissionAccess::s_bMissionStarted = true;
    MissionAccess::s_sCurrentBriefing = u"meetingstandard";

    UserManager* users = USERMANAGER();
    for (int32 player = 0; player < users->m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        if (!avatar || !avatar->GetBoolVariable(BANKRUPT))
            continue;
        // The flag is written only where the avatar has its own variable, as a missing one would
        // hand out the type's shared default.
        if (avatar->HasVariable<bool>(NPC))
            avatar->GetVariable<bool>(NPC) = false;
        AppGameObject::MoveToLocation(avatar, String(), WString());
    }

    // Only labels the dialog has shown are removed; messages not yet shown stay queued.
    for (const String& label : GUIMULTIPLECHOICEDIALOG()->m_ShownLabels)
        MESSAGESYSTEM()->RemoveMessagesWithLabel(ToWide(label));

    if (m_bHandlerRegistered)
    {
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kMeetingHandler);
        m_bHandlerRegistered = false;
    }
}
