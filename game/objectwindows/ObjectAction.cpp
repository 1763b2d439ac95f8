#include "game/objectwindows/ObjectAction.h"

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "game/hud/GuiRadarMap.h"

namespace
{
uint32 s_uiSelectedObject = 0;
} // namespace

void ObjectAction::SelectObject(uint32 id, bool keepWindows)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() ||
        !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
    {
        DeselectObject(keepWindows);
        return;
    }
    s_uiSelectedObject = id;
    if (GuiRadarMap::Exists())
        GUIRADARMAP()->UpdateSelectionIcon(id);
}

void ObjectAction::DeselectObject(bool /*keepWindows*/)
{
    s_uiSelectedObject = 0;
    if (GuiRadarMap::Exists())
        GUIRADARMAP()->UpdateSelectionIcon(0);
}

uint32 ObjectAction::GetSelectedObject()
{
    return s_uiSelectedObject;
}
