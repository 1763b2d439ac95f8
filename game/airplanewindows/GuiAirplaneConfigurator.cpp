/*
 * Puts one airplane at a time into the scene, takes it out again and sells the last one placed.
 * PlaceAirplane first clears the scene through RemoveShownAirplane, then records the new id and
 * how it is shown; the next removal reads that record to choose the way out. Airplanes are kept as
 * ids and looked up at each use, so one destroyed in between is simply not found. The shown id is
 * cleared on removal while the last selected id stays, and selling works on the latter. The
 * application's state name decides what buying means and which buttons Show brings up.
 */
#include "game/airplanewindows/GuiAirplaneConfigurator.h"

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/Callback.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace
{
String ConfiguratorState()
{
    return AirplaneWindowsHost::Get()->GetStateName();
}

// Null for id 0 and for an id the manager no longer knows; callers must test the result.
GameObjectPtr ConfiguratorObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::GetInstance()->GetObject(id, &object))
        return object;
    return GameObjectPtr();
}

// The mount of the scene: the graveyard's magnet, else the configurator hall's stand.
GameObjectPtr FindMount(AnimCode& code)
{
    struct Mount
    {
        const char16_t* name;
        const char16_t* folder;
        const char* animation;
    };
    // The order matters: the first mount found wins, and each brings its own animation. The
    // caller's code is written only when a mount is found.
    const Mount mounts[] = {
        {u"graveyard_magnet", u"location\\graveyard", "standmounted"},
        {u"airplaneconfigurator", u"location\\airplaneconfigurator", "idlemounted1"},
    };
    for (const Mount& mount : mounts)
    {
        GameObjectPtr object;
        if (GameObjectManager::GetInstance()->FindObject(&object, mount.folder, mount.name) && object)
        {
            code = AnimCodes::GetCode(mount.animation);
            return object;
        }
    }
    return GameObjectPtr();
}

void LeaveMount(const GameObjectPtr& airplane)
{
    // Interacting with no partner under the "stand" code is what takes the airplane off its mount.
    ActorController::Interact(airplane, GameObjectPtr(), AnimCodes::GetCode("stand"), 0, String());
}

void ActivateUnlessActive(const GameObjectPtr& object)
{
    if (!object->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(object, true);
}
} // namespace

GuiAirplaneConfigurator* GUIAIRPLANECONFIGURATOR()
{
    return GuiAirplaneConfigurator::Instance();
}

GuiAirplaneConfigurator::GuiAirplaneConfigurator()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneconfigurator")
{
}

bool GuiAirplaneConfigurator::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Click = MethodCallback<GuiAirplaneConfigurator>;
    struct Row
    {
        const char16_t* name;
        gui::Button* GuiAirplaneConfigurator::*member;
        void (GuiAirplaneConfigurator::*handler)();
    };
    // Each row ties a control's name to the member that receives the button and to its click
    // handler, so a new button needs a row here and a starting visibility below.
    const Row rows[] = {
        {u"cabineditor", &GuiAirplaneConfigurator::m_pCabinEditorButton, &GuiAirplaneConfigurator::OnIgnoredClick},
        {u"customize", &GuiAirplaneConfigurator::m_pCustomizeButton, &GuiAirplaneConfigurator::OnIgnoredClick},
        {u"sell", &GuiAirplaneConfigurator::m_pSellButton, &GuiAirplaneConfigurator::OnSellClicked},
        {u"buy", &GuiAirplaneConfigurator::m_pBuyButton, &GuiAirplaneConfigurator::OnBuyClicked},
        {u"airplanelist", &GuiAirplaneConfigurator::m_pAirplaneListButton,
         &GuiAirplaneConfigurator::OnAirplaneListClicked},
    };
    for (const Row& row : rows)
        if (!InitButton(this, row.name, this->*row.member, NewCallback<Click>(this, row.handler), gui::evtClicked,
                        true))
            return false;
    m_pCabinEditorButton->SetVisible(false);
    m_pCustomizeButton->SetVisible(false);
    m_pBuyButton->SetVisible(false);
    m_pSellButton->SetVisible(true);
    return true;
}

void GuiAirplaneConfigurator::Show()
{
    GuiAppContainer::Show();
    // The button members are null until BuildControls has run, so they must not be touched before.
    if (!m_bInitialised)
        return;
    const bool cabinEditor = ConfiguratorState() == "cabineditor";
    // Nothing is placed yet, so neither sale nor purchase is offered; PlaceAirplane shows the
    // fitting one of the two.
    m_pSellButton->SetVisible(false);
    m_pBuyButton->SetVisible(false);
    m_pCabinEditorButton->SetVisible(cabinEditor);
    m_pCustomizeButton->SetVisible(cabinEditor);
}

void GuiAirplaneConfigurator::Hide()
{
    GuiAppContainer::Hide();
    RemoveShownAirplane();
}

void GuiAirplaneConfigurator::OnAirplaneListClicked()
{
    if (!m_bInitialised)
        return;
    GuiAirplaneList* list = GUIAIRPLANELIST();
    // A list still opening counts as open, so a second click during the opening closes it again.
    if (list->IsOpen() || list->IsOpening())
        list->Close();
    else
        list->Open();
}

void GuiAirplaneConfigurator::PlaceAirplane(uint32 id, int32 listMode)
{
    if (id == 0)
        return;
    // 1.
    m_bFromPartList = false;
    // Both flags describe the airplane placed before and start anew here; the part list therefore
    // has to set m_bFromPartList after this call, not ahead of it.
    m_bPending = false;
    m_iListMode = listMode;
    // Must run before m_bMounted and m_uShownAirplaneId are overwritten, as it reads both to take
    // the previous airplane out.
    RemoveShownAirplane();
    m_uLastSelectedId = id;
    // 2.
    m_bMounted = listMode == 0 || listMode == 2;
    // Modes 0 and 2 hang the airplane on a mount and mode 1 stands it in the hall. Any other mode,
    // such as 3, leaves the shown id at 0, so the block below finds no airplane and is skipped.
    m_uShownAirplaneId = listMode >= 0 && listMode <= 2 ? id : 0;
    // 3.
    if (const GameObjectPtr airplane = ConfiguratorObject(m_uShownAirplaneId))
    {
        if (listMode == 1)
        {
            ActivateUnlessActive(airplane);
            GameObjectPtr entrance;
            AppGameObject::EnterPortal(entrance, airplane, u"airplane", false, true, false);
            // Comes after the portal, so that the collision system gets the position the airplane
            // has once it has entered.
            if (CollisionSystemImpl::Exists() && airplane->HasVariable<NiPoint3>(TRANSLATION))
                COLLISIONSYSTEM()->MoveObjectTo(airplane, airplane->GetVariable<NiPoint3>(TRANSLATION));
            if (airplane->HasVariable<float>(MORPHSCALE))
            {
                // A new airplane is shown at full scale; the graphic is set up again after the
                // change.
                airplane->GetVariable<float>(MORPHSCALE) = 1.0f;
                airplane->InitGraphic();
            }
        }
        else
        {
            AirplaneController::PlaceAirplane(airplane);
            ActivateUnlessActive(airplane);
            AnimCode code{};
            // Without a mount the airplane stays active where it was placed. m_bMounted is true
            // all the same, and removal then still goes through LeaveMount.
            if (const GameObjectPtr mount = FindMount(code))
            {
                ActorController::Interact(airplane, mount, code, -1, String());
                if (airplane->HasVariable<String>(INTERACTORNODENAME))
                    airplane->GetVariable<String>(INTERACTORNODENAME) = "plane";
            }
        }
        // The shown id is already set, so anything that the selection triggers here finds the new
        // airplane.
        ObjectAction::SelectObject(airplane->GetId(), false);
    }
    // 4. Also when no object was found; the list may place before the bar was ever built.
    if (!m_bInitialised)
        return;
    // Mode 0 lists owned airplanes, which can be sold; in the other modes the airplane is bought.
    m_pSellButton->SetVisible(listMode == 0);
    m_pBuyButton->SetVisible(listMode != 0);
}

void GuiAirplaneConfigurator::RemoveShownAirplane()
{
    if (m_uShownAirplaneId == 0)
        return;
    const uint32 id = m_uShownAirplaneId;
    // Cleared first: what follows may select or deselect, which asks this window again.
    m_uShownAirplaneId = 0;
    const GameObjectPtr airplane = ConfiguratorObject(id);
    // A mounted airplane has to leave its mount before it is switched off. One assembled from
    // parts goes back to the list by id instead of being switched off here, and any other is only
    // deactivated.
    if (m_bMounted)
    {
        if (airplane)
        {
            LeaveMount(airplane);
            AppGameObject::Deactivate(airplane, true);
        }
    }
    else if (m_bFromPartList)
        GUIAIRPLANELIST()->KeepAssembledAirplane(id);
    else if (airplane)
        AppGameObject::Deactivate(airplane, true);
}

void GuiAirplaneConfigurator::OnBuyClicked()
{
    // In the cabin editor the same button buys the cabin changes, not an airplane; in a state not
    // named here the click does nothing.
    const String state = ConfiguratorState();
    if (state == "airplaneeditor" || state == "graveyard")
        BuyShownAirplane();
    else if (state == "cabineditor")
        GUICABINPARTLIST()->BuyCabinChanges();
}

void GuiAirplaneConfigurator::OnSellClicked()
{
    // Works on the last airplane placed, so it does not depend on the airplane still being in the
    // scene.
    const GameObjectPtr airplane = ConfiguratorObject(m_uLastSelectedId);
    if (!airplane)
        return;
    // The list in mode 0 may show a rival airline: only the user's own airplane is sold.
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    // An airplane without a player number counts as not the user's.
    if (!airplane->HasVariable<int32>(PLAYERNUMBER) || airplane->GetVariable<int32>(PLAYERNUMBER) != player)
        return;
    if (!AirplaneController::IsIdle(airplane))
    {
        GUIMANAGER()->ShowMessageBox(u"captionsalenotpossible", u"textsalenotpossible", gui::codeNone, gui::codeOk,
                                     gui::codeNone);
        return;
    }
    // Any answer other than yes ends the sale with nothing changed.
    if (GUIMANAGER()->ShowMessageBox(u"captionsellairplane", u"textsellairplane", gui::codeYes, gui::codeNone,
                                     gui::codeNo) != gui::codeYes)
        return;
    // The box waited: the airplane may have gone or taken off meanwhile.
    if (!ConfiguratorObject(m_uLastSelectedId) || !AirplaneController::IsIdle(airplane))
        return;
    // The selection is dropped while the airplane is still there, ahead of the sale.
    ObjectAction::DeselectObject(false);
    AirplaneController::SellAirplane(airplane);
    // Clears the shown id; if the sale has destroyed the airplane, the lookup in there yields null
    // and the steps on the object are skipped.
    RemoveShownAirplane();
}
