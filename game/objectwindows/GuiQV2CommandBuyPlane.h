#pragma once
// The panel's "buy", offered while the airplane configurator shows an airplane; the purchase is the configurator's own, so a click only refreshes the panel.
#include "game/objectwindows/GuiCommandItem.h"

class GuiQV2CommandBuyPlane : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
