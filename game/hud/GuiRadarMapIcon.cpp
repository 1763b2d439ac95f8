/*
 * Keeps a picture centred over its object on the radar map. The constructor sizes the icon, loads
 * its texture, hooks the click and ends in UpdatePosition. That method looks the object up by id
 * on each call, so the icon holds no pointer that could outlive it.
 */
#include "game/hud/GuiRadarMapIcon.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiIds.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiRadarMap.h"

GuiRadarMapIcon::GuiRadarMapIcon(GuiRadarMap& map, const WString& name, uint32 objectId, const WString& tooltip)
    : gui::Picture(map.GetIconLayer(), gui::Picture::TYPE), m_uObjectId(objectId)
{
    SetName(name);
    m_bVisible = true;
    const gui::Picture* prototype = map.GetIconPrototype();
    if (!prototype)
    {
        ErrorAt(u"GuiRadarMap", __LINE__)->Console(u"radarmap not initialized?!");
        return;
    }
    // The size must be set before the place, since UpdatePosition shifts the icon by half its
    // relative size.
    SetPixelSize(prototype->GetPixelWidth(), prototype->GetPixelHeight(), true);
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    if (gui::IGuiTexture* texture = LoadGuiIcon(u"icon_radarmap", u"radarmap", name, scaleU, scaleV))
    {
        SetTextureFrom(texture, scaleU, scaleV);
        SetTextureOffset(0.0f, 0.0f);
    }
    AddEventCallback(gui::evtReleased, NewCallback<MethodCallback<GuiRadarMap>>(&map, &GuiRadarMap::OnMapClicked));
    if (!tooltip.empty())
        SetTooltip(tooltip);
    UpdatePosition(map.GetWorldSize());
}

GuiRadarMapIcon::~GuiRadarMapIcon()
{
    if (gui::Container* parent = GetParent())
        parent->RemoveChild(this);
}

void GuiRadarMapIcon::UpdatePosition(float worldSize)
{
    GameObject* object =
        GameObjectManager::Exists() ? GameObjectManager::GetInstance()->PeekObject(m_uObjectId) : nullptr;
    const NiPoint3* place =
        object && object->HasVariable<NiPoint3>(TRANSLATION) ? &object->GetVariable<NiPoint3>(TRANSLATION) : nullptr;
    // A location without terrain has no size to divide by.
    if (!place || !(worldSize > 0.0f) || !std::isfinite(worldSize) || !std::isfinite(place->x) ||
        !std::isfinite(place->y))
    {
        if (m_bVisible)
            SetVisible(false);
        // Forgets the last place. Otherwise an object that comes back at the same spot would pass
        // for unchanged below and its icon would stay hidden.
        m_bPlaced = false;
        return;
    }
    if (m_bPlaced && m_afPlaced[0] == place->x && m_afPlaced[1] == place->y && m_afPlaced[2] == worldSize)
        return;
    m_afPlaced[0] = place->x;
    m_afPlaced[1] = place->y;
    m_afPlaced[2] = worldSize;
    m_bPlaced = true;
    if (!m_bVisible)
        SetVisible(true);
    // Worked example: on a world of size 1000 an object at (250, 250) with an icon 0.1 wide and
    // high gives 0.25 - 0.05 = 0.2 from the left and 1 - 0.25 - 0.05 = 0.7 from the top.
    SetRelPos(place->x / worldSize - GetRelWidth() / 2.0f, 1.0f - place->y / worldSize - GetRelHeight() / 2.0f, true);
}
