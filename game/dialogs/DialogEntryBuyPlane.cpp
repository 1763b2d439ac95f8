/*
 * Settles a deal over the airplane in the window's m_uShownObjectId and afterwards offers the
 * children, whether the deal went through or a box refused it. Buying checks the fleet limit and
 * leaves the purchase to the host; selling checks owner and idleness and leaves the sale to
 * AirplaneController.
 */
#include "game/dialogs/DialogEntryBuyPlane.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneController.h"
#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

void DialogEntryBuyPlane::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (const GameObjectPtr airplane = LookupObject(dialog->m_uShownObjectId))
    {
        if (m_bSell)
            Sell(airplane);
        else
            Buy();
    }
    dialog->HideAllRows();
    dialog->m_bRowsWaitForText = false;
    dialog->ShowCurrentEntry();
}

void DialogEntryBuyPlane::Buy()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Without an avatar nothing is bought and no box appears.
    if (!avatar)
        return;
    // A negative count is raised to 0, because the cast below would turn -1 into 4294967295 and
    // read as a full fleet. With a limit of 10, owning 9 still allows a purchase and owning 10
    // does not.
    const int32 owned = std::max(0, PlayerController::CountAirplanes(avatar));
    if (BALANCE()->m_Settings.maxnumplanes > uint32(owned))
        DialogsHost::Get()->BuyShownAirplane();
    else
        DialogEntryTargets::ShowBox(u"captionmaxnumplanesreached", u"textmaxnumplanesreached", true);
}

void DialogEntryBuyPlane::Sell(const GameObjectPtr& airplane)
{
    // The list may show a rival's fleet (a sabotage talk's choice): only the player's own
    // airplane is sold, or its value would be booked for the player.
    const int32 owner = FindValueOr<int32>(*airplane, PLAYERNUMBER, -1);
    // An airplane without PLAYERNUMBER reads as -1; the first test keeps that from matching a
    // current player number that is negative too.
    if (owner >= 0 && owner == USERMANAGER()->GetCurrentUserPlayernumber() && AirplaneController::IsIdle(airplane))
        AirplaneController::SellAirplane(airplane);
    else
        DialogEntryTargets::ShowBox(u"captionsalenotpossible", u"textsalenotpossible", true);
}
