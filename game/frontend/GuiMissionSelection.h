#pragma once
// The mission selection: the mission offered first when the window opens, one button per
// mission (m_Missions, filled by whoever knows the missions; empty until the window's
// layout comes), and the start of the selected one, recorded; what a start sets going is
// the new game's.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiMissionSelection : public GuiAppContainer, public Singleton<GuiMissionSelection>
{
public:
    GuiMissionSelection();

    bool BuildControls() override { return true; }
    void Open() override;
    void Close() override;
    bool IsShown() const { return m_bShown; }
    // The button at that index becomes the selected mission; ignored when out of range.
    void SelectMission(int32 index);
    // Closes the window with the selected mission as the chosen one; nothing without one.
    void StartSelectedMission();
    const WString& GetSelectedMission() const { return m_sSelectedMission; }

    STDvector<WString> m_Missions;

    // The mission the window opens with selected (the one chosen last).
    void SetPreselectedMission(const WString& mission) { m_sPreselectedMission = mission; }
    WString m_sPreselectedMission;

    // The difficulty the player chose for the mission, and the highest one offered.
    uint16 m_uDifficultyLevel = 0;
    uint16 m_uMaxDifficultyLevel = 2;

private:
    WString m_sSelectedMission;
    bool m_bShown = false;
};

GuiMissionSelection* GUIMISSIONSELECTION();
