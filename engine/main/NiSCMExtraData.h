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

    // The name the shader set-up gives the record on a geometry.
    static constexpr const char* kName = "__VAZ_SCMData";
    // Items are keyed by pass (0xFF for shader-wide maps) and register.
    static std::uint32_t MakeKey(std::uint32_t pass, std::uint32_t shaderRegister, bool shaderWide)
    {
        return (shaderWide ? 0xFFu : pass) * 65536u + shaderRegister;
    }

    NiSCMExtraData(const char* name, std::uint32_t firstCapacity, std::uint32_t secondCapacity);
    ~NiSCMExtraData() override;

    // list 0 or 1; false when the list is full.
    bool AddEntry(int list, std::uint32_t key, NiExtraData* source);
    std::uint32_t GetEntryCount(int list) const { return m_akLists[list & 1].m_uiCount; }
    const Entry* GetEntries(int list) const { return m_akLists[list & 1].m_pkEntries; }

    // The pass set-up rewinds both lists; each map then takes its items in order.
    void ResetCursors() { m_akLists[0].m_uiCursor = m_akLists[1].m_uiCursor = 0; }
    // The item at the list's cursor when its key matches (the cursor moves on), else null.
    NiExtraData* TakeNext(int list, std::uint32_t key);
    // A map that set a run of registers in one write and must set them again one by one
    // takes the same items again from where it started.
    std::uint32_t GetCursor(int list) const { return m_akLists[list & 1].m_uiCursor; }
    void SetCursor(int list, std::uint32_t cursor) { m_akLists[list & 1].m_uiCursor = cursor; }

    NiObject* MakeClone(NiCloneContext& context) override;

private:
    struct EntryList
    {
        std::uint32_t m_uiCapacity = 0;
        std::uint32_t m_uiCount = 0;
        std::uint32_t m_uiCursor = 0;
        Entry* m_pkEntries = nullptr;
    };
    EntryList m_akLists[2];
};
