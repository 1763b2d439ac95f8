#pragma once
// A VIP order was settled: whether it was fulfilled, and its number.
#include "base/QuestSystem/ObjectiveEvent.h"

class VIPOrderInProgress : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 457;

    VIPOrderInProgress(bool success, uint64 orderNumber)
        : ObjectiveEvent(kType), m_bSuccess(success), m_uOrderNumber(orderNumber)
    {
    }

    bool m_bSuccess;
    uint64 m_uOrderNumber;
};
