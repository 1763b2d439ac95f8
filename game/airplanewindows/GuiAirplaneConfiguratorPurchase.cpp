// The configurator's purchases: the shown airplane itself (a new offer or a used one of the
// market) or a new copy of the shown model. Every check that can refuse comes before the
// first change, so a refused purchase leaves the game as it was and never gives an airplane
// away.
#include "base/ai/AnimCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace
{
GameObjectPtr PurchaseObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::GetInstance()->GetObject(id, &object))
        return object;
    return GameObjectPtr();
}

// The object itself or the first ancestor through PARENTID that is an airplane; a ring of
// damaged links ends the walk.
GameObjectPtr AirplaneAbove(GameObjectPtr object)
{
    for (uint32 steps = 0; object && steps < 64; ++steps)
    {
        if (object->GetBoolVariable(AIRPLANE))
            return object;
        object = object->HasVariable<uint32>(PARENTID) ? PurchaseObject(object->GetVariable<uint32>(PARENTID))
                                                       : GameObjectPtr();
    }
    return GameObjectPtr();
}

void ClosePartList()
{
    if (GameWindowAccessor accessor = FindWindowAccessor("GuiAirplanePartList"))
        if (GuiAppContainer* window = accessor())
            window->Close();
}
} // namespace

bool GuiAirplaneConfigurator::FindPurchase(GameObjectPtr& airplane, GameObjectPtr& avatar) const
{
    const GameObjectPtr shown = PurchaseObject(m_uShownAirplaneId);
    if (!shown || !UserManager::Exists())
        return false;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    airplane = AirplaneAbove(shown);
    return avatar && airplane;
}

void GuiAirplaneConfigurator::BuyShownAirplane()
{
    // 1. to 3. and 6.: the checks, before anything changes.
    GameObjectPtr airplane;
    GameObjectPtr avatar;
    if (!FindPurchase(airplane, avatar))
        return;
    const uint32 id = airplane->GetId();
    if (USERMANAGER()->IsUserActor(avatar->GetId(), id))
        return;
    const bool used = m_iListMode == 2;
    const uint32 marketId = used ? MarketplaceController::GetFirstMarketId() : 0;
    if (used && (!MARKETPLACE() || !MARKETPLACE()->IsInMarket(airplane)))
        return;
    // The market lets go of it before it is the user's, so that it is never both.
    if (used && !MARKETPLACE()->BuyFromMarket(marketId, id, false, false))
        return;
    if (!USERMANAGER()->AddUserObject(avatar->GetId(), id, false))
    {
        ErrorAt(u"GuiAirplaneConfigurator", __LINE__)->Console(u"The airplane could not become the user's");
        return;
    }
    // 4. and 5.
    if (used)
        ActorController::Interact(airplane, GameObjectPtr(), AnimCodes::GetCode("stand"), 0, String());
    CompletePurchase(airplane, avatar, used);
    // 10.
    m_uShownAirplaneId = 0;
    // 12. The bought airplane is no offer any more and survives the renewal.
    GuiAirplaneList* list = GUIAIRPLANELIST();
    if (list->m_iMode == 1)
    {
        list->ReplacePresetAirplane(id);
        list->DestroyPresetAirplanes();
        list->CreatePresetAirplanes();
    }
    // 14.
    ClosePartList();
    ObjectAction::DeselectObject(true);
}

void GuiAirplaneConfigurator::BuyNewAirplane()
{
    GameObjectPtr model;
    GameObjectPtr avatar;
    if (!FindPurchase(model, avatar))
        return;
    const GameObjectPtr copy = AirplaneController::CloneAirplane(model);
    if (!copy || !PurchaseObject(copy->GetId()))
        return;
    if (!USERMANAGER()->AddUserObject(avatar->GetId(), copy->GetId(), false))
    {
        AppGameObject::DestroyObject(copy->GetId(), false, 0);
        return;
    }
    CompletePurchase(copy, avatar, false);
}

void GuiAirplaneConfigurator::CompletePurchase(const GameObjectPtr& airplane, const GameObjectPtr& avatar, bool used)
{
    // 4.
    if (!used && airplane->HasVariable<uint16>(CONSTRUCTIONYEAR))
        airplane->GetVariable<uint16>(CONSTRUCTIONYEAR) = static_cast<uint16>(CALENDARLOGIC()->m_Date.m_uYear);
    // 5. The figures from the parts: a copy has no worth until they are summed, and the
    // price below is the worth.
    AirplaneController::UpdateAirplaneValues(airplane);
    // 7.
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    if (airplane->HasVariable<int32>(WORTH) && Balance::Exists())
        BALANCE()->Book(player, -int64{airplane->GetVariable<int32>(WORTH)}, "planepurchase");
    // 8.
    const int32 owner = avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : player;
    if (airplane->HasVariable<int32>(PLAYERNUMBER))
        airplane->GetVariable<int32>(PLAYERNUMBER) = owner;
    AirplaneCtrl::AssignAirplaneName(owner, airplane);
    // 9.
    if (avatar->HasVariable<String>(HOMEPORTNAME) && airplane->HasVariable<String>(LASTPORTNAME))
        airplane->GetVariable<String>(LASTPORTNAME) = avatar->GetVariable<String>(HOMEPORTNAME);
    if (avatar->HasVariable<WString>(CARRIER) && airplane->HasVariable<WString>(CARRIER))
        airplane->GetVariable<WString>(CARRIER) = avatar->GetVariable<WString>(CARRIER);
    // 10.
    AppGameObject::Deactivate(airplane, true);
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    // 11.
    if (airplane->HasVariable<bool>(NEWPLANE))
    {
        airplane->GetVariable<bool>(NEWPLANE) = false;
        USERMANAGER()->RemoveNewAirplane(airplane->GetId());
    }
    // 13.
    if (owner == player && airplane->HasVariable<WString>(OBJECTNAME) && MessageSystem::Exists())
        MESSAGESYSTEM()->AddMessage(u"reporter", u"newairplane", {airplane->GetVariable<WString>(OBJECTNAME)},
                                    airplane->GetId());
}
