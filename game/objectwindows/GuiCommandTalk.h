#pragma once
// The panel's "talk": the avatar turns to the target and talks; a target that runs a shop greets it and opens the shop.
#include "game/objectwindows/GuiCommandItem.h"

class GuiCommandTalk : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
