#pragma once
// The way cells an actor walked on last: on each update of an actor in way mode on a way
// cell, the cell, its heading and the way cells just behind it to the left and right join
// LASTWAYCELLLIST, oldest first, at most "maxlistsize" long. The actor controllers ask
// whether a cell is remembered and look for a nearby way cell that is not.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "platform/pathengine/cPosition.h"

class LastWayCellListController : public AIController
{
public:
    bool Initialize() override;
    void OnUpdate(GameObjectPtr actor) override;

    static bool IsInLastWayCells(GameObjectPtr actor, int32 cell);
    // A way cell near the cell, not remembered, where the actor can stand, searched depth
    // first over the four neighbours down to depth steps away; cell -1 when there is none.
    static cPosition FindNewWayCell(GameObjectPtr actor, int32 cell, int32 depth);
    // A valid cell of a ready collision world on way ground.
    static bool IsWayCell(int32 cell);

    uint32 GetMaxListSize() const { return m_uMaxListSize; }

private:
    uint32 m_uMaxListSize = 0;
};
