/*
 * Runs the purchase of the object in the window's m_uShownObjectId, then leaves the rows hidden
 * and not waiting for the text. An object that is gone skips the purchase but not this entry's own
 * quest.
 */
#include "game/dialogs/DialogEntryBuyItem.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

void DialogEntryBuyItem::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    if (const GameObjectPtr object = LookupObject(dialog->m_uShownObjectId))
    {
        UserManager* users = USERMANAGER();
        // A pointer tells a missing PRICE from a price of 0: without one the purchase quest still
        // starts, but nothing is booked. A PRICE of 500 is booked as -500.
        const int32* price = FindVariable<int32>(*object, PRICE);
        // Booked only once the purchase is under way: no money goes for an item never given.
        if (users->CreateQuestForActiveUser(DataFolderName(object->GetFolder()),
                                            DataEntryName(object->GetName() + u"_buy")) &&
            price)
            BALANCE()->Book(users->GetCurrentUserPlayernumber(), -int64(*price), "shopping");
    }
    StartQuest(m_sQuest);
    dialog->HideAllRows();
    dialog->m_bRowsWaitForText = false;
}
