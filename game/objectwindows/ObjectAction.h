#pragma once
// The player's selection in the scene: the one object picked out, which the game's frame
// marks with the focus effect. The object windows that follow the selection come with
// those windows; until then selecting and dropping keep the id alone.
#include "base/utils/Types.h"

class ObjectAction
{
public:
    // Selects the object; an id no object has (0 among them) drops the selection instead.
    static void SelectObject(uint32 id, bool keepWindows);
    static void DeselectObject(bool keepWindows);
    // The selected object's id, 0 for none.
    static uint32 GetSelectedObject();
};
