#include "game/hud/GuiRadarMap.h"

#include "base/gameobject/GameObject.h"

GuiRadarMap* GUIRADARMAP()
{
    return GuiRadarMap::Instance();
}

void GuiRadarMap::AddObjectIcon(GameObjectPtr /*object*/) {}

void GuiRadarMap::RemoveObjectIcon(uint32 /*id*/) {}
