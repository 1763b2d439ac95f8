#include "game/hud/GuiObjectInfo.h"

GuiBaseObjectInfo::GuiBaseObjectInfo() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"objectinfo")
{
}

GuiBaseObjectInfo::~GuiBaseObjectInfo() = default;

void GuiBaseObjectInfo::SetTarget(GuiBaseObjectInfo* window, uint32 targetId, GameObjectPtr object)
{
    if (!window)
        return;
    window->m_iCurrentPage = 0;
    if (window->m_iPickedIndex != -1)
    {
        window->m_iPickedIndex = -1;
        window->Refresh();
    }
    window->m_iCurrentPage = 0;
    if (targetId != 0 || !object)
    {
        window->m_uTargetId = targetId;
        window->m_pHeldTarget.Release();
    }
    else
    {
        window->m_pHeldTarget = object;
        window->m_uTargetId = 0;
    }
    // The argument still holds its reference here, so the object lives through the refresh.
    window->Refresh();
    object.Release();
}
