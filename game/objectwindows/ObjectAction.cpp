/*
 * Carries out selecting and deselecting an object in the game world and the use of portals.
 * SelectObject first settles which object may be selected, clears the former selection, marks the
 * new one and then tells the windows, the lists and the quest system. Deselecting runs on its own
 * or as the first half of a new selection, and the reselecting flag then spares the windows that
 * the new object fills again. The focus system's id is the shared record of what is selected, and
 * the current state's name decides much of what follows.
 */
#include "game/objectwindows/ObjectAction.h"

#include <unordered_set>

#include "base/application/Application.h"
#include "base/application/ApplicationState.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/GuiRadarMap.h"
#include "game/hud/NoticeData.h"
#include "game/hud/HudWindows.h"
#include "game/objectwindows/GuiAirportList.h"
#include "game/objectwindows/GuiAirportPieMenu.h"
#include "game/objectwindows/GuiGoods.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objectwindows/GuiUpgrades.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/users/UserManager.h"

namespace
{
// The states in which nothing is selected though the game world is live.
const char* const kUnselectableStates[] = {"newgame", "loadgame", "stabling", "medicroom", "training"};

// The selection's mark: the arrow's colour and the ground texture under the object.
constexpr float kSelectionColour[4] = {0.0f, 1.0f, 1.0f, 0.6f};

// Null for id 0, without an object manager, or for an id it does not find. Id 0 therefore serves
// as "no object" throughout.
GameObjectPtr SelectionFind(uint32 id)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

Application* SelectionApplication()
{
    // The cast gives null when the base application is missing or of another type; the helpers
    // below then answer false or null.
    return dynamic_cast<Application*>(GetBaseApplication());
}

// One of the level editor's dialogs is open.
bool SelectionEditorActive()
{
    Application* application = SelectionApplication();
    return application && application->IsDialogActive();
}

bool SelectionDeveloperMode()
{
    Application* application = SelectionApplication();
    return application && application->IsDeveloperMode();
}

// The state object of the current state; null without one.
ApplicationState* SelectionStateObject()
{
    Application* application = SelectionApplication();
    return application ? application->GetState(application->GetCurrentState()) : nullptr;
}

// Null without a user manager or a current avatar, in which case SelectionBelowLevel holds nobody
// back.
GameObjectPtr SelectionAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

// A missing variable reads as 0. For MINLEVEL that bars nobody, as no unsigned level is below 0;
// for PARENTID it ends the climb to the parents, as id 0 finds no object.
uint32 SelectionUnsigned(GameObject& object, HashKey key)
{
    return object.HasVariable<uint32>(key) ? object.GetVariable<uint32>(key) : 0u;
}

// The avatar's QUESTLEVEL is below the level; an avatar without one is never held back.
bool SelectionBelowLevel(uint32 level)
{
    const GameObjectPtr avatar = SelectionAvatar();
    // Reaching the level is enough: QUESTLEVEL 3 passes a level of 3, QUESTLEVEL 2 does not.
    return avatar && avatar->HasVariable<uint32>(QUESTLEVEL) && avatar->GetVariable<uint32>(QUESTLEVEL) < level;
}

// The camera chases only avatars once the selection changes.
void EndChaseOfNonAvatar()
{
    if (!DirectCameraControllerImpl::Exists() || !DIRECTCAMERACONTROLLER()->GetChaseMode())
        return;
    const GameObjectPtr chased = SelectionFind(DIRECTCAMERACONTROLLER()->GetInteractorId());
    // A chased object that no longer exists ends the chase as well.
    if (!chased || !chased->GetBoolVariable(AVATAR))
        DIRECTCAMERACONTROLLER()->SetChaseMode(false);
}

bool SelectionWindowUp(const gui::Container* window)
{
    // A window still opening counts as up, so it is not missed when it has to be closed or
    // refreshed.
    return window && (window->IsOpen() || window->IsOpening());
}

// The build system marks the object, and the focus mark takes the selection's look.
void MarkSelection(const GameObjectPtr& object)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    build->ShowInfluence(object);
    build->FocusObject(object, true, false);
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    focus->SetArrowColor(kSelectionColour[0], kSelectionColour[1], kSelectionColour[2], kSelectionColour[3]);
    focus->SetFocusTexture(u"mselected", ObjectAction::UsesSquareMarker(object));
}

void ShowSelectionToDeveloper(const GameObjectPtr& object, bool fromBrowser)
{
    // A selection that came from the object browser is not sent back to it.
    if (fromBrowser || !SelectionDeveloperMode())
        return;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    host->ShowInObjectBrowser(object->GetId());
    if (object->GetBoolVariable(WAYPOINT))
        host->ShowInWayEditor(object);
}

// The windows that show something of the selection, in their fixed order. The inventory
// window joins here as it comes.
void RefreshSelectionWindows(const GameObjectPtr& object, const String& state)
{
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    host->RefreshAttachment(object->GetId());
    host->RefreshCustomize();
    // The info window opens by itself only for passengers and only in developer mode.
    if (SelectionDeveloperMode() && object->GetBoolVariable(PASSENGER))
        ObjectAction::OpenObjectInfo();
    // On the world map the airport label of the shared layout stands in for the scene's menu,
    // whose panel would lie over the map's own windows.
    if (state != "worldmap")
        GUIPIEMENU()->Open();
    else if (GuiPieMenu::Exists() && SelectionWindowUp(GUIPIEMENU()))
        GUIPIEMENU()->Hide();
    if (state == "worldmap")
    {
        // The two menus exclude each other: the world map opens this one and hides the other if it
        // is up, and any other state does the reverse.
        GUIAIRPORTPIEMENU()->Open();
        if (GuiAirportList::Exists() && SelectionWindowUp(GUIAIRPORTLIST()))
            GUIAIRPORTLIST()->SelectAirportOfObject(object->GetId());
    }
    else if (GuiAirportPieMenu::Exists() && SelectionWindowUp(GUIAIRPORTPIEMENU()))
        GUIAIRPORTPIEMENU()->Hide();
    EndChaseOfNonAvatar();
    if (GuiGoods::Exists() && GUIGOODS()->IsOpen())
        GUIGOODS()->Refresh();
    // RefreshUpgradeList reads the focused id itself, so MarkSelection has to come before this
    // function.
    if (GuiUpgrades::Exists() && GUIUPGRADES()->IsOpen())
        GUIUPGRADES()->RefreshUpgradeList();
    if (GuiRadarMap::Exists())
        GUIRADARMAP()->UpdateSelectionIcon(object->GetId());
    if (GuiHelpMenu::Exists() && GUIHELPMENU()->IsOpen())
        GUIHELPMENU()->ShowSelected();
}

// A part of an airplane, or an object of the cabin editor; true when the kind lists are
// not to be told.
bool SelectAirplanePart(const GameObjectPtr& object, const String& state)
{
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    GameObjectPtr airplane;
    // Not a part of an airplane: only the cabin editor still has something to do with it, and the
    // result is false either way, so the kind lists are asked next.
    if (!host->GetAirplaneOfObject(object, airplane))
    {
        if (state != "cabineditor")
            return false;
        GameObjectPtr cabin;
        // An object that belongs to a cabin goes to the configurator, which is created before the
        // part is selected in it; for anything else only the texture list is refreshed.
        if (AirplaneController::GetCabin(cabin, object))
        {
            host->CreateAirplaneConfigurator();
            host->SelectCabinPart(object->GetId());
        }
        else
            host->RefreshTextureList(true);
        return false;
    }
    host->SelectAirplanePart(object->GetId());
    // The airplane list is told only while the part lists are not up.
    if (!host->ArePartListsUp())
        host->SelectAirplaneInList(airplane->GetId(), object->GetId());
    host->RefreshTextureList(false);
    host->RefreshScheduleTab();
    // On the world map the flight path of the part's airplane is brought up to date, with whether
    // it is flying now.
    if (state == "worldmap")
    {
        host->UpdateFlightPath(airplane, AirplaneController::IsFlying(airplane));
        host->RefreshRentedRouteList();
    }
    return true;
}

// The list of the object's kind marks its row; the animal, visitor, plant and facility
// lists join here as they come.
void SelectKindListEntry(const GameObjectPtr& object)
{
    if (object->GetBoolVariable(ANIMAL) || object->GetBoolVariable(VISITOR))
        return;
    if (object->GetBoolVariable(STAFF))
        ObjectWindowsHost::Get()->SelectStaffListEntry(object->GetId());
}

// A quest holder starts its quest at every selection, unless the avatar's level is too low.
void StartHeldQuest(const GameObjectPtr& object, const String& state)
{
    // No quest starts while an editor dialog is open, for an object that holds none, during a
    // meeting, or for an actor in the "meeting" state.
    if (SelectionEditorActive() || !object->GetBoolVariable(QUESTHOLDER) ||
        ObjectWindowsHost::Get()->IsMeetingUnderway() || (object->GetBoolVariable(ACTOR) && state == "meeting"))
        return;
    // Too low a level gives the player a notice instead of the quest. With MINLEVEL 3 an avatar at
    // QUESTLEVEL 2 gets the notice; a holder without MINLEVEL starts for everyone.
    if (SelectionBelowLevel(SelectionUnsigned(*object, MINLEVEL)))
    {
        GUINOTICE()->AddNotice(NoticeData("noaccess"));
        return;
    }
    if (UserManager::Exists())
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(object->GetFolder()), DataEntryName(object->GetName()));
}

// The windows that showed the selection close or forget it.
void CloseSelectionWindows(bool reselecting)
{
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    host->CloseCustomize(reselecting);
    if (GuiObjectInfo::Exists() && GUIOBJECTINFO()->IsOpen())
        GUIOBJECTINFO()->Close();
    host->ResetColorSetting();
    // Id 0 stands for no selection, so the map's icon has no object to follow.
    if (GuiRadarMap::Exists())
        GUIRADARMAP()->UpdateSelectionIcon(0);
    host->CloseSkills();
    // A window that does not exist enters the list as null and is skipped. Closing the upgrades
    // window also takes back switches that were not confirmed, because its Hide restores the saved
    // list.
    for (GuiAppContainer* window : {GuiUpgrades::Exists() ? static_cast<GuiAppContainer*>(GUIUPGRADES()) : nullptr,
                                    GuiGoods::Exists() ? static_cast<GuiAppContainer*>(GUIGOODS()) : nullptr})
        if (window && (window->IsOpen() || window->IsOpening()))
            window->Close();
    // What follows is only for a selection that ends without a successor. On a new selection the
    // menus, the part lists and the camera are handled by RefreshSelectionWindows and
    // SelectAirplanePart.
    if (reselecting)
        return;
    host->ClearConfiguratorObject();
    host->ClearDesignAgencyObject();
    host->ClearCabinPartSelection();
    host->ClearAirplanePartSelection();
    host->SelectAirplaneInList(0, 0);
    EndChaseOfNonAvatar();
    if (GuiPieMenu::Exists())
        GUIPIEMENU()->Hide();
    if (GuiAirportPieMenu::Exists())
        GUIAIRPORTPIEMENU()->Hide();
    if (GuiHelpMenu::Exists() && (GUIHELPMENU()->IsOpening() || GUIHELPMENU()->IsOpen()))
        GUIHELPMENU()->Close();
}

// The dialog that was about the selection closes with it.
void CloseSelectionDialogs(const GameObjectPtr& selected, bool reselecting, const String& state)
{
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    // Nothing to close without a former selection or an open dialog, and the airplane editor and
    // meetings keep their dialogs.
    if (!selected || state == "airplaneeditor" || state == "meeting" || !host->IsMultipleChoiceDialogOpen())
        return;
    bool close;
    // Changing to another object closes the dialog only if the former one holds quests, no meeting
    // is underway and the dialog is not to be kept. A plain deselection closes it, except in the
    // designer agency, where only the object named "adicon_european" has it closed.
    if (reselecting)
        close = selected->GetBoolVariable(QUESTHOLDER) && !host->IsMeetingUnderway() && !host->IsDialogKeptOpen();
    else
        close = state != "designeragency" || selected->GetName() == u"adicon_european";
    if (close)
        host->CloseDialogs();
}
} // namespace

void ObjectAction::OpenObjectInfo()
{
    // The trade shop's window on its "offer" page keeps the place.
    const bool shopOnOffer = GuiTradeShopInfo::Exists() && SelectionWindowUp(GUITRADESHOPINFO()) &&
                             GUITRADESHOPINFO()->m_iCurrentPage == 8;
    if (!GUIOBJECTINFO()->IsOpen() && !shopOnOffer)
        GUIOBJECTINFO()->Open();
}

// Selects the object, or the parent that stands in for it, and returns false if neither can be
// selected. The refusals come before DeselectObject, so a failed call leaves the former selection
// as it was.
bool ObjectAction::SelectObject(uint32 id, bool fromBrowser)
{
    GameObjectPtr object = SelectionFind(id);
    uint32 substitute = 0;
    if (!object || !ResolveSelectable(object, &substitute))
        return false;
    if (substitute != 0 && !(object = SelectionFind(substitute)))
        return false;
    // The former selection goes first, since closing its windows after the new one is marked would
    // undo the refreshes below.
    DeselectObject(true);
    const String state = CurrentHudState();
    MarkSelection(object);
    ShowSelectionToDeveloper(object, fromBrowser);
    RefreshSelectionWindows(object, state);
    // False also for objects of the cabin editor, so these still reach the list of their kind.
    if (!SelectAirplanePart(object, state))
        SelectKindListEntry(object);
    StartHeldQuest(object, state);
    return true;
}

// Ends the selection, or with reselecting set clears the way for the next one. It may return early
// and leave the selection standing: while placing, while a held actor stands where it cannot be
// placed, and in the dressing room.
void ObjectAction::DeselectObject(bool reselecting)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // Looked up before the focus is cleared, because the flight path and the dialogs below still
    // need to know what was selected.
    const GameObjectPtr selected = SelectionFind(focus->m_uiFocusId);
    BuildSystemImpl* build = BUILDSYSTEM();
    // A click while placing ends the placing, not the selection.
    if (build->m_iMode == 2)
    {
        build->ResetMode();
        return;
    }
    if (build->m_uiHeldActorId != 0 && !IsPlacementValid(build->m_uiHeldActorId))
        return;
    const String state = CurrentHudState();
    if (state == "dressingroom")
        return;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    // Unless the object browser exists and reports a selection of its own, the host drops the
    // browser's selection.
    if (!GuiAppObjectBrowser::Exists() || !GUIAPPOBJECTBROWSER()->TakeBrowserSelection())
        host->DropBrowserSelection();
    // The airplane is looked for only on the world map and stays null elsewhere, which skips the
    // flight path update further down.
    GameObjectPtr airplane;
    if (state == "worldmap" && selected)
        host->GetAirplaneOfObject(selected, airplane);
    // Deselecting ends build mode too: the build object goes and the focus with it.
    if (!build->Cancel())
        focus->ClearFocus();
    // While reselecting this is left out, as SelectAirplanePart updates the path for the new
    // object.
    if (!reselecting && airplane)
        host->UpdateFlightPath(airplane, AirplaneController::IsFlying(airplane));
    CloseSelectionWindows(reselecting);
    CloseSelectionDialogs(selected, reselecting, state);
}

// Tells whether the object can be selected, and with substituteId whether a parent can be in its
// place. The id stays 0 when the object itself is fit, so true with a nonzero id means "take this
// parent instead".
bool ObjectAction::ResolveSelectable(GameObjectPtr object, uint32* substituteId)
{
    if (substituteId)
        *substituteId = 0;
    if (!object)
        return false;
    // With an editor dialog open everything can be selected, so this comes before the tests of the
    // state and the avatar.
    if (SelectionEditorActive())
        return true;
    const String state = CurrentHudState();
    if (!ObjectWindowsHost::Get()->IsGameState(state))
        return false;
    for (const char* refused : kUnselectableStates)
        if (state == refused)
            return false;
    if (state == "ombrix3test")
        return true;
    // The player's own avatar is refused, whatever the state object would say.
    const GameObjectPtr avatar = SelectionAvatar();
    if (avatar && avatar->GetId() == object->GetId())
        return false;
    ApplicationState* stateObject = SelectionStateObject();
    // The state has the last word on the object itself; without a state object nothing speaks
    // against it.
    if (!stateObject || stateObject->IsObjectSelectable(object))
        return true;
    // Without a place for the id the caller asks about this object alone, and no parent is tried.
    if (!substituteId)
        return false;
    // Damaged data or a save may close the parents into a ring: each id is met once.
    std::unordered_set<uint32> seen{object->GetId()};
    // Climbs from parent to parent; the step is the assignment at the end of the body. With 5
    // under 7 and 7 under 5, the set starts with 5, takes 7, refuses 5 and the loop ends with
    // false. At the top, PARENTID 0 finds no object and also gives false.
    for (uint32 parent = SelectionUnsigned(*object, PARENTID); seen.insert(parent).second;)
    {
        const GameObjectPtr ancestor = SelectionFind(parent);
        if (!ancestor)
            return false;
        if (stateObject->IsParentSelectable(ancestor))
        {
            *substituteId = parent;
            return true;
        }
        parent = SelectionUnsigned(*ancestor, PARENTID);
    }
    return false;
}

bool ObjectAction::UsesSquareMarker(GameObjectPtr object)
{
    // The square mark is for objects that are no actors and have no collision radius; null gives
    // false.
    return object && !object->GetBoolVariable(ACTOR) && !object->HasVariable<float>(COLLISIONRADIUS);
}

bool ObjectAction::IsPlacementValid(uint32 id)
{
    const GameObjectPtr object = SelectionFind(id);
    return object && BUILDSYSTEM()->IsPlaceable(object);
}

// Checks whether the portal can be used and, unless testOnly is set, changes to its target. A test
// runs through the same refusals as a real use, so both give the same answer for the same
// situation.
bool ObjectAction::UsePortal(GameObjectPtr portal, bool testOnly)
{
    if (!portal || !(portal->GetBoolVariable(PORTAL) || portal->GetBoolVariable(MULTITARGETPORTAL)))
        return false;
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    if (host->IsMeetingUnderway() || CurrentHudState() == "newgame")
        return false;
    // The portal's own level is tested here, that of the target location further down; the avatar
    // has to meet both.
    if (portal->HasVariable<uint32>(MINLEVEL) && SelectionBelowLevel(portal->GetVariable<uint32>(MINLEVEL)))
        return false;
    String state;
    WString location;
    // An object flagged as both kinds is treated as a plain portal, and its target lists are not
    // read.
    if (portal->GetBoolVariable(PORTAL))
    {
        if (portal->HasVariable<String>(TARGETSTATE))
            state = portal->GetVariable<String>(TARGETSTATE);
        if (portal->HasVariable<WString>(TARGETLOCATION))
            location = portal->GetVariable<WString>(TARGETLOCATION);
    }
    else
    {
        const bool hasStates = portal->HasVariable<STDvector<String>>(TARGETSTATELIST);
        const bool hasLocations = portal->HasVariable<WStringList>(TARGETLOCATIONLIST);
        const STDvector<String> noStates;
        const WStringList noLocations;
        // A missing list is read as an empty one, so it fails the test below like a list without
        // entries.
        const STDvector<String>& states = hasStates ? portal->GetVariable<STDvector<String>>(TARGETSTATELIST) : noStates;
        const WStringList& locations = hasLocations ? portal->GetVariable<WStringList>(TARGETLOCATIONLIST) : noLocations;
        // States and locations belong together by position, so 2 states with 1 location are
        // refused and logged.
        if (states.empty() || states.size() != locations.size())
        {
            ErrorAt(u"ObjectAction", __LINE__)
                ->ErrorFormat(u"Invalid data at multitargetportal: [#] #", portal->GetName(), portal->GetId());
            return false;
        }
        // Only the first pair is used here; the others play no part in this call.
        state = states.front();
        location = locations.front();
    }
    // A target state is required, while the location may stay empty and is passed on as it is.
    if (state.empty())
        return false;
    uint32 access = 0;
    // A location for which no minimum level is found holds nobody back.
    if (AppAI::GetLocationMinLevel(location, access) && SelectionBelowLevel(access))
        return false;
    if (!testOnly)
        host->SetStateAndLocation(state, location);
    return true;
}
