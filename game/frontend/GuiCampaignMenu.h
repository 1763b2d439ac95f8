#pragma once
// The campaign map menu: the campaign missions of the user's level access on the map
// selection's layout, their start values shown but not editable. It opens on the first
// mission not yet solved; a started mission restarts after a question.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiBaseMapSelection.h"

class GuiCampaignMenu : public GuiBaseMapSelection, public Singleton<GuiCampaignMenu>
{
public:
    GuiCampaignMenu() : GuiBaseMapSelection(true) {}

    void Show() override;
    void FillEntries() override;
    void StartSelected() override;
    void RestartSelected() override;
};

GuiCampaignMenu* GUICAMPAIGNMENU();
