/*
 * Lists the campaign missions on the shared map selection and starts or resets the selected one.
 * Show refills the entries, rebuilds the rows and then selects, because m_iSelected indexes both
 * lists. Starting and restarting turn that index into a key and look the mission up afresh in
 * LevelAccess.
 */
#include "game/frontend/GuiCampaignMenu.h"

#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "game/users/LevelAccess.h"

namespace
{
constexpr int32 kCampaignYes = 3;
constexpr int32 kCampaignNo = 4;
constexpr int32 kCampaignNone = 11;
} // namespace

GuiCampaignMenu* GUICAMPAIGNMENU()
{
    return GuiCampaignMenu::Instance();
}

void GuiCampaignMenu::FillEntries()
{
    // False asks for the missions instead of the maps.
    FillFromLevelAccess(false);
}

void GuiCampaignMenu::Show()
{
    if (!m_bInitialised)
        return;
    m_pDefaultShot = m_pMapShot->GetTexture();
    m_pMapShot->SetVisible(false);
    GuiAppContainer::Show();
    FillEntries();
    RebuildRows();
    if (m_rows.empty())
        return;
    // The first mission not yet solved; with all solved the earlier choice stays.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].completed)
        {
            // With the completed states yes, yes, no, this selects index 2.
            m_iSelected = static_cast<int32>(i);
            break;
        }
    // An index kept from an earlier showing may not fit the refilled lists, so it is checked
    // against the entries and the rows.
    if (HasSelection() && m_iSelected < static_cast<int32>(m_rows.size()))
    {
        m_rows[static_cast<size_t>(m_iSelected)]->m_pSelected->SetVisible(true);
        ShowSelectedDetails();
    }
    else
        m_iSelected = -1;
}

void GuiCampaignMenu::StartSelected()
{
    if (!m_bInitialised || !HasSelection())
        return;
    const String key = SelectedKey();
    // Missions take their own values: nothing edited is passed on.
    const NewGameSettings settings;
    LevelAccessEntry* mission = LevelAccess::Find(LevelAccess::CampaignMissions(), key);
    if (mission && LevelAccess::StartLevel(mission, settings, key, false, false))
        Close();
    else
        ShowFailure(u"captionnomission", u"textnomission");
}

void GuiCampaignMenu::RestartSelected()
{
    if (!m_bInitialised || !HasSelection())
        return;
    // Any answer but kCampaignYes leaves the mission as it is.
    if (GUIMANAGER()->ShowMessageBox(u"captionrestartlevel", u"textrestartlevel", kCampaignYes, kCampaignNone,
                                     kCampaignNo, WString(), WString(), WString(), WString()) != kCampaignYes)
        return;
    const String key = SelectedKey();
    LevelAccessEntry* mission = LevelAccess::Find(LevelAccess::CampaignMissions(), key);
    if (!mission || !LevelAccess::ResetLevel(mission, key))
        ShowFailure(u"nomission", u"Could not find mission!");
    // The list is read again even after a failed reset, so the rows follow the state LevelAccess
    // holds.
    FillEntries();
    RebuildRows();
    ShowSelectedDetails();
}
