/*
 * Installs the confirmed equipment, in one airplane if one is chosen and otherwise in the whole
 * fleet. It reads answer, name and scope from the dialog and changes nothing unless the answer is
 * 0.
 */
#include "game/dialogs/DialogEntryEquipmentEnd.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/DialogEquipmentSlots.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

void DialogEntryEquipmentEnd::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Every airplane only on yes, as the one airplane.
    if (dialog->m_iAnswer != 0)
        return;
    const WString name = ToWide(dialog->m_sChosenValue);
    // The single airplane is tried first and ends the method, so the fleet is reached only when no
    // airplane object is found.
    if (const GameObjectPtr airplane = ChosenAirplane())
    {
        AirplaneCtrl::InstallEquipment(airplane, name, true);
        return;
    }
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // A missing airplane alone is not enough to equip the fleet: the player must have chosen all
    // of them.
    if (!dialog->m_bChosenAll || !avatar)
        return;
    STDvector<GameObjectPtr> airplanes;
    // An avatar without a player number is looked up as -1.
    AirplaneCtrl::GetAirplanesOfPlayer(FindValueOr<int32>(*avatar, PLAYERNUMBER, -1), airplanes);
    for (const GameObjectPtr& airplane : airplanes)
        AirplaneCtrl::InstallEquipment(airplane, name, true);
}
