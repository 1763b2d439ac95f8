#pragma once
// The shader system's cache of which extra data of a geometry feed which shader
// constants: two entry lists (one per constant map) of a register key and the extra
// data that supplies the value. Only the base part is streamed; clones share it.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiSCMExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    struct Entry
    {
        std::uint32_t m_uiKey;
        NiExtraData* m_pkSource;
    };

    NiSCMExtraData(const char* name, std::uint32_t firstCapacity, std::uint32_t secondCapacity);
    ~NiSCMExtraData() override;

    // list 0 or 1; false when the list is full.
    bool AddEntry(int list, std::uint32_t key, NiExtraData* source);
    std::uint32_t GetEntryCount(int list) const { return m_akLists[list & 1].m_uiCount; }
    const Entry* GetEntries(int list) const { return m_akLists[list & 1].m_pkEntries; }

    NiObject* MakeClone(NiCloneContext& context) override;

private:
    struct EntryList
    {
        std::uint32_t m_uiCapacity = 0;
        std::uint32_t m_uiCount = 0;
        Entry* m_pkEntries = nullptr;
    };
    EntryList m_akLists[2];
};
