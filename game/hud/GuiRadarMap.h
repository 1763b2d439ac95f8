#pragma once
// The radar map window: an icon for every active object of the location. Until the window
// comes, adding and dropping icons does nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiRadarMap : public Singleton<GuiRadarMap>
{
public:
    void AddObjectIcon(GameObjectPtr object);
    // Also forgets the window's own references to the object.
    void RemoveObjectIcon(uint32 id);
};

GuiRadarMap* GUIRADARMAP();
