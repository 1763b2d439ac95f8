#include "game/airplanewindows/GuiAirplaneList.h"

#include <string>

#include "base/utils/CallRecord.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"

GuiAirplaneList* GUIAIRPLANELIST()
{
    return GuiAirplaneList::Instance();
}

void GuiAirplaneList::LoadLayout()
{
    m_bLayoutLoaded = true;
    CallRecord::Add("GuiAirplaneList::LoadLayout", 0);
}

void GuiAirplaneList::SetListType(int32 type)
{
    CallRecord::Add("GuiAirplaneList::SetListType " + std::to_string(type), 0);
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
    CallRecord::Add("GuiAirplaneList::SelectFirstAirplane", m_uSelectedId);
    if (m_uSelectedId == 0)
        return false;
    AirplaneWindowsHost::Get()->OnAirplaneSelected(m_uSelectedId);
    return true;
}

void GuiAirplaneList::Hide()
{
    m_bOpen = false;
    m_bOpening = false;
    CallRecord::Add("GuiAirplaneList::Hide", 0);
}
