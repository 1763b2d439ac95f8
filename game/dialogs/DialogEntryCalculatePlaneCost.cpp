/*
 * Moves the airplane list's selection into the window's m_uShownObjectId, where
 * DialogEntryBuyPlane later finds the airplane to deal with, and quotes its price.
 */
#include "game/dialogs/DialogEntryCalculatePlaneCost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"

void DialogEntryCalculatePlaneCost::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    DialogsHost* host = DialogsHost::Get();
    // An unbuilt list gives 0, which also drops the id of an earlier choice. LookupObject returns
    // empty for 0, so the price stays 0 and the text names that.
    dialog->m_uShownObjectId = host->IsAirplaneListBuilt() ? host->GetAirplaneListSelection() : 0;

    int32 price = 0;
    if (const GameObjectPtr airplane = LookupObject(dialog->m_uShownObjectId))
        price = m_bSell ? BALANCE()->GetAirplaneSaleValue(airplane) : FindValueOr<int32>(*airplane, WORTH, 0);

    // The button flag has to fit the direction: m_bBuyButton together with m_bSell changes
    // nothing, and continue stays as RunBaseStep left it.
    if (m_bBuyButton && !m_bSell)
        ShowInPlaceOfContinue(u"buy");
    else if (m_bSellButton && m_bSell)
        ShowInPlaceOfContinue(u"sell");
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(price), WString(), WString(),
                                            dialog->m_sTextFolder);
    // After the text: the quest may speak over it.
    StartQuest(m_sQuest);
    dialog->m_bRowsWaitForText = false;
    dialog->HideAllRows();
}
