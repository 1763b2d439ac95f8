#pragma once
// Lets the conversation go on only when the chosen player (player 0 when none is chosen)
// owns an object of the list its hash key names, or rents a route for "route": then its
// children are offered at once; otherwise it says why, by its text or by a box, and ends or
// restarts the dialog.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCheckForEntities : public DialogEntry
{
public:
    void Execute() override;
    void OnContinue() override { Execute(); }

    // Whether the player owns one object of the key's list (a rented route for "route").
    static bool PlayerOwns(const String& hashKey, int32 playerNumber);

    String m_sHashKey;
    bool m_bMessageBox = false;
    String m_sBoxCaption;
    String m_sBoxText;
};
