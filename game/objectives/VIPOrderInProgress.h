#pragma once
// The quest a VIP order opens waits here for the order's evaluation. The balance sends the
// event (the evaluated order's id and outcome); the objective of that order is fulfilled,
// shows the outcome box and opens the follow-up quest, the VIP name followed by "_success"
// or "_failure". The "vipname_start" command writes the order id once it has the order.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class VIPOrderInProgress : public Objective
{
public:
    VIPOrderInProgress();

    // Nothing writes it: the quest list shows no progress under this objective.
    WString GetProgressText() const override { return m_sProgressText; }
    // Always false: the quest system sees the fulfilment at its next poll.
    bool Check(const Objective& event) override;
    // The text label with the VIP's text and the order's start and target airports.
    WString GetText() const override;
    // The optional "name"; the order id is not read (the profile restores it).
    bool LoadParameters(XMLFile& reader) override;
    // "orderid" only: the name comes back from the quest file.
    bool SaveParameters(XMLFile& writer) const override;

    // The event's outcome.
    bool m_bSucceeded = false;
    // The watched order (objective) or the evaluated one (event).
    int64 m_iOrderId = 0;
    String m_sVIPName;

private:
    WString m_sProgressText;
};
