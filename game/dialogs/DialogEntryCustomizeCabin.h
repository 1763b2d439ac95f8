#pragma once
// The configure entry for the cabin's colours: it opens the texture list on the seat part
// instead of the cabin part list.
#include "game/dialogs/DialogEntryConfigureCabin.h"

class DialogEntryCustomizeCabin : public DialogEntryConfigureCabin
{
protected:
    void OpenList(const GameObjectPtr& cabin) override;
};
