#pragma once
// On yes installs the chosen equipment in the chosen airplane, or in all of the player's
// airplanes; the installation charges it.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEquipmentEnd : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    // The meeting's tick does not run it again: it would charge a second time.
};
