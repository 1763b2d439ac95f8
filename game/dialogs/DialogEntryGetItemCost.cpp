/*
 * Looks up the focused object, takes its PRICE and its display name, and hands both to the text
 * window. The object's id stays in the dialog's m_uShownObjectId. Rows are hidden and marked as
 * waiting for the text.
 */
#include "game/dialogs/DialogEntryGetItemCost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/LanguageImpl.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"

void DialogEntryGetItemCost::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    const GameObjectPtr object =
        CFocusSystemImpl::Exists() ? LookupObject(FOCUSSYSTEM()->m_uiFocusId) : GameObjectPtr();
    int32 price = 0;
    // The pointer is also the test: with no object or no PRICE it is null, price stays 0 and
    // m_uShownObjectId is not written here.
    if (const int32* own = object ? FindVariable<int32>(*object, PRICE) : nullptr)
    {
        dialog->m_uShownObjectId = object->GetId();
        price = *own;
    }
    ShowInPlaceOfContinue(u"buy");
    WString name;
    // Separate from the price test, so an object without a PRICE still gets its name.
    if (object)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"item");
        name = language->GetEntry(object->GetName()).textual;
    }
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowTextWithValues(GetText(), name, BALANCE()->FormatMoney(price), WString(),
                                            dialog->m_sTextFolder);
    StartQuest(m_sQuest);
    dialog->m_bRowsWaitForText = true;
    dialog->HideAllRows();
}
