/*
 * Keeps register entries in four lists, one shared and three for single platforms, writes and
 * reads them as a binary stream, and turns them into a device constant map. Additions go through a
 * duplicate check on the target list and then one common append. Loading fills the lists straight
 * from the stream, so the program type and list order there must match what saving wrote.
 * Conversion walks the shared list and then the DX9 list, and gets an entry's value from its own
 * data or from the default of an attribute found through the shader summary.
 */
#include "engine/shaders/NSBConstantMap.h"

#include <cstring>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBAttributeDesc.h"
#include "engine/shaders/NiD3DPixelConstantMap.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"
#include "engine/shaders/NiShaderInfo.h"
#include "engine/shaders/NSBStreamSupport.h"

NSBConstantMap::~NSBConstantMap() = default;

// Linear search with an exact, case-sensitive compare; the first match wins. A null key finds
// nothing, and entries without a key are passed over because strcmp must not be given null.
NiD3DConstantMapEntry* NSBConstantMap::FindIn(const EntryVector& list, const char* key)
{
    if (!key)
        return nullptr;
    for (const NiRefPtr<NiD3DConstantMapEntry>& entry : list)
        if (entry->GetKey() && std::strcmp(entry->GetKey(), key) == 0)
            return entry;
    return nullptr;
}

// Does no duplicate check of its own: both adding methods run FindIn on the same list first. The
// list's reference keeps the new entry alive.
void NSBConstantMap::Append(EntryVector& list, const char* key, std::uint32_t flags, std::uint32_t extra,
                            std::uint32_t reg, std::uint32_t registerCount, const char* variableName,
                            std::uint32_t dataSize, std::uint32_t dataStride, const void* data, bool copy)
{
    NiRefPtr<NiD3DConstantMapEntry> entry = new NiD3DConstantMapEntry;
    entry->SetKey(key);
    entry->SetFlags(flags);
    entry->SetExtra(extra);
    entry->SetShaderRegister(reg);
    entry->SetRegisterCount(registerCount);
    entry->SetVariableName(variableName);
    entry->SetData(dataSize, dataStride, data, copy);
    list.push_back(std::move(entry));
}

// Only the main list is searched, so a key held by a platform list does not block the addition
// here.
bool NSBConstantMap::AddEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg,
                              std::uint32_t registerCount, const char* variableName, std::uint32_t dataSize,
                              std::uint32_t dataStride, const void* data, bool copy)
{
    if (FindIn(m_akLists[LIST_MAIN], key))
    {
        NiShaderRegistry::ReportError(1, true,
                                      "* ERROR: NSBConstantMap::AddEntry\n    Failed to add entry %s\n"
                                      "    It already exists!\n",
                                      key);
        return false;
    }
    Append(m_akLists[LIST_MAIN], key, flags, extra, reg, registerCount, variableName, dataSize, dataStride, data,
           copy);
    return true;
}

// Lists are handled independently, so a refusal by one does not undo or stop the others. With
// platforms 6 and the key already in the DX9 list, the DX9 entry stays as it was, the console list
// gets a new one, and the answer is false. With no known bit set nothing is added and the answer
// is true. The main list is not searched.
bool NSBConstantMap::AddPlatformSpecificEntry(std::uint32_t platforms, const char* key, std::uint32_t flags,
                                              std::uint32_t extra, std::uint32_t reg, std::uint32_t registerCount,
                                              const char* variableName, std::uint32_t dataSize,
                                              std::uint32_t dataStride, const void* data, bool copy)
{
    static constexpr struct
    {
        std::uint32_t m_uiBit;
        EntryList m_eList;
    } kPlatformLists[] = {{1, LIST_DX8}, {2, LIST_DX9}, {4, LIST_CONSOLE}};
    bool all = true;
    for (const auto& platform : kPlatformLists)
    {
        if (!(platforms & platform.m_uiBit))
            continue;
        EntryVector& list = m_akLists[platform.m_eList];
        if (FindIn(list, key))
        {
            all = false;
            continue;
        }
        Append(list, key, flags, extra, reg, registerCount, variableName, dataSize, dataStride, data, copy);
    }
    return all;
}

NiD3DConstantMapEntry* NSBConstantMap::FindEntry(const char* key) const
{
    return FindIn(m_akLists[LIST_MAIN], key);
}

// Finds the entry by key first and then its position by pointer. When the key is unknown, the null
// entry stops the loop before its first step and -1 is returned.
int NSBConstantMap::GetEntryIndex(const char* key) const
{
    const NiD3DConstantMapEntry* entry = FindEntry(key);
    for (std::size_t i = 0; entry && i < m_akLists[LIST_MAIN].size(); ++i)
        if (m_akLists[LIST_MAIN][i] == entry)
            return static_cast<int>(i);
    return -1;
}

std::uint32_t NSBConstantMap::GetTotalEntryCount() const
{
    std::size_t total = 0;
    for (const EntryVector& list : m_akLists)
        total += list.size();
    return static_cast<std::uint32_t>(total);
}

// The order of the writes is the stream format that LoadEntry reads back. An entry without data
// still records its size but is followed by a block of 0 bytes, so a size of 16 without data is
// kept as a size only.
bool NSBConstantMap::SaveEntry(NiBinaryStream& stream, const NiD3DConstantMapEntry& entry)
{
    const void* data = entry.GetData();
    const std::uint32_t size = entry.GetDataSize();
    return WriteStreamString(stream, entry.GetKey()) && WriteStreamU32(stream, entry.GetFlags()) &&
           WriteStreamU32(stream, entry.GetExtra()) && WriteStreamU32(stream, entry.GetShaderRegister()) &&
           WriteStreamU32(stream, entry.GetRegisterCount()) &&
           WriteStreamString(stream, entry.GetVariableName()) && WriteStreamU32(stream, size) &&
           WriteStreamU32(stream, entry.GetDataStride()) && WriteBlock(stream, data, data ? size : 0);
}

// Reads into locals first and touches the entry only after the whole record has been read, so a
// failure leaves the entry unchanged.
bool NSBConstantMap::LoadEntry(NiBinaryStream& stream, NiD3DConstantMapEntry& entry)
{
    char* key = nullptr;
    char* variableName = nullptr;
    char* data = nullptr;
    // Flags, extra, register and count; then size and stride: each run in one read.
    std::uint32_t words[4] = {};
    std::uint32_t sizes[2] = {};
    std::uint32_t blockSize = 0;
    // The && chain stops at the first failed read, leaving the later pointers null. Streams of
    // kVersion11 carry no variable name; reading one there would shift all that follows.
    bool read = ReadStreamString(stream, key) && stream.ReadInline(words, sizeof words) == sizeof words &&
                (nsb::GetReadVersion() == nsb::kVersion11 || ReadStreamString(stream, variableName)) &&
                stream.ReadInline(sizes, sizeof sizes) == sizeof sizes && ReadBlock(stream, data, blockSize);
    // With a size of 16, a block of 16 or of 0 bytes is accepted and one of 12 is refused.
    const std::uint32_t size = sizes[0];
    // The block repeats the size; other bytes would be read past.
    if (read && blockSize != 0 && blockSize != size)
        read = false;
    if (!read)
    {
        // Until AdoptRead takes them, the buffers belong to this function. Deleting the ones never
        // filled is harmless, as they are null.
        delete[] key;
        delete[] variableName;
        delete[] data;
        return false;
    }
    entry.SetFlags(words[0]);
    entry.SetExtra(words[1]);
    entry.SetShaderRegister(words[2]);
    entry.SetRegisterCount(words[3]);
    // Hands the three buffers to the entry, so they must not be freed here afterwards.
    entry.AdoptRead(key, variableName, size, sizes[1], data);
    return true;
}

// Lists are written in EntryList order, each led by its count. An empty list still writes its 0,
// because the loader finds the lists by position alone.
bool NSBConstantMap::SaveEntryLists(NiBinaryStream& stream) const
{
    for (const EntryVector& list : m_akLists)
    {
        if (!WriteStreamU32(stream, static_cast<std::uint32_t>(list.size())))
            return false;
        for (const NiRefPtr<NiD3DConstantMapEntry>& entry : list)
            if (!SaveEntry(stream, *entry))
                return false;
    }
    return true;
}

// Appends to whatever the lists already hold and does not look for duplicate keys. On failure the
// entries read so far stay in place, while the one being read is dropped.
bool NSBConstantMap::LoadEntryLists(NiBinaryStream& stream)
{
    // Older files have the main list only.
    const int lists = nsb::GetReadVersion() >= nsb::kVersion14 ? int{LIST_COUNT} : 1;
    for (int l = 0; l < lists; ++l)
    {
        std::uint32_t count = 0;
        // Key, five words, size, stride and block: 32 bytes at least.
        if (!ReadStreamCount(stream, count, 32))
            return false;
        m_akLists[l].reserve(nsb::ReserveFor(m_akLists[l].size(), count));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            NiRefPtr<NiD3DConstantMapEntry> entry = new NiD3DConstantMapEntry;
            if (!LoadEntry(stream, *entry))
                return false;
            m_akLists[l].push_back(std::move(entry));
        }
    }
    return true;
}

bool NSBConstantMap::SaveBinary(NiBinaryStream& stream) const
{
    return WriteStreamU32(stream, m_uiProgramType) && SaveEntryLists(stream);
}

// The program type is replaced before the lists are read, so it keeps the new value even when the
// lists then fail.
bool NSBConstantMap::LoadBinary(NiBinaryStream& stream)
{
    return ReadStreamU32(stream, m_uiProgramType) && LoadEntryLists(stream);
}

namespace
{
using Entry = NiD3DConstantMapEntry;

// The default value of an attribute as the registers take it: bytes and stride.
struct AttributeBytes
{
    // Sixteen floats hold the largest value, a 4x4 matrix of 64 bytes.
    float m_afValue[16] = {};
    const void* m_pvData = nullptr;
    std::uint32_t m_uiSize = 0;
    std::uint32_t m_uiStride = 0;
};

// A null attribute leaves the output at its initial state: no data, size 0, stride 0. Otherwise
// m_pvData points into the same object's array, so a copied AttributeBytes would still refer to
// the original.
void ReadAttributeDefault(const NSBAttributeDesc* attribute, AttributeBytes& out)
{
    if (!attribute)
        return;
    out.m_pvData = out.m_afValue;
    out.m_uiStride = 4;
    switch (attribute->GetType())
    {
    case Entry::TYPE_BOOL:
    {
        bool value = false;
        attribute->GetBoolValue(value);
        // A bool is stored as a single byte with stride 1, not as a float.
        reinterpret_cast<std::uint8_t*>(out.m_afValue)[0] = value ? 1 : 0;
        out.m_uiSize = out.m_uiStride = 1;
        return;
    }
    case Entry::TYPE_STRING:
    {
        const char* text = nullptr;
        attribute->GetStringValue(text);
        // Points at the attribute's own text instead of the local array. The size leaves out the
        // terminating zero, so "abc" gives 3.
        out.m_pvData = text;
        out.m_uiSize = text ? static_cast<std::uint32_t>(std::strlen(text)) : 0;
        out.m_uiStride = 1;
        return;
    }
    case Entry::TYPE_UNSIGNED_INT:
    {
        std::uint32_t value = 0;
        attribute->GetUnsignedIntValue(value);
        // Copies the bits unchanged; assigning the integer to the float array would convert the
        // value.
        std::memcpy(out.m_afValue, &value, 4);
        out.m_uiSize = 4;
        return;
    }
    case Entry::TYPE_FLOAT: attribute->GetFloatValue(out.m_afValue[0]); out.m_uiSize = 4; return;
    case Entry::TYPE_POINT2: attribute->GetPoint2Value(out.m_afValue); out.m_uiSize = 8; return;
    case Entry::TYPE_POINT3: attribute->GetPoint3Value(out.m_afValue); out.m_uiSize = 12; return;
    case Entry::TYPE_POINT4: attribute->GetPoint4Value(out.m_afValue); out.m_uiSize = 16; return;
    case Entry::TYPE_MATRIX3: attribute->GetMatrix3Value(out.m_afValue); out.m_uiSize = 36; return;
    case Entry::TYPE_MATRIX4: attribute->GetMatrix4Value(out.m_afValue); out.m_uiSize = 64; return;
    // Colors take four floats, alpha included, hence 16 bytes where a Point3 has 12.
    case Entry::TYPE_COLOR: attribute->GetColorValue(out.m_afValue); out.m_uiSize = 16; return;
    default:
        // Textures and unknown types have no register value.
        out = AttributeBytes{};
        return;
    }
}
} // namespace

// The tests come before the allocation, so a refusal creates nothing. The total spans all four
// lists: a map with DX8 entries alone passes and yields a device map without entries.
NiD3DShaderConstantMap* NSBConstantMap::GetD3DSCM_Pixel(NiDX9Renderer* renderer, NiShaderInfo* summary)
{
    if (!renderer || m_uiProgramType != PROGRAM_PIXEL || GetTotalEntryCount() == 0)
        return nullptr;
    return Convert(new NiD3DPixelConstantMap(renderer), summary, "GetD3DSCM_Pixel");
}

NiD3DShaderConstantMap* NSBConstantMap::GetD3DSCM_Vertex(NiDX9Renderer* renderer, NiShaderInfo* summary)
{
    if (!renderer || m_uiProgramType != PROGRAM_VERTEX || GetTotalEntryCount() == 0)
        return nullptr;
    return Convert(new NiD3DVertexConstantMap(renderer), summary, "GetD3DSCM_Vertex");
}

// Fills the map it is given and returns that same pointer, even if some entries failed.
NiD3DShaderConstantMap* NSBConstantMap::Convert(NiD3DShaderConstantMap* map, NiShaderInfo* summary,
                                                const char* what) const
{
    // Main entries go in before DX9 ones. A key may stand in both lists, and then both are offered
    // to the device map in this order.
    for (const EntryVector* list : {&m_akLists[LIST_MAIN], &m_akLists[LIST_DX9]})
        for (const NiRefPtr<Entry>& entry : *list)
        {
            std::uint32_t result = 0;
            switch (entry->GetKind())
            {
            case Entry::GLOBAL:
            {
                const std::uint32_t size = entry->GetDataSize();
                // The type is decoded from the entry's flags, and the constant is registered
                // before the map entry that refers to it is added.
                NiD3DShaderFactory::AddGlobalShaderConstant(entry->GetKey(), Entry::TypeOfFlags(entry->GetFlags()),
                                                            size, entry->GetData());
                // The runtime entry reads the registered constant itself.
                result = map->AddEntry(entry->GetKey(), entry->GetFlags(), 0, entry->GetShaderRegister(),
                                       entry->GetRegisterCount(), entry->GetVariableName(), size, size,
                                       entry->GetData(), true);
                break;
            }
            case Entry::ATTRIBUTE:
            {
                AttributeBytes bytes;
                // Without a summary, or when it lacks the key, the entry is still added, with no
                // data and size 0. The bytes live only for this case block, so AddEntry is told to
                // copy them.
                ReadAttributeDefault(summary ? summary->FindAttribute(entry->GetKey()) : nullptr, bytes);
                result = map->AddEntry(entry->GetKey(), entry->GetFlags(), 0, entry->GetShaderRegister(),
                                       entry->GetRegisterCount(), entry->GetVariableName(), bytes.m_uiSize,
                                       bytes.m_uiStride, bytes.m_pvData, true);
                break;
            }
            default:
                // Copied: the device map may outlive this description.
                result = map->AddEntry(entry->GetKey(), entry->GetFlags(), entry->GetExtra(),
                                       entry->GetShaderRegister(), entry->GetRegisterCount(),
                                       entry->GetVariableName(), entry->GetDataSize(), entry->GetDataStride(),
                                       entry->GetData(), true);
                break;
            }
            // One bad entry is reported and the loop goes on, so the remaining registers are still
            // mapped.
            if (result != NiD3DShaderConstantMap::Ok)
                NiShaderRegistry::ReportError(1, true,
                                              "* ERROR: NSBConstantMap::%s\n    Failed processing of entry %s\n",
                                              what, entry->GetKey() ? entry->GetKey() : "");
        }
    return map;
}
