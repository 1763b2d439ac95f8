#pragma once
// The base of the object information windows (the selection's and the trade shop's): the page
// shown, an object picked by a press, and the target, an object id or a held object.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiBaseObjectInfo : public GuiAppContainer
{
public:
    GuiBaseObjectInfo();
    ~GuiBaseObjectInfo() override;

    bool BuildControls() override { return true; }

    // Points the window at an id (0 none) or, with id 0, at the object given; the call owns the
    // reference passed and drops it before it returns, after the window's refresh.
    static void SetTarget(GuiBaseObjectInfo* window, uint32 targetId, GameObjectPtr object);

    // 0 none.
    int32 m_iCurrentPage = 0;
    // -1 none.
    int32 m_iPickedIndex = -1;
    // 0 none.
    uint32 m_uTargetId = 0;
    GameObjectPtr m_pHeldTarget;
};
