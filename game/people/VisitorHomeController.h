#pragma once
// Where visitors come from ("visitorhome"): an open home within its hours lets one visitor in
// per update while fewer visitors are in the game than the reach of the marketing campaign
// in turn, of a kind from that campaign or from the culture of the player's home port. The
// economy admits the visitor and books the home's fee; the home hands it a rain item and a
// warming or cooling one from its PROVIDEITEMLIST. A network client or a replay makes none:
// the visitors come to it replicated or recorded.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class VisitorHomeController : public AIController
{
public:
    void OnUpdate(GameObjectPtr home) override;

    // The new visitor, or empty when none came.
    GameObjectPtr SpawnVisitor(const GameObjectPtr& home) const;
    // How many visitors the campaign keeps in the game: its range fading linearly over its
    // duration, never below one.
    static uint32 GetCampaignLimit(const GameObjectPtr& campaign);

private:
    // The campaign every home considers during this interval of ticks; empty without any.
    GameObjectPtr GetCampaignInTurn() const;
};
