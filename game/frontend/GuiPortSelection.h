#pragma once
// The home-port selection: the airports of the running game on the map selection's layout;
// "continue" takes the selected one as home port and starts free play.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiBaseMapSelection.h"

class GuiPortSelection : public GuiBaseMapSelection, public Singleton<GuiPortSelection>
{
public:
    GuiPortSelection() : GuiBaseMapSelection(false) {}

    void Show() override;
    void StartSelected() override;
    void RestartSelected() override {}
    void OnSettingClicked(gui::Component* /*sender*/) override {}
    void FillEntries() override;
    void ShowSelectedDetails() override;

    // The user manager's choice: a loaded user's HOMEPORTNAME.
    void SetHomePortName(const String& port) { m_sHomePortName = port; }

    // The selected port.
    String m_sHomePortName;
};

GuiPortSelection* GUIPORTSELECTION();
