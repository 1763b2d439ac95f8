/*
 * Walks from the object the dialog window remembers to the airplane's cabin and on to the cabin's
 * parts, looking each one up anew by id and keeping nothing between calls. A step whose object is
 * missing yields an empty pointer, which callers have to test for.
 */
#include "game/dialogs/DialogCabin.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/dialogs/DialogEntry.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objects/FindVariable.h"

GameObjectPtr ChosenCabin()
{
    const GameObjectPtr airplane = DialogEntry::LookupObject(GUIMULTIPLECHOICEDIALOG()->m_uShownObjectId);
    GameObjectPtr cabin;
    // The call's result decides, not the pointer: whatever a failing call left in cabin is not
    // handed out.
    if (!airplane || !DialogsHost::Get()->GetAirplaneOfCabinObject(airplane, cabin))
        return GameObjectPtr();
    return cabin;
}

GameObjectPtr ShowChosenCabin()
{
    const GameObjectPtr cabin = ChosenCabin();
    DialogsHost* host = DialogsHost::Get();
    if (cabin && host->GetCabinObjectId() != cabin->GetId())
        host->SetCabinObject(cabin->GetId(), true);
    return cabin;
}

GameObjectPtr FirstCabinPart(const GameObjectPtr& cabin)
{
    if (!cabin)
        return GameObjectPtr();
    STDvector<uint32> ids;
    ObjectSubordinator::GetInstance()->GetChildIds(*cabin, ids);
    // Ids without a live object are skipped; a child without KIND reads as an empty string and
    // never matches.
    for (const uint32 id : ids)
        if (GameObjectPtr child = DialogEntry::LookupObject(id); child && FindValueOr<String>(*child, KIND, String()) == "cabinpart")
            return child;
    return GameObjectPtr();
}
