#include "game/objectwindows/GuiAirportPieMenu.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Picture.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
bool FindAirportMenuObject(uint32 id, GameObjectPtr& out)
{
    return id != 0 && GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, &out) && out;
}
} // namespace

GuiAirportPieMenu* GUIAIRPORTPIEMENU()
{
    return GuiAirportPieMenu::Instance();
}

GuiAirportPieMenu::GuiAirportPieMenu()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"piemenu")
{
}

bool GuiAirportPieMenu::BuildControls()
{
    m_pLineAnchor = FindLineAnchor(*this);
    return m_pLineAnchor != nullptr;
}

void GuiAirportPieMenu::ResolveTarget()
{
    m_uTargetId = ObjectAction::GetSelectedObject();
    GameObjectPtr object;
    if (!FindAirportMenuObject(m_uTargetId, object) || object->GetBoolVariable(AIRPLANE))
        return;
    // A city or a building stands for the airport it is linked to first.
    const uint32 linked = ObjectLinkManager::GetInstance()->GetLinkedId(object, 0);
    GameObjectPtr port;
    m_uTargetId = FindAirportMenuObject(linked, port) && port->GetBoolVariable(PORT) ? linked : 0;
}

bool GuiAirportPieMenu::HasTarget()
{
    ResolveTarget();
    GameObjectPtr target;
    return FindAirportMenuObject(m_uTargetId, target) &&
           (target->GetBoolVariable(AIRPLANE) || target->GetBoolVariable(PORT));
}

void GuiAirportPieMenu::Show()
{
    if (!HasTarget())
        return;
    GuiAppContainer::Show();
}

void GuiAirportPieMenu::Hide()
{
    m_uTargetId = 0;
    GuiAppContainer::Hide();
}

void GuiAirportPieMenu::DrawConnector(NiCamera* camera)
{
    if (!m_uTargetId || !(IsOpening() || IsOpen()) || !GraphicSystemImpl::Exists())
        return;
    int32 x = 0, y = 0;
    PieMenuAnchor(*this, m_pLineAnchor, x, y);
    uint32 lineTo = m_uTargetId;
    GameObjectPtr target;
    if (FindAirportMenuObject(m_uTargetId, target) && target->GetBoolVariable(PORT) &&
        !target->GetBoolVariable(GRAPHIC))
        lineTo = ObjectLinkManager::GetInstance()->GetLinkedId(target, 0);
    GRAPHICSYSTEM()->DrawLineToObject(lineTo, camera, x, y, 255, 255, 255, false);
}
