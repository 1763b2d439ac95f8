#pragma once
// What the entries that build part of the conversation themselves share: the ids of the
// entries they added to the dialog's table (taken out again when the dialog restarts or the
// entry runs anew), the first child as defined, the offer list (what can be bought, sorted
// by price, one choice row each) and the test that the player holds what an offer needs.
// The classes say where their offers come from and what they insert.
#include "base/gameobject/GameObjectPtr.h"
#include "game/dialogs/DialogEntry.h"

class GameObject;

class DialogEntryGenerating : public DialogEntry
{
public:
    // One thing on offer: its object name and price.
    struct Offer
    {
        WString name;
        int32 price = 0;
    };
    using OfferList = STDvector<Offer>;

    void Initialize() override;
    void Reset() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    // True unless the object names a REQUIREDINVENTORY item that the current user's avatar
    // lacks or has worn out (DECAY 0).
    static bool HasRequiredInventory(const GameObject& object);
    // Highest price first; equal prices keep their order, so runs repeat.
    static void SortOffers(OfferList& offers);

    const STDvector<uint32>& GetGeneratedEntries() const { return m_GeneratedEntries; }
    uint32 GetFirstChild() const { return m_uFirstChild; }

    bool m_bShown = false;

protected:
    // Before a run builds: a run that comes again before the restart first takes its entries
    // of the last run back and its children back to the first child, so that no generated id
    // is taken for the first child.
    void BeginRun();
    // The first child, taken from children when there are any; the number of children.
    std::size_t NoteFirstChild();
    // The offer rows' child: the first child after insertions, 0 when noted was 0.
    uint32 RowChild(std::size_t noted) const;
    // Children emptied, then one choice row per offer leading to child, showing the offer's
    // text of the folder; returns nothing, the ids are kept.
    void AppendOfferRows(const OfferList& offers, uint32 child, bool save, const WString& folder);
    void Generated(uint32 id) { m_GeneratedEntries.push_back(id); }
    // Takes every generated entry out of the dialog's table.
    void DropGenerated();

    // The loan status restores its first child only when it had one.
    bool m_bHasFirstChild = false;
    bool m_bFirstChildOptional = false;

private:
    void RestoreFirstChild();

    STDvector<uint32> m_GeneratedEntries;
    uint32 m_uFirstChild = 0;
    bool m_bBuilt = false;
};
