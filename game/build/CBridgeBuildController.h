#pragma once
// Lays bridges with the "bridgetool": a level deck on pillars (the fence's posts and parts)
// from the start to the first obstacle or to the cursor post, at the ground height where it
// ends. While a segment is previewed the pillar it starts from is lifted to the deck; a
// commit keeps the lift and End without one puts the pillar back. Each new pillar levels the
// ground at its foot.
#include "game/build/CFenceBuildController.h"

class CBridgeBuildController : public CFenceBuildController
{
public:
    bool Begin(GameObjectPtr tool) override;
    void End() override;
    bool BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points, const STDvector<NiPoint3>* given) override;
    void CommitObject(GameObjectPtr object) override;

    // The ground around a pillar's foot that its commit levels, beyond its own size.
    static constexpr float kPillarMargin = 100.0f;

    bool m_bStartRaised = false;
    float m_fStartHeight = 0.0f;
};
