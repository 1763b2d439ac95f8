/*
 * Lets a chosen buyer trade with a chosen shop object and equip what was bought. Both ids are
 * taken from the game's focus; once both are set, Rebuild points the Kontor at the shop and fills
 * the category list, a category fills the item list, and the category and item together decide
 * what the buyer list shows. Rows carry data that later calls depend on: categories their index in
 * the stock, items a flat index across the whole stock, and the buyer's rows an object id. The
 * timer repeats Rebuild unforced, which normally ends early.
 */
#include "game/editor/CKontorDialog.h"

#include <functional>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/economy/Kontor.h"
#include "game/editor/DialogRows.h"
#include "game/editor/DialogSystem.h"
#include "game/objects/Inventory.h"

using namespace dialogs;

namespace
{
// The number is stored as the row's data and becomes the filter that FilterKeeps switches on.
struct StockFilter
{
    int number;
    const char16_t* text;
};
constexpr StockFilter kStockFilters[] = {
    {0, u"all"},         {1, u"pickalbe"},           {2, u"buildable"},
    {3, u"attachments"}, {4, u"skinned attachments"}, {5, u"unskinned attachments"},
};

GameObjectPtr FindObject(uint32 id)
{
    GameObjectPtr object;
    if (!id || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

// OBJECTNAME, else the object's name; "Error getting Item." for a gone object.
WString ShownName(uint32 id)
{
    const GameObjectPtr object = FindObject(id);
    if (!object)
        return u"Error getting Item.";
    return object->HasVariable<WString>(OBJECTNAME) ? object->GetVariable<WString>(OBJECTNAME) : object->GetName();
}

// The buyer's OBJECTNAME when it has one, else the id form of the caption.
WString BuyerCaption(const WString& head, uint32 buyerId)
{
    const GameObjectPtr buyer = FindObject(buyerId);
    if (buyer && buyer->HasVariable<WString>(OBJECTNAME))
        return head + u" (" + buyer->GetVariable<WString>(OBJECTNAME) + u"):";
    return head + u" (from ID:" + ToWide(std::to_string(buyerId)) + u" ):";
}

// The flat stock index of the category's first item, as the shop's GetItemAt counts.
uint32 CategoryOffset(const STDvector<KontorEntry>& stock, std::size_t category)
{
    // With counts 3, 5 and 2, category 2 starts at 3 + 5 = 8 and its second item is 9. A negative
    // count adds nothing.
    uint32 offset = 0;
    for (std::size_t k = 0; k < category && k < stock.size(); ++k)
        offset += static_cast<uint32>(std::max<int32>(stock[k].count, 0));
    return offset;
}
} // namespace

// Most filters test only that a key is present with the given type, so an item with "pickable" set
// to false still passes filter 1. Filter 3 accepts what either 4 or 5 accepts, and an unknown
// number keeps the item.
bool CKontorDialog::FilterKeeps(int filter, const Config& item)
{
    switch (filter)
    {
    case 1: return item.HasValue<bool>("pickable");
    case 2: return item.HasValue<bool>("buildoption");
    case 3: return item.HasValue<String>("sourcenodename") || item.HasValue<String>("parentnodename");
    case 4: return item.HasValue<String>("sourcenodename");
    case 5: return item.HasValue<String>("parentnodename");
    default: return true;
    }
}

// Handed to the Kontor's Rebuild as a plain function, so it has no dialog of its own and looks up
// the open one to read its filter. With no dialog system or no such dialog it excludes nothing.
// The result is the reverse of FilterKeeps: true drops the item.
bool CKontorDialog::ExcludeItem(const Config& item)
{
    if (!DialogSystem::Exists())
        return false;
    const auto* dialog = dynamic_cast<const CKontorDialog*>(DIALOGSYSTEM()->m_apDialogs[DialogSystem::kKontor]);
    return dialog && !FilterKeeps(dialog->m_nFilter, item);
}

// The stale flag makes the next Rebuild fill the lists even if the Kontor still points at the same
// shop, because new controls start out empty.
void CKontorDialog::ResetChoices()
{
    m_nBuyerId = 0;
    m_nKontorId = 0;
    m_nFilter = 0;
    m_nCategory = -1;
    m_bStale = true;
}

intptr_t CKontorDialog::OnInitDialog(uintptr_t, intptr_t)
{
    for (const StockFilter& filter : kStockFilters)
        dialogrows::Add(m_hWnd, kFilterBox, filter.text, filter.number, true);
    // Selects the first row, "all", which matches the filter 0 that ResetChoices leaves.
    SendDlgItemMessage(m_hWnd, kFilterBox, CB_SETCURSEL, 0, 0);
    SetTimer(m_hWnd, kTimer, 125);
    return 1;
}

intptr_t CKontorDialog::OnDestroy(uintptr_t, intptr_t)
{
    ResetChoices();
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CKontorDialog::OnClose(uintptr_t wParam, intptr_t lParam)
{
    return OnDestroy(wParam, lParam);
}

intptr_t CKontorDialog::OnTimer(uintptr_t, intptr_t)
{
    Rebuild(false);
    return 1;
}

intptr_t CKontorDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    const bool selectionChanged = code == 1 || code == 4;
    switch (id)
    {
    case kPickBuyer:
    case kPickKontor:
        // With nothing in focus the earlier choice stays, and the lists are still rebuilt.
        if (const uint32 selected = FOCUSSYSTEM()->GetFocusId())
            (id == kPickBuyer ? m_nBuyerId : m_nKontorId) = selected;
        Rebuild(true);
        return 1;
    case kReload: Rebuild(true); return 1;
    case kFilterBox:
        if (selectionChanged)
        {
            const intptr_t filter = dialogrows::SelectedData(m_hWnd, kFilterBox, true);
            // Choosing the same filter again is skipped, which avoids rebuilding the stock for
            // nothing.
            if (filter != LB_ERR && filter != m_nFilter)
            {
                m_nFilter = static_cast<int>(filter);
                Rebuild(true);
            }
        }
        return 1;
    case kCategoryList:
        if (selectionChanged)
        {
            ListCategoryItems(dialogrows::SelectedData(m_hWnd, kCategoryList));
            RefreshBuyerList();
        }
        return 1;
    case kItemList:
        if (code == LBN_DBLCLK)
            Buy();
        // A mere selection also refreshes the buyer list, since the selected item can switch it
        // between animals and inventory.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            RefreshBuyerList();
        return 1;
    case kBuy:
        Buy();
        RefreshBuyerList();
        return 1;
    case kSell:
        // LB_ERR is -1, so this one test covers both no selection and a row whose object is gone.
        if (const intptr_t item = dialogrows::SelectedData(m_hWnd, kBuyerList); item != LB_ERR)
            KONTOR()->SellObject(m_nBuyerId, static_cast<uint32>(item));
        RefreshBuyerList();
        return 1;
    case kBuyerList:
        if (code != LBN_DBLCLK)
            return 1;
        // A double click on a buyer's row does the same as the equip button: it toggles the item.
        [[fallthrough]];
    case kEquip:
        if (const intptr_t item = dialogrows::SelectedData(m_hWnd, kBuyerList); item != LB_ERR)
        {
            const uint32 itemId = static_cast<uint32>(item);
            if (Inventory::IsItemEquipped(m_nBuyerId, itemId, 0))
                Inventory::UnequipItem(m_nBuyerId, itemId, 0, true, 0, true);
            else
                Inventory::EquipItem(m_nBuyerId, itemId, 0, true, true, true);
        }
        RefreshBuyerList();
        return 1;
    case IDOK:
        ResetChoices();
        KillTimer(m_hWnd, kTimer);
        CloseFromUser();
        return 1;
    default: return 0;
    }
}

// Needs both ids; until then it only writes which one is missing. An unforced call with the same
// shop and filled lists returns after the caption, which keeps the timer's calls cheap and leaves
// the user's selections in place. A forced call, another shop or the stale flag refills the lists.
void CKontorDialog::Rebuild(bool forced)
{
    if (!m_nBuyerId || !m_nKontorId)
    {
        const char16_t* caption = !m_nBuyerId && !m_nKontorId ? u"Selection: no Kontor and Buyer selected."
                                  : !m_nKontorId              ? u"Selection: no Kontor selected."
                                                              : u"Selection: no Buyer selected.";
        SetDlgItemText(m_hWnd, kSelection, caption);
        return;
    }
    SetDlgItemText(m_hWnd, kSelection, u"Selection:");
    Kontor* kontor = KONTOR();
    if (!kontor->IsInitialized())
        kontor->InitializeDefault();
    if (kontor->GetShopObject() == m_nKontorId && !forced && !m_bStale)
        return;
    // The stock is rebuilt only for another shop or a forced call; a dialog that is merely stale
    // refills its lists from the stock the Kontor already holds.
    if (kontor->GetShopObject() != m_nKontorId || forced)
    {
        kontor->SetShopObject(m_nKontorId);
        kontor->Rebuild(true, &CKontorDialog::ExcludeItem);
    }
    const GameObjectPtr shop = FindObject(m_nKontorId);
    WString shopName = ShownName(m_nKontorId);
    if (shop)
        shopName = shop->HasVariable<WString>(OBJECTNAME) ? shop->GetVariable<WString>(OBJECTNAME) : shop->GetName();
    SetWindowText(m_hWnd, u"Kontor Dialog (" + shopName + u" [ID:" + ToWide(std::to_string(m_nKontorId)) + u"])");

    dialogrows::Clear(m_hWnd, kCategoryList);
    const STDvector<KontorEntry>& stock = kontor->GetStock();
    // Entries of other kinds are skipped, so a row's number can differ from its stock index; the
    // index k is therefore stored with the row.
    for (std::size_t k = 0; k < stock.size(); ++k)
        if (stock[k].kind == KontorEntry::kCategory)
            dialogrows::Add(m_hWnd, kCategoryList,
                            stock[k].name + u"(" + ToWide(std::to_string(stock[k].count)) + u")",
                            static_cast<intptr_t>(k));
    if (dialogrows::Count(m_hWnd, kCategoryList) > 0)
        ListCategoryItems(dialogrows::Data(m_hWnd, kCategoryList, 0));
    else
        dialogrows::Clear(m_hWnd, kItemList);
    RefreshBuyerList();
    SetDlgItemText(m_hWnd, kTotal, ToWide(std::to_string(kontor->GetItemCount(WString()))));
    m_bStale = false;
}

// Stores flat stock indexes with the rows, as Buy and RefreshBuyerList pass them straight to the
// Kontor. If the first category holds 4 items, the third child of the second one gets 4 + 2 = 6.
// An index outside the stock leaves the list empty.
void CKontorDialog::ListCategoryItems(intptr_t category)
{
    dialogrows::Clear(m_hWnd, kItemList);
    const Kontor* kontor = KONTOR();
    const STDvector<KontorEntry>& stock = kontor->GetStock();
    if (!kontor->IsInitialized() || category < 0 || static_cast<std::size_t>(category) >= stock.size())
        return;
    m_nCategory = static_cast<int>(category);
    const KontorEntry& entry = stock[static_cast<std::size_t>(category)];
    const uint32 offset = CategoryOffset(stock, static_cast<std::size_t>(category));
    for (std::size_t k = 0; k < entry.children.size(); ++k)
        dialogrows::Add(m_hWnd, kItemList, entry.children[k].name, static_cast<intptr_t>(offset + k));
}

// Clears the list first, so without a buyer, an initialized Kontor or a selected category it stays
// empty.
void CKontorDialog::RefreshBuyerList()
{
    dialogrows::Clear(m_hWnd, kBuyerList);
    const Kontor* kontor = KONTOR();
    const STDvector<KontorEntry>& stock = kontor->GetStock();
    const intptr_t category = dialogrows::SelectedData(m_hWnd, kCategoryList);
    if (!m_nBuyerId || !kontor->IsInitialized() || category < 0 || static_cast<std::size_t>(category) >= stock.size())
        return;

    // The category's name alone is enough to show animals; otherwise the selected item's config
    // decides, and there the value of "animal" must be true, not just present.
    bool animal = stock[static_cast<std::size_t>(category)].name == u"animal";
    const intptr_t item = dialogrows::SelectedData(m_hWnd, kItemList);
    WString folder;
    const KontorEntry* entry = nullptr;
    if (item >= 0 && kontor->GetItemAt(WString(), static_cast<uint32>(item), folder, &entry) && entry)
    {
        Config config(entry->name, folder);
        const bool* isAnimal = config.FindValue<bool>("animal");
        animal = animal || (isAnimal && *isAnimal);
    }

    const GameObjectPtr buyer = FindObject(m_nBuyerId);
    if (animal)
    {
        SetDlgItemText(m_hWnd, kBuyerGroup, BuyerCaption(u"Useranimals:", m_nBuyerId));
        if (buyer && buyer->HasVariable<STDvector<uint32>>(USERACTORLIST))
            for (uint32 actor : buyer->GetVariable<STDvector<uint32>>(USERACTORLIST))
                dialogrows::Add(m_hWnd, kBuyerList, ShownName(actor), FindObject(actor) ? static_cast<intptr_t>(actor) : -1);
        // The animal view turns the equip button off and the inventory view turns it on again, so
        // both paths have to set it.
        EnableWindow(GetDlgItem(m_hWnd, kEquip), false);
        return;
    }
    SetDlgItemText(m_hWnd, kBuyerGroup, BuyerCaption(u"Inventory", m_nBuyerId));
    for (uint32 itemId : Inventory::GetInventoryList(m_nBuyerId))
    {
        const bool gone = !FindObject(itemId);
        const WString prefix = Inventory::IsItemEquipped(m_nBuyerId, itemId, 0) ? u"Eq: " : u"Uneq: ";
        // A gone item carries -1, so its handlers do nothing.
        dialogrows::Add(m_hWnd, kBuyerList, gone ? ShownName(itemId) : prefix + ShownName(itemId),
                        gone ? -1 : static_cast<intptr_t>(itemId));
    }
    EnableWindow(GetDlgItem(m_hWnd, kEquip), true);
}

void CKontorDialog::Buy()
{
    const intptr_t item = dialogrows::SelectedData(m_hWnd, kItemList);
    if (item == LB_ERR || item < 0)
        return;
    Kontor* kontor = KONTOR();
    // The Kontor holds one current shop. If that is no longer the one chosen here, it is set back
    // before the purchase, so the buyer deals with the shop named in the title.
    if (kontor->GetShopObject() != m_nKontorId)
    {
        kontor->SetShopObject(m_nKontorId);
        kontor->Rebuild(true);
    }
    kontor->BuyItemAt(static_cast<uint32>(item), m_nBuyerId, 1);
}
