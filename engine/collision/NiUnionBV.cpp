#include "engine/collision/NiUnionBV.h"

#include "engine/main/NiSceneStream.h"

namespace
{
// Union records nest; a damaged file must not nest them past the stack.
thread_local int t_loadDepth = 0;
} // namespace

NiUnionBV::NiUnionBV() : m_kBVs(2, 1) {}

NiUnionBV::~NiUnionBV()
{
    RemoveAllBoundingVolumes();
}

void NiUnionBV::AddBoundingVolume(NiBoundingVolume* volume)
{
    if (volume)
        m_kBVs.AddFirstEmpty(volume);
}

void NiUnionBV::RemoveAllBoundingVolumes()
{
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
        delete m_kBVs.GetAt(i);
    m_kBVs.RemoveAll();
}

void NiUnionBV::LoadBinary(NiSceneStream& stream)
{
    std::uint32_t count = 0;
    stream.ReadU32(count);
    if (!stream.CheckCount(count, 4))
        return;
    if (t_loadDepth >= kMaxNesting)
    {
        stream.MarkShortRead();
        return;
    }
    ++t_loadDepth;
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
        AddBoundingVolume(CreateFromStream(stream));
    --t_loadDepth;
}

void NiUnionBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    stream.WriteU32(m_kBVs.GetEndIndex());
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
        if (const NiBoundingVolume* volume = m_kBVs.GetAt(i))
            volume->SaveBinary(stream);
}

NiBoundingVolume* NiUnionBV::CreateEmpty() const
{
    auto* empty = new NiUnionBV;
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
        if (const NiBoundingVolume* volume = m_kBVs.GetAt(i))
            empty->AddBoundingVolume(volume->CreateEmpty());
    return empty;
}

NiBoundingVolume* NiUnionBV::Clone() const
{
    auto* copy = new NiUnionBV;
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
        if (const NiBoundingVolume* volume = m_kBVs.GetAt(i))
            copy->AddBoundingVolume(volume->Clone());
    copy->m_iHitChild = m_iHitChild;
    return copy;
}
