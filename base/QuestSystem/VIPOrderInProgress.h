#pragma once
// A VIP order was settled: whether it was fulfilled, and its number.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class VIPOrderInProgress : public Objective
{
public:
    VIPOrderInProgress(bool success, uint64 orderNumber)
        : Objective(kObjVIPOrderInProgress), m_bSuccess(success), m_uOrderNumber(orderNumber)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    bool m_bSuccess;
    uint64 m_uOrderNumber;
};
