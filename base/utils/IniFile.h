#pragma once
// Reader and writer of the 8-bit ini files: keys with comma-separated items, optionally
// grouped in sections, plain or in the "COMP" container. Everything is kept as narrow
// text; callers convert items themselves. One short-lived object per file.
#include <string_view>
#include <unordered_map>

#include "base/utils/Types.h"

// The parsed content. Maps are hashed by name; walks run in the order names first
// appeared in the file, which keeps runs reproducible.
class IniFileStringType
{
public:
    using ItemList = STDvector<String>;

    // Looked up by view, so that asking for a key builds no string.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct NameEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };

    struct KeyEntry
    {
        ItemList items;
        std::size_t index = 0; // the key's place in its map's order
    };
    struct KeyMap
    {
        std::unordered_map<String, KeyEntry, NameHash, NameEqual> keys;
        STDvector<String> order; // key names in the order they were added
        std::size_t index = 0;   // a section's place in the section order
    };

protected:
    KeyMap m_globalKeys;
    std::unordered_map<String, KeyMap, NameHash> m_sections;
    STDvector<String> m_sectionOrder;

    KeyMap* m_pCurrentKeys = nullptr;
    ItemList* m_pCurrentItems = nullptr;
    std::size_t m_uSectionCursor = 0;
    std::size_t m_uKeyCursor = 0;
    String m_sImport;
};

// Appends the items of a list text split at separator: an empty text is one empty item
// ("key=" has one), and a trailing separator ends the list without adding one ("24," is
// one item). One pass over the text, so a damaged line of a million separators reads in
// time in proportion to its length.
void SplitItems(char separator, std::string_view text, STDvector<String>& items);

// Appends a name or an item so that CleanLine gives it back: quoted when it holds a space,
// and each "//" written as "/""/", since the reader takes "//" as a comment wherever it
// stands while the empty quote reads as nothing.
void AppendIniText(const String& text, String& out);

class IniFile : public IniFileStringType
{
public:
    explicit IniFile(bool sections = false);
    virtual ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Loads path unless this object already loaded exactly that path.
    bool Open(const WString& path, bool wideStorage, bool sections, bool compressedOnly);
    // False only when the text cannot be obtained; an empty file loads.
    bool Load(const WString& path, bool compressedOnly);
    // Writes the content as plain text through a temporary file and a rename.
    bool Save(const WString& path, bool sorted);

    void SetSection(const String& name);
    bool FindSection(const String& name);
    void AddSection(const String& name);

    bool SetKey(std::string_view key);
    // The keys of the current section (without sections, of the file).
    std::size_t GetKeyCount() const;
    int GetItemCount(std::string_view key);
    bool AddKey(std::string_view key);
    // The index-th item of the current key; a shared empty string when out of range.
    const String& GetItem(uint32 index);
    // The current key's items, for callers that refill them before Save. Without a
    // current key it is a scratch list that is not saved.
    ItemList& GetItems();

    bool NextSection(String& name);
    bool NextKey(String& name);

    const String& GetImport() const { return m_sImport; }
    bool IsLoaded() const { return m_bLoaded != 0; }
    const WString& GetPath() const { return m_sPath; }

    // Strips comments, line ends, spaces outside quotes, quotes and tabs.
    static void CleanLine(String& line);

private:
    void Clear();
    void ParseLine(String& line);
    KeyMap& SectionOrEmpty();
    ItemList& FindOrAddKey(KeyMap& map, std::string_view key);
    void WriteSection(const String& name, bool sorted, String& out);
    static void AppendKeyLine(const String& key, const ItemList& items, String& out);

    WString m_sPath;
    uint8 m_bWideStorage = 0;
    uint8 m_bSections = 0;
    uint8 m_bLoaded = 0;
    ItemList m_scratchItems;
};
