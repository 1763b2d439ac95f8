#pragma once
// The meeting room where the player's day ends: the staff report in the meeting dialog,
// which goes on by itself when the player does not react. Entering settles the day's
// sabotage cases and notes whether the manager has a report; leaving removes the reported
// messages, takes bankrupt airlines' bosses out of the world and falls back to the standard
// meeting. Its location comes with the state's request.
#include "base/utils/EventData.h"
#include "game/app/StateRoom.h"

class StateMeeting : public StateRoom
{
public:
    StateMeeting() : StateRoom("meeting", u"") {}
    ~StateMeeting() override;

    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

    // In the meeting with the manager's report pending; the selection leaves actors alone
    // meanwhile.
    bool IsReportRunning() const { return m_bInMeeting && m_bReportPending; }
    // Every fifth timer event; the dialog goes on after the advance limit of runs.
    bool OnUpdateEvent(const EventData& event);
    // A message of the manager in the queue that is not an insolvency notice.
    static bool HasManagerReport();

    uint32 m_uUpdateCount = 0;
    bool m_bInMeeting = false;
    bool m_bReportPending = false;
    uint32 m_uAdvanceLimit = 525;
    bool m_bHandlerRegistered = false;
};
