/*
 * Opens one of two list windows, picked by name, and points it at the player number held by the
 * multiple-choice dialog. That number is read at execution, so the dialog's choice must be made
 * before this command runs.
 */
#include "game/quests/GuiOpenListForDialog.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

GuiOpenListForDialog::GuiOpenListForDialog() : Command(kCmdGuiOpenListForDialog) {}

bool GuiOpenListForDialog::LoadParameters(XMLFile& reader)
{
    return reader.Read("name", &m_sListName);
}

bool GuiOpenListForDialog::Execute()
{
    const int32 player = GUIMULTIPLECHOICEDIALOG()->m_iPlayerNumber;
    if (m_sListName == "airplane")
    {
        GuiAirplaneList* list = GUIAIRPLANELIST();
        if (!list->IsOpen())
            list->Open();
        // Opening may leave the list uninitialised; the command then ends as done, without setting
        // the player.
        if (!list->m_bInitialised)
            return true;
        list->SetPlayerOverride(player);
        // Without a valid airline the list keeps what it shows.
        if (player >= 0 && player < USERMANAGER()->m_iPlayerCount)
        {
            // With 4 players, the numbers 0 to 3 get here. The current object is deselected before
            // the list changes its state.
            ObjectAction::DeselectObject(true);
            list->SetState(0);
        }
        return true;
    }
    if (m_sListName == "route")
    {
        GuiRentedRouteList* list = GUIRENTEDROUTELIST();
        if (!list->IsOpen())
            list->Open();
        // The state is set before the player is shown.
        list->SetState(1);
        list->ShowPlayer(player);
        return true;
    }
    return false;
}
