#pragma once
// The mission selection: the mission offered first when the window opens. Choosing and
// starting a mission come with the window's layout.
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

    WString m_sPreselectedMission;

private:
    bool m_bShown = false;
};

GuiMissionSelection* GUIMISSIONSELECTION();
