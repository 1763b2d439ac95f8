/*
 * Finds a game window by name and opens it in a given state, or closes it.
 */
#include "game/quests/GuiOpenMenu.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"

GuiOpenMenu::GuiOpenMenu() : Command(kCmdGuiOpenMenu) {}

bool GuiOpenMenu::LoadParameters(XMLFile& reader)
{
    String name;
    // Both keys are required, so a quest must say outright whether it opens or closes; "state"
    // matters only for opening.
    if (!reader.Read("name", &name) || !reader.Read("open", &m_bOpen))
        return false;
    m_sName = ToWide(name);
    reader.Read("state", &m_uState, true);
    return true;
}

bool GuiOpenMenu::Execute()
{
    GuiAppContainer* window = FindGameWindow(m_sName);
    // An unknown window name counts as done, so true is returned.
    if (!window)
        return true;
    if (m_bOpen)
    {
        // The layer is loaded before the state is set, and the window opens last, already in that
        // state.
        window->LoadGuiLayer(false);
        window->SetState(m_uState);
        window->Open();
    }
    else
        window->Close();
    return true;
}
