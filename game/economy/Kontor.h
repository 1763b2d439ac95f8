#pragma once
// The shop stock: the catalogue of what a shop of the scene sells, built from the data
// folders that the current shop object lists in "kontor" (filtered by its "kontorfilter"),
// and the purchase of such things into the buyer's inventory or the user's objects, paid
// from the location's deposit (EcoSimImpl). The shop window and the editor's shop dialog list
// and buy through it; what the user manager, the quests, the online client and the sound do
// of a purchase goes through the economy's host.
#include <functional>
#include <map>

#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Config;

struct KontorEntry
{
    enum Kind : int32
    {
        kCategory = 0,
        kItem = 1,
    };
    int32 kind = kCategory;
    // A category's number of items; 0 for an item.
    int32 count = 0;
    // A category's data folder as listed; an item's entry name.
    WString name;
    STDvector<KontorEntry> children;
};

class Kontor : public Singleton<Kontor>
{
public:
    // True leaves the item of that definition out.
    using Filter = std::function<bool(const Config&)>;
    struct KeyOrder
    {
        bool operator()(HashKey a, HashKey b) const { return a.GetKey() < b.GetKey(); }
    };
    using KindLists = std::map<HashKey, STDvector<WString>, KeyOrder>;

    ~Kontor() override;

    // --- the stock (Kontor.cpp) ---
    // The stock of "defaultkontor" of "special", once: a second call leaves it empty.
    bool InitializeDefault();
    bool IsInitialized() const { return m_bInitialized; }
    uint32 GetShopObject() const { return m_uShopObject; }
    // A new shop object empties the stock and rebuilds it.
    void SetShopObject(uint32 id);
    // Brings the stock up to the shop object's lists; reset empties it first.
    void Rebuild(bool reset, const Filter& filter = Filter());
    // The destroyed object was the shop shown: the stock empties and names no shop.
    void ReleaseShopObject(uint32 id);

    // Queries; a category by its path as listed, the empty path meaning the whole stock.
    const STDvector<KontorEntry>& GetStock() const { return m_Stock; }
    const KontorEntry* FindEntry(const WString& path) const;
    int32 GetItemCount(const WString& path) const;
    // The index-th item in stock order: its folder and its entry.
    bool GetItemAt(const WString& path, uint32 index, WString& folder, const KontorEntry** entry) const;
    bool FindItemIndex(const WString& path, const WString& item, uint32& index) const;
    bool ListItems(STDvector<WString>& out, const WString& path, bool recursive) const;
    bool ListFolders(STDvector<WString>& out, const WString& path, bool recursive) const;
    // "price" of the item's definition; 0 without one.
    static int32 GetItemPrice(const WString& item, const WString& folder);

    // --- purchases (KontorPurchase.cpp) ---
    // The stocked items (folder\name) whose definition has the kind's bool set, kept per shop
    // object for the run.
    bool ListItemsOfKind(HashKey kind, STDvector<WString>& out);
    bool BuyItem(const WString& folder, uint32 buyerId, const WString& item, uint32 count);
    bool BuyItemAt(uint32 index, uint32 buyerId, uint32 count);
    bool SellObject(uint32 ownerId, uint32 objectId);

private:
    int32 FillCategory(KontorEntry& entry, const Filter& filter);
    WString ShopPath() const;

    bool m_bInitialized = false;
    uint32 m_uShopObject = 0;
    STDvector<KontorEntry> m_Stock;
    std::map<WString, KindLists> m_KindLists;
};

Kontor* KONTOR();
