/*
 * Shows the inventory behind the focused object in two lists and equips or unequips the chosen
 * row. A timer polls the focus and the item counts and refills the lists when either differs from
 * what is shown; a command acts on the shown object and then forces a refill. Both paths resolve
 * the object through FindOwner, so listing and equipping agree on owner and holder.
 */
#include "game/editor/CInventoryDialog.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/editor/DialogRows.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

using namespace dialogs;

namespace
{
WString InventoryRowText(uint32 itemId)
{
    GameObjectPtr item;
    if (!GameObjectManager::GetInstance()->GetObject(itemId, &item) || !item)
        return u"Error getting Object.";
    return item->GetName();
}

bool Contains(const STDvector<uint32>& ids, uint32 id)
{
    for (uint32 each : ids)
        if (each == id)
            return true;
    return false;
}
} // namespace

// If avatar 10 belongs to the user of object 25, object 25 gives {10, 25}: the avatar's items,
// equipped on 25. The avatar itself gives {10, 0}. An object that is not found, has no user or has
// no avatar counts as its own owner.
CInventoryDialog::OwnerAndHolder CInventoryDialog::FindOwner(uint32 objectId)
{
    OwnerAndHolder result{objectId, 0};
    GameObjectPtr object;
    if (!objectId || !GameObjectManager::GetInstance()->GetObject(objectId, &object) || !object)
        return result;
    const uint32 userId = object->HasVariable<uint32>(USERID) ? object->GetVariable<uint32>(USERID) : 0;
    if (!userId)
        return result;
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByUserId(avatar, userId);
    if (avatar && avatar->GetId() != objectId)
        result = {avatar->GetId(), objectId};
    return result;
}

intptr_t CInventoryDialog::OnInitDialog(uintptr_t, intptr_t)
{
    m_nShownObjectId = 0;
    Rebuild(true);
    SetTimer(m_hWnd, kTimer, 125);
    return 1;
}

intptr_t CInventoryDialog::OnDestroy(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CInventoryDialog::OnClose(uintptr_t wParam, intptr_t lParam)
{
    return OnDestroy(wParam, lParam);
}

intptr_t CInventoryDialog::OnTimer(uintptr_t, intptr_t)
{
    Rebuild(false);
    return 1;
}

// A change is detected from the object and the two counts: with 2 equipped and 3 not, an inventory
// of 5 with 2 equipped leaves the rows alone, while equipping one more makes it 3 against 2 and
// refills them.
void CInventoryDialog::Rebuild(bool forced)
{
    uint32 shown = FOCUSSYSTEM()->GetFocusId();
    // With the lock checked, losing the focus keeps the last object; focusing another object still
    // switches to it.
    if (!shown && IsDlgButtonChecked(m_hWnd, kLock) == BST_CHECKED)
        shown = m_nShownObjectId;
    const OwnerAndHolder who = FindOwner(shown);
    const STDvector<uint32> items = Inventory::GetInventoryList(who.owner);
    STDvector<uint32> equipped;
    Inventory::GetEquippedItems(who.owner, equipped, who.holder);

    // The lists are rebuilt only when the inventory changed, so a row the designer chose stays.
    if (!forced && shown == m_nShownObjectId && m_nEquippedCount == static_cast<int>(equipped.size()) &&
        m_nEquippedCount + m_nUnequippedCount == static_cast<int>(items.size()))
        return;
    m_nShownObjectId = shown;
    dialogrows::Clear(m_hWnd, kEquippedList);
    dialogrows::Clear(m_hWnd, kItemList);
    if (!shown)
        return;
    m_nEquippedCount = 0;
    m_nUnequippedCount = 0;
    for (uint32 itemId : items)
    {
        const bool isEquipped = Contains(equipped, itemId);
        dialogrows::Add(m_hWnd, isEquipped ? kEquippedList : kItemList, InventoryRowText(itemId), itemId);
        ++(isEquipped ? m_nEquippedCount : m_nUnequippedCount);
    }
}

intptr_t CInventoryDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    // Acts on the object whose items are listed, not on the current focus, which may have moved
    // since the last tick.
    const OwnerAndHolder who = FindOwner(m_nShownObjectId);
    if (id == kUnequip || (id == kEquippedList && code == LBN_DBLCLK))
    {
        const intptr_t item = dialogrows::SelectedData(m_hWnd, kEquippedList);
        if (item != LB_ERR)
        {
            Inventory::UnequipItem(who.owner, static_cast<uint32>(item), who.holder, true, 0, true);
            Rebuild(true);
        }
        return 1;
    }
    if (id == kEquip || (id == kItemList && code == LBN_DBLCLK))
    {
        const intptr_t item = dialogrows::SelectedData(m_hWnd, kItemList);
        if (item != LB_ERR)
        {
            Inventory::EquipItem(who.owner, static_cast<uint32>(item), who.holder, true, true, true);
            Rebuild(true);
        }
        return 1;
    }
    if (id == IDOK)
    {
        KillTimer(m_hWnd, kTimer);
        CloseFromUser();
        return 1;
    }
    return 0;
}
