#pragma once
// What a window of command items is to its items: it knows the object they act on and
// evaluates them all again, as after a command ran. The pie menu and the avatar's command
// panel implement it; their items (GuiCommandItem.h) hold it, not owned.
#include "base/gameobject/GameObjectPtr.h"

class GuiCommandItemParent
{
public:
    virtual ~GuiCommandItemParent() = default;

    // The target found again and every item updated against it; false.
    virtual bool UpdateItems() = 0;
    // The object the items act on; null without one.
    virtual void GetTargetObject(GameObjectPtr& out) = 0;
};
