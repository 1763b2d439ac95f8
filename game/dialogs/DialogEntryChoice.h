#pragma once
// Records what the player chose in the dialog's values: a player number ("long"), a factor
// ("float"), yes or no, a scope, an offer or a plain value ("string"); for the choice types
// "plane" and "route" also the airplane or route picked in its list window, without which
// the choice stays current (a box says why) until the meeting's next tick or the list picks.
#include "game/dialogs/DialogEntry.h"

class DialogEntryChoice : public DialogEntry
{
public:
    void Execute() override;
    void OnContinue() override { Execute(); }

    bool m_bSave = false;
    String m_sChoiceType;
    bool m_bCloseList = true;
    String m_sParameterDatatype;
    String m_sParameterValue;

private:
    void StoreValue();
    // Whether the list gave what the choice needs.
    bool ChoosePlane();
    bool ChooseRoute();
};
