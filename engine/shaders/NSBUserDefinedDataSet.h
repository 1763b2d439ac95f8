#pragma once
// The user-defined data blocks hung on a shader, an implementation or a pass; shared by
// counted references with the drawable shaders made from them.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBUserDefinedDataBlock.h"

class NSBUserDefinedDataSet : public NiRefObject
{
public:
    NSBUserDefinedDataSet() = default;
    ~NSBUserDefinedDataSet() override;

    // Names compare without case. With create a missing block is appended; an existing
    // one is returned with a warning report.
    NSBUserDefinedDataBlock* GetBlock(const char* name, bool create);
    std::uint32_t GetBlockCount() const { return static_cast<std::uint32_t>(m_kBlocks.size()); }
    NSBUserDefinedDataBlock* GetBlockAt(std::uint32_t index) const
    {
        return index < m_kBlocks.size() ? m_kBlocks[index] : nullptr;
    }

    virtual bool SaveBinary(NiBinaryStream& stream) const;
    // A block that fails is not added; those before it stay.
    virtual bool LoadBinary(NiBinaryStream& stream);

private:
    std::vector<NiRefPtr<NSBUserDefinedDataBlock>> m_kBlocks;
};
