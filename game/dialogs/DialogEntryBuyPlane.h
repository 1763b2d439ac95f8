#pragma once
// Buys the airplane the configurator shows, or sells the airplane priced before, or tells in a
// box why it cannot (the fleet is full, the airplane is flying or is not the player's); then
// the entry's children are offered at once.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyPlane : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bSell = false;

private:
    void Buy();
    void Sell(const GameObjectPtr& airplane);
};
