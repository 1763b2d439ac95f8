#pragma once
// The panel's "upgrade": the attachment window for the selected object, opened or closed again.
#include "game/objectwindows/GuiCommandItem.h"

class GuiQV2CommandModifyAttachments : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
