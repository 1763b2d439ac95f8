#pragma once
// Books the cabin's changes (buy) or takes them back; the conversation goes on from the text
// window.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyCabin : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bBuy = false;
};
