/*
 * Finds the chosen event by name and quotes what it costs. The flag m_bSabotage settles both the
 * list to search and the dialog field that holds the name, m_sChosenValue for an act or
 * m_sChosenOffer for a campaign. OfferPrice then works out the amount from the event, the current
 * avatar and the route choice.
 */
#include "game/dialogs/DialogEntrySabotageCost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// What the event costs: a sabotage act its PRICE, a campaign its price per passenger on the
// chosen route or summed over every rented route.
int64 OfferPrice(const GameObject& event, bool allRoutes)
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    const bool marketing = FindValueOr<bool>(event, MARKETING_KEY, false);
    if (allRoutes)
    {
        // Sums in 64 bits over the rented routes alone: prices of 100 and 250 and a third route
        // not rented give 350.
        int64 amount = 0;
        if (!marketing || !avatar)
            return 0;
        for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
            if (route.isrented)
                amount += RandomEventController::GetMarketingPrice(event, avatar, route.startport, route.targetport);
        return amount;
    }
    // An act is done here, as its price depends on neither avatar nor route.
    if (!marketing)
        return FindValueOr<int32>(event, PRICE, 0);
    return RandomEventController::GetMarketingPrice(event, avatar, dialog->m_sChosenRouteStart,
                                                    dialog->m_sChosenRouteTarget);
}
} // namespace

void DialogEntrySabotageCost::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const RandomEventController::EventList& events =
        m_bSabotage ? RandomEventController::GetPlayerEvents() : RandomEventController::GetMarketingEvents();
    const WString sought = ToWide(m_bSabotage ? dialog->m_sChosenValue : dialog->m_sChosenOffer);
    // Any scope but "avatar_all" prices the single route chosen in the dialog, and an act never
    // sums over routes.
    const bool allRoutes = !m_bSabotage && dialog->m_sChosenScope == "avatar_all";
    int64 amount = 0;
    // The search runs on after a match, so of several events with the same name the last one sets
    // the amount. Without a match it stays 0, and 0 is quoted.
    for (const GameObjectPtr& event : events)
        if (event->GetName() == sought)
            amount = OfferPrice(*event, allRoutes);
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(amount), WString(), WString(),
                                            dialog->m_sTextFolder);
    RunEnding(&m_bShown);
}
