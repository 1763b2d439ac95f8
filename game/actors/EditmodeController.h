#pragma once
// Objects that only the location editor shows (way posts, markers): visible while any
// editor dialog is open, hidden otherwise. While the way editor is open, waypoints of
// ways other than the one selected there hide too.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class EditmodeController : public AIController
{
public:
    void OnUpdate(GameObjectPtr object) override;
};
