/*
 * Computes the price of the chosen equipment and shows it in the text. The piece is found by name
 * in the equipment list, priced by EquipmentPrice, and then either multiplied by the number of
 * airplanes or set to 0 for a piece installed already. That comparison needs the installed name
 * which the equipment entry stored before.
 */
#include "game/dialogs/DialogEntryEquipmentCost.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/DialogEquipmentSlots.h"
#include "game/dialogs/DialogMoney.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// Ordinary equipment costs its plain price. A consumable costs its upkeep scaled by difficulty,
// and then the avatar's food discount is taken from the scaled amount. The amount passed in is the
// fallback for a piece without the value.
int64 EquipmentPrice(const GameObject& piece, bool consumable, int64 amount)
{
    if (!consumable)
    {
        const int32* price = FindVariable<int32>(piece, PRICE);
        return price ? *price : amount;
    }
    if (const int32* upkeep = FindVariable<int32>(piece, MAINTENANCE))
        amount = BALANCE()->ScaleByDifficulty(*upkeep);
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Without an avatar or a discount on it the amount stays as it is.
    if (const float* discount = avatar ? FindVariable<float>(*avatar, DISCOUNTFOOD) : nullptr)
        amount = DialogMoney::Discounted(amount, *discount);
    return amount;
}
} // namespace

void DialogEntryEquipmentCost::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const WString chosen = ToWide(dialog->m_sChosenValue);
    const bool consumable = IsConsumableSlot(m_sSlot);
    int64 amount = 0;
    // The amount stays 0 when no piece has the chosen name. The loop does not stop at a match, so
    // the last piece of that name decides.
    for (const GameObjectPtr& piece : AirplaneCtrl::GetEquipmentList())
        if (piece->GetName() == chosen)
            amount = EquipmentPrice(*piece, consumable, amount);

    GuiDialogText* text = GUIDIALOGTEXT();
    if (dialog->m_bChosenAll)
    {
        STDvector<int32> counts;
        AirplaneCtrl::CountAirplanesPerPlayer(counts);
        const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
        // A price of 200 with 3 airplanes gives 600. What the single airplanes have installed is
        // not looked at, and a player number outside the counts gives 0.
        amount *= player >= 0 && std::size_t(player) < counts.size() ? counts[std::size_t(player)] : 0;
        if (!GetText().empty())
            text->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(amount), WString(), WString(),
                                     dialog->m_sTextFolder);
        RunEnding(&m_bShown);
        return;
    }
    // What the airplane has already costs nothing; catering is bought anew.
    if (m_sSlot != "fodder" && chosen == dialog->m_sInstalledEquipment)
        amount = 0;
    if (!GetText().empty())
    {
        // The texts of these slots take the piece's name as the first value and the price as the
        // second; the others take the price first. A slot's text and its branch here have to agree
        // on that order.
        if (m_sSlot == "stuffedanimal" || m_sSlot == "pillow" || m_sSlot == "soap")
            text->ShowTextWithValues(GetText(), EquipmentText(chosen), BALANCE()->FormatMoney(amount), WString(),
                                     dialog->m_sTextFolder);
        else
            text->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(amount), WString(), WString(),
                                     dialog->m_sTextFolder);
    }
    RunEnding(&m_bShown);
}
