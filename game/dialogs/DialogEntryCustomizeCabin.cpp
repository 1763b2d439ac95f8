/*
 * Supplies the list step that the base class's Execute calls: it opens the texture list, selects
 * the cabin's first part and refreshes the list last, once the selection is made.
 */
#include "game/dialogs/DialogEntryCustomizeCabin.h"

#include "base/gameobject/GameObject.h"
#include "game/dialogs/DialogCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/objectwindows/ObjectAction.h"

void DialogEntryCustomizeCabin::OpenList(const GameObjectPtr& cabin)
{
    DialogsHost* host = DialogsHost::Get();
    if (host->IsTextureListOpen())
        return;
    host->OpenTextureList();
    if (const GameObjectPtr part = FirstCabinPart(cabin))
        ObjectAction::SelectObject(part->GetId(), false);
    host->RefreshTextureList();
}
