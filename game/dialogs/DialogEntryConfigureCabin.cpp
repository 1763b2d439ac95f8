/*
 * Shows the chosen airplane's cabin, opens an editor list on it, and then runs the text and the
 * ending. The list step is virtual, so a derived entry changes only which list opens and keeps the
 * rest of the sequence. The cabin must be found first, since OpenList takes its part from it.
 */
#include "game/dialogs/DialogEntryConfigureCabin.h"

#include "base/gameobject/GameObject.h"
#include "game/dialogs/DialogCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objectwindows/ObjectAction.h"

void DialogEntryConfigureCabin::Execute()
{
    // Every run behaves as the first: the children wait for the text each time.
    m_bShown = false;
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const GameObjectPtr cabin = ShowChosenCabin();
    if (!cabin)
    {
        dialog->RestartDialog();
        return;
    }
    OpenList(cabin);
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    RunEnding(&m_bShown);
}

void DialogEntryConfigureCabin::OpenList(const GameObjectPtr& cabin)
{
    DialogsHost* host = DialogsHost::Get();
    // Execute also runs on continue, so a list that is open already is left alone with its
    // selection.
    if (host->IsCabinPartListOpen())
        return;
    host->OpenCabinPartList();
    ObjectAction::SelectObject(GUIMULTIPLECHOICEDIALOG()->m_uShownObjectId, false);
    if (const GameObjectPtr part = FirstCabinPart(cabin))
        ObjectAction::SelectObject(part->GetId(), false);
}
