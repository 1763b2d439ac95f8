#pragma once
// The panel's "operate": the avatar plays its operating animation at the target in reach.
#include "game/objectwindows/GuiCommandItem.h"

class GuiCommandOperate : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
