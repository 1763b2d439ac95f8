/*
 * Keeps the shop's stock as a tree of two levels, categories taken from the shop object's folder
 * list and the items found in each folder. Setting a shop leads to Rebuild, which merges the
 * folder list into the stock and lets FillCategory do the same for each folder's items; the
 * queries then only walk the result. InitializeDefault has to run first, since Rebuild does
 * nothing before it. The shop is remembered by id and looked up at each use, so it may vanish in
 * between.
 */
#include "game/economy/Kontor.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/ReadConfigValue.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

Kontor* KONTOR()
{
    return Kontor::Instance();
}

Kontor::~Kontor()
{
    m_Stock.clear();
    m_KindLists.clear();
}

namespace
{
GameObjectPtr KontorObject(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

KontorEntry MakeKontorEntry(int32 kind, const WString& name)
{
    KontorEntry entry;
    entry.kind = kind;
    entry.name = name;
    return entry;
}

// Every name of the filter list is a bool of the definition, and true.
bool PassesKontorFilter(Config& config, const STDvector<String>* names)
{
    // No list lets every item pass, and so does an empty one.
    if (!names)
        return true;
    for (const String& name : *names)
        if (!IsConfigFlagSet(config, name.c_str()))
            return false;
    return true;
}

// Makes the entry named name entry p of the list: an equal one there stays, a later one moves
// up by erasing those between, else a new one goes in.
void MergeKontorEntry(STDvector<KontorEntry>& list, std::size_t p, int32 kind, const WString& name)
{
    // A position past the end is pulled back to it, which makes the entry an append.
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(std::min(p, list.size()));
    if (at == list.end())
    {
        list.push_back(MakeKontorEntry(kind, name));
        return;
    }
    // The entry kept here retains its children and count, so a rebuild without reset reuses what
    // is already there.
    if (at->name == name)
        return;
    // Only entries behind the position are searched, so those already placed stay untouched. In A,
    // B, C, D, asking for D at position 1 erases B and C and leaves A, D; asking for X there gives
    // A, X, B, C, D.
    const auto later = std::find_if(at + 1, list.end(), [&](const KontorEntry& entry) { return entry.name == name; });
    if (later != list.end())
        list.erase(at, later);
    else
        list.insert(at, MakeKontorEntry(kind, name));
}
} // namespace

bool Kontor::InitializeDefault()
{
    m_Stock.clear();
    m_uShopObject = 0;
    // Must be set before SetShopObject below, whose Rebuild would otherwise return at once.
    m_bInitialized = true;
    // The key has the form that ShopPath builds, folder and name. Once lists are kept under it,
    // the temporary shop need not be created again.
    if (m_KindLists.count(u"special\\defaultkontor"))
        return true;
    GameObjectPtr shop;
    AppGameObject::CreateObject(shop, u"defaultkontor", u"special", NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
    if (!shop)
        return true;
    SetShopObject(shop->GetId());
    Rebuild(true);
    // The collected names are thrown away; the calls are made for the lists that ListItemsOfKind
    // keeps. They come before the shop is destroyed, as ShopPath is empty without the object.
    STDvector<WString> list;
    for (const HashKey kind : {CLOTHES, FODDER, HORSEACCESSORY, HUMANACCESSORY, DECORATION, TACK, TRAINTOOL})
        ListItemsOfKind(kind, list);
    // The stock stays; the shop id goes on naming the destroyed object.
    const uint32 id = shop->GetId();
    // The id is read first and this reference given up before the object is destroyed.
    shop = GameObjectPtr();
    AppGameObject::DestroyObject(id, false, 0);
    return true;
}

// The same id again changes nothing, so a shop whose lists have changed needs Rebuild. Id 0 just
// empties the stock.
void Kontor::SetShopObject(uint32 id)
{
    if (id == m_uShopObject)
        return;
    m_Stock.clear();
    m_uShopObject = id;
    Rebuild(false);
}

void Kontor::ReleaseShopObject(uint32 id)
{
    // The destruction of any other object leaves the stock alone.
    if (!id || id != m_uShopObject)
        return;
    m_Stock.clear();
    m_uShopObject = 0;
}

WString Kontor::ShopPath() const
{
    const GameObjectPtr shop = KontorObject(m_uShopObject);
    return shop ? shop->GetFolder() + u"\\" + shop->GetName() : WString();
}

void Kontor::Rebuild(bool reset, const Filter& filter)
{
    if (!m_bInitialized || !m_uShopObject)
        return;
    const GameObjectPtr shop = KontorObject(m_uShopObject);
    const STDvector<String>* categories = shop ? FindVariable<STDvector<String>>(*shop, KONTOR_KEY) : nullptr;
    // A shop that is gone or lists no folders ends with an empty stock, even without reset.
    if (!categories)
    {
        m_Stock.clear();
        return;
    }
    if (reset)
        m_Stock.clear();
    // A copy: filling reads the data, which may touch the shop's variables.
    const STDvector<String> paths = *categories;
    for (std::size_t k = 0; k < paths.size(); ++k)
    {
        // Afterwards entry k exists and bears this folder's name, because k grows by one each turn
        // and every merge leaves at least k + 1 entries. The index on the next line relies on
        // that.
        MergeKontorEntry(m_Stock, k, KontorEntry::kCategory, ToWide(paths[k]));
        FillCategory(m_Stock[k], filter);
    }
}

// Brings the children in line with the data folder, keeping its order, and returns their number.
// Position p moves only for accepted items: from a, b, c with b left out, a lands at 0, c at 1 and
// the count is 2.
int32 Kontor::FillCategory(KontorEntry& entry, const Filter& filter)
{
    if (entry.kind == KontorEntry::kItem)
    {
        entry.children.clear();
        entry.count = 0;
        return 0;
    }
    const GameObjectPtr shop = KontorObject(m_uShopObject);
    if (!shop)
    {
        entry.count = 0;
        return 0;
    }
    const STDvector<String>* names = FindVariable<STDvector<String>>(*shop, HashKeyCache::GetKey("kontorfilter"));
    const DataFolderName folder(entry.name);
    std::size_t p = 0;
    for (uint32 i = 0, n = DATA()->GetEntryCount(folder); i < n; ++i)
    {
        const WString item = DATA()->GetEntryName(folder, i);
        Config config(item, entry.name);
        // The two filters work in opposite directions: the caller's removes an item by answering
        // true, while the shop's names must all hold for it to stay.
        if ((filter && filter(config)) || !PassesKontorFilter(config, names))
            continue;
        MergeKontorEntry(entry.children, p, KontorEntry::kItem, item);
        ++p;
    }
    // What remains behind the last accepted item is left from an earlier fill and goes, so count
    // equals the number of children.
    if (p < entry.children.size())
        entry.children.erase(entry.children.begin() + static_cast<std::ptrdiff_t>(p), entry.children.end());
    entry.count = static_cast<int32>(p);
    return entry.count;
}

// The match is exact, and the pointer holds only until the stock next changes.
const KontorEntry* Kontor::FindEntry(const WString& path) const
{
    for (const KontorEntry& entry : m_Stock)
        if (entry.name == path)
            return &entry;
    return nullptr;
}

int32 Kontor::GetItemCount(const WString& path) const
{
    if (!path.empty())
    {
        const KontorEntry* entry = FindEntry(path);
        return entry ? entry->count : 0;
    }
    int32 count = 0;
    for (const KontorEntry& entry : m_Stock)
        count += entry.count;
    return count;
}

// Counts through the categories as one row. With 3 and 2 items, index 4 skips the first category,
// becomes 1 and names the second item of the next. With a path the index counts within that
// category alone.
bool Kontor::GetItemAt(const WString& path, uint32 index, WString& folder, const KontorEntry** entry) const
{
    for (const KontorEntry& category : m_Stock)
    {
        if (!path.empty() && category.name != path)
            continue;
        // A negative count is taken as 0, as the cast would turn it into a huge number.
        const uint32 count = static_cast<uint32>(std::max<int32>(category.count, 0));
        if (index >= count)
        {
            index -= count;
            continue;
        }
        if (index >= category.children.size())
            return false;
        folder = category.name;
        if (entry)
            *entry = &category.children[index];
        return true;
    }
    return false;
}

// The reverse of GetItemAt for the same path. The first item of that name wins whatever its
// folder, and index stays untouched when none is found.
bool Kontor::FindItemIndex(const WString& path, const WString& item, uint32& index) const
{
    uint32 flat = 0;
    for (const KontorEntry& category : m_Stock)
    {
        if (!path.empty() && category.name != path)
            continue;
        for (const KontorEntry& child : category.children)
        {
            if (child.name == item)
            {
                index = flat;
                return true;
            }
            ++flat;
        }
    }
    return false;
}

// Appends to out without clearing it. The whole stock is listed only when recursive is set; for a
// single category the flag makes no difference.
bool Kontor::ListItems(STDvector<WString>& out, const WString& path, bool recursive) const
{
    if (path.empty())
    {
        if (!recursive)
            return false;
        for (const KontorEntry& category : m_Stock)
            for (const KontorEntry& child : category.children)
                out.push_back(child.name);
        return true;
    }
    const KontorEntry* category = FindEntry(path);
    if (!category)
        return false;
    for (const KontorEntry& child : category->children)
        out.push_back(child.name);
    return true;
}

bool Kontor::ListFolders(STDvector<WString>& out, const WString& path, bool /*recursive*/) const
{
    // Asked about a category, it adds nothing and only tells whether the stock has it.
    if (path.empty())
    {
        for (const KontorEntry& category : m_Stock)
            out.push_back(category.name);
        return true;
    }
    // The stock has two levels: a category holds no folders.
    return FindEntry(path) != nullptr;
}

int32 Kontor::GetItemPrice(const WString& item, const WString& folder)
{
    // Reads the definition itself, so the item need not be in stock.
    if (!Config::Exists(item, folder))
        return 0;
    Config config(item, folder);
    int32 price = 0;
    ReadConfigValue(config, "price", price);
    return price;
}
