#include "game/airplanewindows/GuiAirplaneList.h"

#include "game/airplanewindows/AirplaneWindowsHost.h"

GuiAirplaneList* GUIAIRPLANELIST()
{
    return GuiAirplaneList::Instance();
}

void GuiAirplaneList::LoadLayout()
{
    m_bLayoutLoaded = true;
}

void GuiAirplaneList::SetListType(int32 type)
{
    if (type < 0 || type > 2)
    {
        Hide();
        return;
    }
    m_iListType = type;
}

bool GuiAirplaneList::SelectFirstAirplane()
{
    m_uSelectedId = m_Airplanes.empty() ? 0 : m_Airplanes.front();
    if (m_uSelectedId == 0)
        return false;
    AirplaneWindowsHost::Get()->OnAirplaneSelected(m_uSelectedId);
    return true;
}

void GuiAirplaneList::Hide()
{
    m_bOpen = false;
    m_bOpening = false;
}
