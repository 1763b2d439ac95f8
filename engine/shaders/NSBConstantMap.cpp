#include "engine/shaders/NSBConstantMap.h"

#include <cstring>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBStreamSupport.h"

NSBConstantMap::~NSBConstantMap() = default;

NiD3DConstantMapEntry* NSBConstantMap::FindIn(const EntryVector& list, const char* key)
{
    if (!key)
        return nullptr;
    for (const NiRefPtr<NiD3DConstantMapEntry>& entry : list)
        if (entry->GetKey() && std::strcmp(entry->GetKey(), key) == 0)
            return entry;
    return nullptr;
}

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

bool NSBConstantMap::AddPlatformSpecificEntry(std::uint32_t platforms, const char* key, std::uint32_t flags,
                                              std::uint32_t extra, std::uint32_t reg, std::uint32_t registerCount,
                                              const char* variableName, std::uint32_t dataSize,
                                              std::uint32_t dataStride, const void* data, bool copy)
{
    static constexpr struct
    {
        std::uint32_t m_uiBit;
        EntryList m_eList;
    } kPlatformLists[] = {{1, LIST_DX8}, {2, LIST_DX9}, {4, LIST_XBOX}};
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

bool NSBConstantMap::LoadEntry(NiBinaryStream& stream, NiD3DConstantMapEntry& entry)
{
    char* key = nullptr;
    char* variableName = nullptr;
    char* data = nullptr;
    std::uint32_t flags = 0, extra = 0, reg = 0, count = 0, size = 0, stride = 0, blockSize = 0;
    bool read = ReadStreamString(stream, key) && ReadStreamU32(stream, flags) && ReadStreamU32(stream, extra) &&
                ReadStreamU32(stream, reg) && ReadStreamU32(stream, count) &&
                (nsb::GetReadVersion() == nsb::kVersion11 || ReadStreamString(stream, variableName)) &&
                ReadStreamU32(stream, size) && ReadStreamU32(stream, stride) &&
                ReadBlock(stream, data, blockSize);
    // The block repeats the size; other bytes would be read past.
    if (read && blockSize != 0 && blockSize != size)
        read = false;
    if (read)
    {
        entry.SetKey(key);
        entry.SetFlags(flags);
        entry.SetExtra(extra);
        entry.SetShaderRegister(reg);
        entry.SetRegisterCount(count);
        entry.SetVariableName(variableName);
        entry.SetData(size, stride, data, true);
    }
    delete[] key;
    delete[] variableName;
    delete[] data;
    return read;
}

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

bool NSBConstantMap::LoadBinary(NiBinaryStream& stream)
{
    return ReadStreamU32(stream, m_uiProgramType) && LoadEntryLists(stream);
}
