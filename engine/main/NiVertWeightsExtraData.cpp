/*
 * Consumes the weights block of old files so that the stream stays aligned, and keeps none of it.
 * With nothing stored, saving writes nothing and equality comes down to the kind.
 */
#include "engine/main/NiVertWeightsExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiVertWeightsExtraData, NiExtraData)

NiObject* NiVertWeightsExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiVertWeightsExtraData;
    CopyMembers(clone, context);
    return clone;
}

void NiVertWeightsExtraData::LoadBinary(NiSceneStream& stream)
{
    // Returns before the base part too: the newer block is empty, so any read would eat into the
    // next data.
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 16))
        return;
    NiExtraData::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    if (!stream.CheckCount(count, 4))
        return;
    char discard[256];
    // Skips through a fixed buffer, so no memory depends on the file's count: 100 weights are 400
    // bytes, read as 256 and then 144. The 64-bit total keeps count x 4 from wrapping.
    for (std::uint64_t left = std::uint64_t{count} * 4; left > 0;)
    {
        const std::size_t chunk = left < sizeof(discard) ? static_cast<std::size_t>(left) : sizeof(discard);
        stream.Read(discard, chunk);
        left -= chunk;
    }
}

// Not even the base part is written, matching the early return in LoadBinary.
void NiVertWeightsExtraData::SaveBinary(NiSceneStream&) {}

bool NiVertWeightsExtraData::IsEqual(const NiObject* other) const
{
    return IsSameKind(other);
}

void NiVertWeightsExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiVertWeightsExtraData"));
}
