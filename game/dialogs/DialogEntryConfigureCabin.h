#pragma once
// Takes the chosen airplane's cabin into the cabin editor and opens the cabin part list on it,
// the airplane and then its seat part selected; the children wait for the text. Without the
// airplane or its cabin the dialog starts again.
#include "game/dialogs/DialogEntry.h"

class DialogEntryConfigureCabin : public DialogEntry
{
public:
    void Execute() override;
    void Reset() override { m_bShown = false; }
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bShown = false;

protected:
    // The editor's list this entry opens, unless it is open already.
    virtual void OpenList(const GameObjectPtr& cabin);
};
