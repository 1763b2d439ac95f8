/*
 * Keeps one cabin object on show, remembered by id rather than by pointer, with 0 for none. Each
 * use looks the id up again, so a cabin deleted meanwhile is simply not found. Entering runs the
 * room's entry and then makes sure a cabin stands there; changing or leaving goes through the
 * release, which unties the old cabin from state and location before deactivating it.
 */
#include "game/app/StateCabinEditor.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/GameStates.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
// The airplane list's choice shows that airplane's cabin, or none.
bool HasCabinInCurrentLocation()
{
    STDvector<GameObjectPtr> cabins;
    GameObjectManager::GetInstance()->GetFlaggedObjects(cabins, CABIN);
    // One cabin in the current location is enough; flagged cabins elsewhere do not count.
    for (const GameObjectPtr& cabin : cabins)
        if (AppGameObject::IsInCurrentLocation(cabin))
            return true;
    return false;
}
} // namespace

bool StateCabinEditor::IsObjectSelectable(const GameObjectPtr& object)
{
    if (!object)
        return false;
    return object->GetBoolVariable(QUESTHOLDER) || GUITEXTURELIST()->IsOpenOrOpening() ||
           GUICABINPARTLIST()->IsOpenOrOpening();
}

void StateCabinEditor::OnEntered(const String& previous, bool locationChanged)
{
    StateRoom::OnEntered(previous, locationChanged);
    EnsureCabinObject();
}

void StateCabinEditor::OnLeaving(const String& next)
{
    StateRoom::OnLeaving(next);
    ReleaseCabinObject();
}

void StateCabinEditor::SetCabinObject(uint32 cabinId, bool keepIfSame)
{
    // With cabin 42 shown, a call with 42 and keepIfSame returns here; without keepIfSame the
    // cabin is released and set up again.
    if (keepIfSame && cabinId == m_uCabinObjectId)
        return;
    // The old cabin must go before the id is overwritten, because the release finds it through
    // that id.
    ReleaseCabinObject();
    m_uCabinObjectId = cabinId;
    GameObjectPtr cabin = LookupObjectById(cabinId);
    if (!cabin)
        return;
    if (!cabin->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(cabin, true);
    PlaceAtCabinMarker(cabin);
}

void StateCabinEditor::ReleaseCabinObject()
{
    // The state and location names are emptied only where the cabin has such variables;
    // deactivation follows in either case.
    if (GameObjectPtr cabin = LookupObjectById(m_uCabinObjectId))
    {
        if (cabin->HasVariable<String>(APPSTATE))
            cabin->GetVariable<String>(APPSTATE) = String();
        if (cabin->HasVariable<WString>(APPLOCATION))
            cabin->GetVariable<WString>(APPLOCATION) = WString();
        AppGameObject::Deactivate(cabin, true);
    }
    // A stale id goes too, so that the next cabin is never taken for the shown one.
    m_uCabinObjectId = 0;
}

// Three sources are tried in turn. A selected list entry gives its airplane's cabin; with no entry
// to select, a cabin already in the location is left as it is; otherwise a new one is made. A
// selected airplane without a cabin also leads to a new one, without the location being asked.
void StateCabinEditor::EnsureCabinObject()
{
    GuiAirplaneList* list = GUIAIRPLANELIST();
    list->EnsureLoaded();
    list->SetState(0);
    // In the editor the list's selection shows the first airplane's cabin; the viewer, a room
    // of another name, shows it here.
    if (list->SelectFirstEntry())
    {
        // Selecting the entry may already have set a cabin; only if none can be found is it
        // fetched from the airplane here.
        if (!LookupObjectById(m_uCabinObjectId))
        {
            GameObjectPtr cabin;
            if (GameObjectPtr airplane = LookupObjectById(list->GetEntries().front()->GetObjectId()))
                GetAirplaneOfCabinObject(airplane, cabin);
            // An id of 0 still releases whatever was remembered before.
            SetCabinObject(cabin ? cabin->GetId() : 0, false);
        }
        if (LookupObjectById(m_uCabinObjectId))
            return;
    }
    else if (HasCabinInCurrentLocation())
        return;

    GameObjectPtr cabin;
    AppGameObject::CreateObject(cabin, u"cabin", u"cabin", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0, 0);
    if (!cabin)
        return;
    m_uCabinObjectId = cabin->GetId();
    // Only a cabin made here is entered among the temporary objects, not one from the list or the
    // location.
    USERMANAGER()->m_TemporaryObjects.insert(m_uCabinObjectId);
    if (!cabin->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(cabin, true);
    // An actor is put straight at the marker; any other cabin comes in through the portal and
    // needs its children's transforms updated here.
    if (cabin->GetBoolVariable(ACTOR))
        PlaceAtCabinMarker(cabin);
    else
    {
        GameObjectPtr portal;
        AppGameObject::EnterPortal(portal, cabin, u"cabin", false, true, false);
        ObjectSubordinator::GetInstance()->UpdateChildTransforms(cabin);
    }
}

void StateCabinEditor::PlaceAtCabinMarker(const GameObjectPtr& cabin)
{
    STDvector<uint32> ids;
    // Several objects may carry the marker; the first id returned is used, and with none the cabin
    // stays where it is.
    GameObjectManager::GetInstance()->FindObjectsByMarker(WString(), u"cabin", ids);
    GameObjectPtr marker = ids.empty() ? GameObjectPtr() : LookupObjectById(ids.front());
    if (!marker)
        return;
    if (marker->HasVariable<NiPoint3>(TRANSLATION))
        ActorController::SetTranslation(marker->GetVariable<NiPoint3>(TRANSLATION), cabin);
    // Only the turn about the z axis is taken over from the marker.
    if (marker->HasVariable<NiPoint3>(ROTATION))
        ActorController::SetRotation(cabin, marker->GetVariable<NiPoint3>(ROTATION).z);
    // The fittings stand at the cabin's anchors; nothing else moves them along.
    ObjectSubordinator::GetInstance()->UpdateChildTransforms(cabin);
}
