#pragma once
// The entries of one folder key of the graphic data, with their lower-case names, in the
// order they were added (the order of the index-based enumeration). The folder holds one
// reference to each entry; lookups by name go through the registry's index.
#include <string_view>

#include "base/graphics/GraphicDataEntry.h"
#include "base/utils/Types.h"

// Hash and equality of wide keys that look up with views, so a lookup copies nothing.
struct GraphicDataNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
};
struct GraphicDataNameEqual
{
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
};

class GraphicDataFolder
{
public:
    explicit GraphicDataFolder(const WString& key) : m_Key(key) {}
    // Empties the streams of its entries before letting them go: an entry someone else
    // still holds keeps no scene.
    ~GraphicDataFolder();
    GraphicDataFolder(const GraphicDataFolder&) = delete;
    GraphicDataFolder& operator=(const GraphicDataFolder&) = delete;

    void Add(const WString& name, GraphicDataEntry* entry);

    const WString& GetKey() const { return m_Key; }
    uint32 GetCount() const { return static_cast<uint32>(m_Entries.size()); }
    // Unchecked: index below GetCount.
    const WString& GetName(uint32 index) const { return m_Names[index]; }
    GraphicDataEntry* GetEntry(uint32 index) const { return m_Entries[index]; }

private:
    WString m_Key;
    STDvector<WString> m_Names;
    STDvector<NiRefPtr<GraphicDataEntry>> m_Entries;
};
