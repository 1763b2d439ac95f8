/*
 * Carries out what the conversation has gathered: it plans an act against a rival or starts
 * campaigns on one or more routes. Execute picks the helper by m_bSabotage, and both take the
 * choices that earlier entries left in the dialog. Nothing is planned or started unless m_iAnswer
 * is 0.
 */
#include "game/dialogs/DialogEntrySabotageEnd.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/RandomEventController.h"
#include "game/users/UserManager.h"

namespace
{
void StartSabotage()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    UserManager* users = USERMANAGER();
    if (dialog->m_iAnswer != 0)
        return;
    GameObjectPtr rival;
    users->GetAvatarByPlayernumber(rival, dialog->m_iPlayerNumber);
    if (!rival)
        return;
    // The rival's avatar is the target unless the airplane detour was offered; then the object
    // shown last takes its place.
    GameObjectPtr target = rival;
    if (dialog->m_bAirplaneTargetOffered)
    {
        // Emptied first, so that a failed lookup ends the act instead of turning it on the avatar.
        target = nullptr;
        GameObjectManager* objects = GameObjectManager::GetInstance();
        if (!objects || !objects->GetObject(dialog->m_uShownObjectId, &target) || !target)
            return;
    }
    RandomEventController::PlanSabotage(dialog->m_sChosenValue, users->GetCurrentUserPlayernumber(),
                                        dialog->m_iPlayerNumber, target);
}

void StartCampaign()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    UserManager* users = USERMANAGER();
    const int32 player = users->GetCurrentUserPlayernumber();
    // The own airline's campaign has no victim.
    if (dialog->m_iPlayerNumber == player)
        dialog->m_iPlayerNumber = -1;
    // Tested after the number above is replaced, so the -1 stays in the dialog even when the
    // answer is no.
    if (dialog->m_iAnswer != 0)
        return;
    const WString name = ToWide(dialog->m_sChosenOffer);
    // One picked route means one campaign, and the return keeps it apart from the scope for all
    // routes.
    if (dialog->m_sChosenScope == "avatar_thisone")
    {
        RandomEventController::StartMarketingCampaign(player, name, dialog->m_sChosenRouteStart,
                                                      dialog->m_sChosenRouteTarget, dialog->m_iPlayerNumber);
        return;
    }
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    // A scope that is neither of the two names starts nothing.
    if (dialog->m_sChosenScope != "avatar_all" || !avatar)
        return;
    // A copy: a campaign may change the route table while it runs.
    const RouteManager::Routes routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
    // One campaign per rented route: with three of five routes rented, three start, all with the
    // same m_iPlayerNumber.
    for (const RouteManager::Route_t& route : routes)
        if (route.isrented)
            RandomEventController::StartMarketingCampaign(player, name, route.startport, route.targetport,
                                                          dialog->m_iPlayerNumber);
}
} // namespace

void DialogEntrySabotageEnd::Execute()
{
    RunOpening(false);
    if (m_bSabotage)
        StartSabotage();
    else
        StartCampaign();
}
