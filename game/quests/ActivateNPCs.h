#pragma once
// The quest command "activatenpcs": the rival airlines are handed to the computer, or taken
// back. The local user's airline, player 0, is never touched.
#include "base/QuestSystem/Command.h"

class ActivateNPCs : public Command
{
public:
    ActivateNPCs();

    // NPC := "activate" on every rival's avatar that carries it; always true.
    bool Execute() override;
    // "activate" is required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    bool m_bActivate = false;
};
