#include "game/frontend/GuiMissionSelection.h"

#include "base/utils/ErrorLog.h"

GuiMissionSelection* GUIMISSIONSELECTION()
{
    return GuiMissionSelection::Instance();
}

GuiMissionSelection::GuiMissionSelection()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"missionselection")
{
}

void GuiMissionSelection::Open()
{
    // Shown also without its layout: the mission chosen so far is what callers read.
    m_bShown = true;
    ErrorAt(u"GuiMissionSelection", __LINE__)->DebugFormat(u"Mission selection opened with #", m_sPreselectedMission);
    GuiAppContainer::Open();
}

void GuiMissionSelection::Close()
{
    m_bShown = false;
    GuiAppContainer::Close();
}

void GuiMissionSelection::SelectMission(int32 index)
{
    if (index < 0 || static_cast<uint32>(index) >= m_Missions.size())
        return;
    m_sSelectedMission = m_Missions[static_cast<uint32>(index)];
}

void GuiMissionSelection::StartSelectedMission()
{
    if (m_sSelectedMission.empty())
        return;
    m_sPreselectedMission = m_sSelectedMission;
    ErrorAt(u"GuiMissionSelection", __LINE__)->DebugFormat(u"Mission # started", m_sSelectedMission);
    Close();
}
