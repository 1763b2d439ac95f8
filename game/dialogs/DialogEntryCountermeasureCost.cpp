/*
 * Works out what the chosen countermeasure costs and puts both amounts into the text. It relies on
 * the player number and the chosen value that earlier entries left in the dialog, and charges
 * nothing itself.
 */
#include "game/dialogs/DialogEntryCountermeasureCost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"

void DialogEntryCountermeasureCost::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (dialog->m_iAnswer == 1 || dialog->m_sChosenValue.empty())
    {
        dialog->RestartDialog();
        return;
    }
    const int32 player = dialog->m_iPlayerNumber;
    const GameObjectPtr countermeasure = RandomEventController::FindCountermeasure(dialog->m_sChosenValue);
    // Both amounts stay 0 when the countermeasure is unknown or booked already, and the text is
    // still shown with them.
    int64 price = 0;
    int64 upkeep = 0;
    if (countermeasure && !RandomEventController::IsCountermeasureBooked(player, dialog->m_sChosenValue))
    {
        price = FindValueOr<int32>(*countermeasure, PRICE, 0);
        upkeep = FindValueOr<int32>(*countermeasure, MAINTENANCE, 0);
        // This kind of upkeep is due for each airplane: 500 with 3 airplanes gives 1500. Other
        // types keep the plain amount.
        if (FindValueOr<String>(*countermeasure, MAINTENANCETYPE, String()) == "perairplane")
        {
            STDvector<int32> counts;
            AirplaneCtrl::CountAirplanesPerPlayer(counts);
            // The player number is checked against the counts before it is used as an index; a
            // number outside them counts as no airplanes.
            upkeep *= player >= 0 && std::size_t(player) < counts.size() ? counts[std::size_t(player)] : 0;
        }
    }
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(price), BALANCE()->FormatMoney(upkeep),
                                            WString(), dialog->m_sTextFolder);
    RunEnding(&m_bShown);
}
