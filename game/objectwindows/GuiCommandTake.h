#pragma once
// The panel's "take": the avatar picks what a plant emits, when it can get there.
#include "game/objectwindows/GuiCommandItem.h"

class GuiCommandTake : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
