// Game: the focus system's marks follow the player's selection and the pointer.
#include <cstring>

#include "base/application/ApplicationState.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Manager.h"
#include "engine/main/NiCamera.h"
#include "game/app/Game.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
bool SelectionObjectExists(uint32 id, GameObjectPtr* out)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() ||
        !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        return false;
    if (out)
        *out = object;
    return true;
}

// Where the camera stands and looks, to notice a view that moved under a still pointer.
void SelectionViewOf(const NiCamera& camera, float (&view)[12])
{
    const NiPoint3& at = camera.GetWorldTranslate();
    view[0] = at.x;
    view[1] = at.y;
    view[2] = at.z;
    std::memcpy(view + 3, camera.GetWorldRotate().m_afEntry, sizeof(float) * 9);
}
} // namespace

void Game::UpdateSelection(NiCamera& camera)
{
    if (!CFocusSystemImpl::Exists())
        return;
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // An object that went away takes the selection with it.
    if (focus->m_uiFocusId != 0 && !SelectionObjectExists(focus->m_uiFocusId, nullptr))
    {
        ObjectAction::DeselectObject(true);
        // A deselection that keeps still (placing, the dressing room) keeps no dead id.
        if (focus->m_uiFocusId != 0)
            focus->ClearFocus();
    }
    focus->SetFocus(focus->m_uiFocusId, FindHoveredObject(camera));
}

bool Game::PicksPartItself(const GameObjectPtr& part) const
{
    // The state that selects the part itself (the designer agency, the editors) picks it; one
    // that selects only its holder (the airport) has the pick climb on, so that the pointer, the
    // click and the avatar's way all meet the holder.
    return ObjectAction::ResolveSelectable(part, nullptr);
}

uint32 Game::FindHoveredObject(NiCamera& camera)
{
    // Over a window the pointer points at the window, not at the scene behind it.
    int32 x = 0, y = 0;
    if (!GetMousePosition(x, y) || (gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui()))
    {
        m_bHoverKnown = false;
        return m_uHoverId = 0;
    }
    float view[12];
    SelectionViewOf(camera, view);
    if (!m_bHoverKnown || x != m_iHoverX || y != m_iHoverY ||
        std::memcmp(view, m_afHoverView, sizeof view) != 0)
    {
        m_bHoverKnown = true;
        m_iHoverX = x;
        m_iHoverY = y;
        std::memcpy(m_afHoverView, view, sizeof view);
        m_uHoverId = GRAPHICSYSTEM()->PickObject(x, y);
    }
    // Only what the state lets the player select lights up.
    GameObjectPtr object;
    ApplicationState* state = GetState(GetCurrentState());
    if (!SelectionObjectExists(m_uHoverId, &object) || !state || !state->IsObjectSelectable(object))
        return 0;
    return m_uHoverId;
}
