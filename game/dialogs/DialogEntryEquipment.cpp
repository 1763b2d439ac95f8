/*
 * Builds one row for each piece of equipment that fits the slot, after telling what is installed
 * there. The installed name is kept in the dialog, where the cost entry compares it with the
 * choice. BeginRun drops the rows of the previous run before new ones are made.
 */
#include "game/dialogs/DialogEntryEquipment.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/DialogEquipmentSlots.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objects/FindVariable.h"

void DialogEntryEquipment::Execute()
{
    BeginRun();
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (dialog->m_bChosenAll)
        GUIDIALOGTEXT()->ShowText(u"shopservice_chooseequipmentallplanes", dialog->m_sTextFolder);
    else
    {
        const GameObjectPtr installed = AirplaneCtrl::GetChildInSlot(ChosenAirplane(), m_sSlot);
        // An empty slot gets a placeholder name instead of an empty string, so the text and the
        // later comparison have a value to work with.
        dialog->m_sInstalledEquipment = installed ? installed->GetName() : WString(u"NoEquipmentFound");
        if (!GetText().empty())
            GUIDIALOGTEXT()->ShowTextWithValues(GetText(), EquipmentText(dialog->m_sInstalledEquipment), WString(),
                                                WString(), dialog->m_sTextFolder);
    }

    const bool consumable = IsConsumableSlot(m_sSlot);
    OfferList offers;
    for (const GameObjectPtr& piece : AirplaneCtrl::GetEquipmentList())
    {
        const STDvector<String>* slots = FindVariable<STDvector<String>>(*piece, PARENTSLOTLIST);
        // A piece is skipped when it has no slot list, when the list lacks this slot, or when the
        // avatar lacks the item it requires.
        if (!slots || std::find(slots->begin(), slots->end(), m_sSlot) == slots->end() ||
            !HasRequiredInventory(*piece))
            continue;
        // The price only orders the rows here; a piece without the value sorts as 0.
        offers.push_back({piece->GetName(), FindValueOr<int32>(*piece, consumable ? MAINTENANCE : PRICE, 0)});
    }
    SortOffers(offers);
    // The child must be noted before AppendOfferRows clears the children.
    const std::size_t noted = NoteFirstChild();
    AppendOfferRows(offers, RowChild(noted), false, u"equipment");
    RunEnding(&m_bShown);
}
