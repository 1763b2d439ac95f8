/*
 * Clones Boolean key data and loads it from a stream, leaving the key records themselves to the
 * loader of the key channel.
 */
#include "engine/animation/NiBoolData.h"

#include "engine/main/NiSceneStream.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolData, NiObject)

NiObject* NiBoolData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBoolData;
    CopyMembers(clone, context);
    return clone;
}

void NiBoolData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    if (count == 0)
    {
        // An empty channel ends here, before a key type is read.
        m_kKeys.Replace(nullptr, 0, PLAINKEY);
        return;
    }
    std::uint32_t type = CONSTKEY;
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104))
        stream.ReadU32(type);
    m_kKeys.LoadKeys(stream, count, static_cast<NiKeyType>(type));
}
