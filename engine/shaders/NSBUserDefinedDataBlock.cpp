/*
 * Gives a constant map an owned name and an AddEntry that needs no register, refusing a key that
 * is already present. In a stream the name comes ahead of the map's own data, and reading has to
 * follow the same order.
 */
#include "engine/shaders/NSBUserDefinedDataBlock.h"

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DUtility.h"

NSBUserDefinedDataBlock::NSBUserDefinedDataBlock(const char* name)
{
    SetName(name);
}

NSBUserDefinedDataBlock::~NSBUserDefinedDataBlock()
{
    // The name is an array owned by this block; delete[] accepts null.
    delete[] m_pcName;
}

void NSBUserDefinedDataBlock::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

bool NSBUserDefinedDataBlock::AddEntry(const char* key, std::uint32_t flags, std::uint32_t dataSize,
                                       std::uint32_t dataStride, const void* data, bool copy)
{
    if (FindEntry(key))
    {
        NiShaderRegistry::ReportError(1, true,
                                      "* ERROR: NSBUserDefinedDataBlock::AddEntry\n    Failed to add entry %s\n"
                                      "    It already exists!\n",
                                      key);
        return false;
    }
    // Entries go to the main list with an extra word of 0, a register count of 1 and no variable
    // name.
    Append(m_akLists[LIST_MAIN], key, flags, 0, NiD3DConstantMapEntry::kNoRegister, 1, nullptr, dataSize,
           dataStride, data, copy);
    return true;
}

bool NSBUserDefinedDataBlock::SaveBinary(NiBinaryStream& stream) const
{
    return WriteStreamString(stream, m_pcName) && NSBConstantMap::SaveBinary(stream);
}

bool NSBUserDefinedDataBlock::LoadBinary(NiBinaryStream& stream)
{
    return ReadStreamString(stream, m_pcName) && NSBConstantMap::LoadBinary(stream);
}
