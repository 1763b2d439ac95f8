#include "game/hud/GuiRadarMap.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"

GuiRadarMap* GUIRADARMAP()
{
    return GuiRadarMap::Instance();
}

void GuiRadarMap::AddObjectIcon(GameObjectPtr object)
{
    if (object)
        CallRecord::Add("GuiRadarMap::AddObjectIcon", object->GetId());
}

void GuiRadarMap::RemoveObjectIcon(uint32 id)
{
    CallRecord::Add("GuiRadarMap::RemoveObjectIcon", id);
}
