#pragma once
// The pie menu's "customize": the customize window and the attachment window on the selected
// object, or both closed again when the customize window is open.
#include "game/objectwindows/GuiCommandItem.h"

class GuiCommandCustomize : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
