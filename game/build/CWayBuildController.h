#pragma once
// Draws ways with the "waytool": while the player drags, the tool object walks the path from
// the start to the cursor and the ground under a brush becomes way ground as a preview; a
// click commits the cells, charged, and the next segment starts where the last ended. The
// "start" and "end" markers of the data folder "cursor" show the two ends.
#include "game/build/CPathBuildController.h"

class CWayBuildController : public CPathBuildController
{
public:
    CWayBuildController() : CPathBuildController(3500.0f) {}

    bool Begin(GameObjectPtr tool) override;
    bool Update(GameObjectPtr tool) override;
    bool Commit(GameObjectPtr tool) override;
    void End() override;

    uint32 CreateMarker(const WString& name, const cPosition& position, float height);
    void ApplyBrushWidth(GameObjectPtr tool);

    // The tool walks its path in steps of this length.
    static constexpr float kWalkStep = 50.0f;

    uint32 m_uiStartMarkerId = 0;
    uint32 m_uiEndMarkerId = 0;

private:
    void PutMarker(uint32 id, const GameObjectPtr& tool) const;
};
