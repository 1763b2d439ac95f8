#include "game/airplanewindows/GuiAirplaneList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "game/airline/AirplaneCtrl.h"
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

void GuiAirplaneList::Refresh()
{
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(m_iPlayerNumber, airplanes);
    m_Airplanes.clear();
    for (const GameObjectPtr& airplane : airplanes)
        m_Airplanes.push_back(airplane->GetId());
    m_uSelectedId = GetSelectedEntry();
}

uint32 GuiAirplaneList::GetSelectedEntry() const
{
    for (const uint32 id : m_Airplanes)
        if (id == m_uSelectedId)
            return id;
    return 0;
}

void GuiAirplaneList::NameAirplane(uint32 id, const WString& name)
{
    if (id == 0)
        return;
    bool listed = false;
    for (const uint32 listedId : m_Airplanes)
        listed = listed || listedId == id;
    if (!listed)
        m_Airplanes.push_back(id);
    m_Names[id] = name;
}

void GuiAirplaneList::SelectAirplane(uint32 id)
{
    m_uSelectedId = 0;
    for (const uint32 listedId : m_Airplanes)
        if (listedId == id)
            m_uSelectedId = id;
    if (m_uSelectedId != 0)
        AirplaneWindowsHost::Get()->OnAirplaneSelected(m_uSelectedId);
}
