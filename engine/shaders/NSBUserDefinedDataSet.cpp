/*
 * Holds named data blocks in the order they were added, finds them by name, and writes or reads
 * them as a count followed by the blocks. The set holds a counted reference to each block, so the
 * plain pointer from GetBlock is good only while some reference remains. Stream failures are
 * reported here and passed on as false.
 */
#include "engine/shaders/NSBUserDefinedDataSet.h"

#include <strings.h>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBStreamSupport.h"

NSBUserDefinedDataSet::~NSBUserDefinedDataSet() = default;

NSBUserDefinedDataBlock* NSBUserDefinedDataSet::GetBlock(const char* name, bool create)
{
    // The first match wins. LoadBinary does not compare names, so a later block of the same name
    // can exist but is reached only through GetBlockAt.
    for (const NiRefPtr<NSBUserDefinedDataBlock>& block : m_kBlocks)
    {
        // A missing name is the empty one.
        if (strcasecmp(block->GetName() ? block->GetName() : "", name ? name : "") != 0)
            continue;
        if (create)
            NiShaderRegistry::ReportError(1, true,
                                          "* WARNING: NSBUserDefinedDataSet::GetBlock\n    Block %s already in set\n"
                                          "    Create was true - POTENTIAL OVERWRITE ISSUE!\n",
                                          name ? name : "");
        return block;
    }
    if (!create)
        return nullptr;
    // The vector's reference keeps the new block alive; the caller gets a pointer it does not own.
    m_kBlocks.push_back(new NSBUserDefinedDataBlock(name));
    return m_kBlocks.back();
}

bool NSBUserDefinedDataSet::SaveBinary(NiBinaryStream& stream) const
{
    if (!WriteStreamU32(stream, GetBlockCount()))
    {
        NiShaderRegistry::ReportError(1, true, "* ERROR: NSBUserDefinedDataSet::SaveBinary\n    Failed to write count!\n");
        return false;
    }
    for (const NiRefPtr<NSBUserDefinedDataBlock>& block : m_kBlocks)
        if (!block->SaveBinary(stream))
        {
            // The count and the earlier blocks are already written by now, so after a false result
            // the output is incomplete.
            NiShaderRegistry::ReportError(1, true,
                                          "* ERROR: NSBUserDefinedDataSet::SaveBinary\n    Failed to write block %s!\n",
                                          block->GetName() ? block->GetName() : "");
            return false;
        }
    return true;
}

bool NSBUserDefinedDataSet::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t count = 0;
    // Name, program type and at least one list count.
    if (!ReadStreamCount(stream, count, 12))
    {
        NiShaderRegistry::ReportError(1, false, "* ERROR: NSBUserDefinedDataSet::LoadBinary\n    Failed to read count!\n");
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The local reference releases a half-read block on the early return.
        NiRefPtr<NSBUserDefinedDataBlock> block = new NSBUserDefinedDataBlock;
        if (!block->LoadBinary(stream))
        {
            NiShaderRegistry::ReportError(1, false,
                                          "* ERROR: NSBUserDefinedDataSet::LoadBinary\n    Failed to read block %2d of %2d\n",
                                          static_cast<int>(i), static_cast<int>(count));
            return false;
        }
        m_kBlocks.push_back(std::move(block));
    }
    return true;
}
