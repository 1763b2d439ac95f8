/*
 * Keeps the children of entries that make their own rows, so that such an entry can run repeatedly
 * without piling them up. A run goes from BeginRun, which brings back the defined child, through
 * NoteFirstChild and RowChild to AppendOfferRows, which replaces the children with rows. The ids
 * of generated rows are remembered so that the next run or Reset can remove them. The filter and
 * the sorting of offers are shared here too.
 */
#include "game/dialogs/DialogEntryGenerating.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

void DialogEntryGenerating::Initialize()
{
    // Remembers whether the entry was defined with a child, because later runs overwrite the
    // children.
    m_bHasFirstChild = !GetChildren().empty();
    if (m_bHasFirstChild)
        m_uFirstChild = GetChildren().front();
}

void DialogEntryGenerating::DropGenerated()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    for (const uint32 id : m_GeneratedEntries)
        dialog->RemoveEntry(id);
    m_GeneratedEntries.clear();
    m_GeneratedEntries.shrink_to_fit();
}

void DialogEntryGenerating::RestoreFirstChild()
{
    STDvector<uint32>& children = GetChildren();
    children.clear();
    // An optional first child comes back only if the entry was defined with one; otherwise the
    // noted id is always put back.
    if (!m_bFirstChildOptional || m_bHasFirstChild)
        children.push_back(m_uFirstChild);
}

void DialogEntryGenerating::Reset()
{
    m_bShown = false;
    m_bBuilt = false;
    // The rows leave the dialog before the child list is rebuilt without them.
    DropGenerated();
    RestoreFirstChild();
}

void DialogEntryGenerating::BeginRun()
{
    // On the first run the children are still as defined, so nothing has to be dropped.
    if (m_bBuilt)
    {
        // Back to the children as defined.
        DropGenerated();
        GetChildren().clear();
        if (m_bHasFirstChild)
            GetChildren().push_back(m_uFirstChild);
    }
    m_bBuilt = true;
}

// Must run before rows are appended, or a generated row would be noted as the entry's own child.
// The returned count tells RowChild whether there was a child at all.
std::size_t DialogEntryGenerating::NoteFirstChild()
{
    if (!GetChildren().empty())
        m_uFirstChild = GetChildren().front();
    return GetChildren().size();
}

// Gives the entry that follows each row, or 0 when the entry has no child.
uint32 DialogEntryGenerating::RowChild(std::size_t noted) const
{
    return noted != 0 && !GetChildren().empty() ? GetChildren().front() : 0;
}

void DialogEntryGenerating::AppendOfferRows(const OfferList& offers, uint32 child, bool save, const WString& folder)
{
    // The defined child is taken out of the list here and is reached only through the rows, so the
    // caller has to fetch it beforehand.
    GetChildren().clear();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    for (const Offer& offer : offers)
    {
        const uint32 id =
            dialog->AppendChoiceEntry(GetId(), child, save, offer.name, WString(), "string", ToNarrow(offer.name), "");
        // The label of an offer is looked up in the folder of its kind, not in the dialog's own.
        if (const std::shared_ptr<DialogEntry> row = dialog->GetEntry(id))
            row->m_sTextFolder = folder;
        Generated(id);
    }
}

// An object without a requirement is open to everyone. Otherwise the current user's avatar must
// hold the item, and without an avatar the item id stays 0 and the answer is no.
bool DialogEntryGenerating::HasRequiredInventory(const GameObject& object)
{
    const String* required = FindVariable<String>(object, REQUIREDINVENTORY);
    if (!required || required->empty())
        return true;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    const uint32 avatar = USERMANAGER()->GetCurrentUserAvatarId();
    const uint32 itemId = avatar != 0 ? Inventory::FindInventoryItem(avatar, ToWide(*required), u"item") : 0;
    GameObjectPtr item;
    if (itemId == 0 || !objects || !objects->GetObject(itemId, &item) || !item)
        return false;
    // An item that keeps no wear counts as whole; one worn to 0 is used up.
    const float* decay = FindVariable<float>(*item, DECAY);
    return !decay || *decay != 0.0f;
}

void DialogEntryGenerating::SortOffers(OfferList& offers)
{
    // The dearest offer comes first, and equal prices keep their former order: A at 100, B at 300
    // and C at 100 become B, A, C.
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price > b.price; });
}
