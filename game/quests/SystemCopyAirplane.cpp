/*
 * Clones an airplane picked in the user interface rather than named in the quest file. Execute
 * takes an object id from the dialog or the airplane list, resolves it to an object, drops the
 * current selection, makes the clone and then rebuilds the list so that the copy can be selected
 * in it.
 */
#include "game/quests/SystemCopyAirplane.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/QuestCommandTags.h"

SystemCopyAirplane::SystemCopyAirplane() : Command(kCmdSystemCopyAirplane) {}

bool SystemCopyAirplane::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemCopyAirplane", __LINE__,
                                  u"SystemCopyAirplane - Could not load parameter 'playernumber', which is required!");
    if (!reader.Read("addtonewplanes", &m_bAddToNewPlanes))
        return QuestCommandFailed(
            u"SystemCopyAirplane", __LINE__,
            u"SystemCopyAirplane - Could not load parameter 'addtonewplanes', which is required!");
    return true;
}

bool SystemCopyAirplane::Execute()
{
    const GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    GuiAirplaneList* list = GUIAIRPLANELIST();
    uint32 id = 0;
    // A shown dialog takes precedence over an open list, and the list is not consulted then even
    // if the dialog's id is 0.
    if (dialog->IsShown())
        id = dialog->m_uShownObjectId;
    else if (list->IsOpen() && list->GetSelectedEntry())
        id = list->GetSelectedEntry()->GetObjectId();
    GameObjectPtr airplane;
    // The id is still 0 when neither window offers an airplane; returning here leaves the
    // selection as it was.
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &airplane) || !airplane)
        return false;
    ObjectAction::DeselectObject(true);
    const GameObjectPtr copy = AirplaneController::CloneAirplane(airplane);
    if (!copy)
        return false;
    // The copy's row and name come with the list's rebuild.
    list->UpdateEntries();
    // This has to follow the rebuild, because the copy has no row to select before it.
    list->OnAirplaneObjectSelected(copy->GetId(), copy->GetId(), true);
    return false;
}
