/*
 * Treats a group of child volumes as one volume by passing each operation on to the children,
 * which may themselves be unions. The union owns its children through raw pointers in an array
 * whose slots may be empty, so loops run to the end index and test for null. The two visiting
 * searches stop at the first accepted child and leave its slot in m_iHitChild, which they write
 * although they are const. Placing and comparing match children by slot number, so order matters.
 */
#include "engine/collision/NiUnionBV.h"

#include <algorithm>
#include <cstdio>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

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

// Takes ownership, since the destructor deletes the volume. The same pointer must not be added
// twice or to two unions, or it would be deleted twice. Null is ignored.
void NiUnionBV::AddBoundingVolume(NiBoundingVolume* volume)
{
    if (volume)
        m_kBVs.AddFirstEmpty(volume);
}

void NiUnionBV::RemoveAllBoundingVolumes()
{
    // The array holds bare pointers, so the children are deleted before the slots are cleared.
    // Deleting an empty slot's null does nothing.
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
    // A child union enters this method again through CreateFromStream, so the counter holds the
    // number of unions being loaded on this thread. If kMaxNesting were 3, depths 0, 1 and 2 would
    // load and a fourth level would be refused. The enclosing loops test the short-read state too,
    // so they can stop as well.
    if (t_loadDepth >= kMaxNesting)
    {
        stream.MarkShortRead();
        return;
    }
    ++t_loadDepth;
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
        AddBoundingVolume(NiBoundingVolume::CreateFromStream(stream));
    // Nothing returns between the increment and here, so the depth is balanced for the next load.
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

// Not childless: it holds an empty volume of the matching type for each child, recursively, which
// gives UpdateWorldData something to fill.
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
    // Children are cloned, not shared, because each union deletes its own.
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
        if (const NiBoundingVolume* volume = m_kBVs.GetAt(i))
            copy->AddBoundingVolume(volume->Clone());
    copy->m_iHitChild = m_iHitChild;
    return copy;
}

NiBoundingVolume* NiUnionBV::CreateFromStream(NiSceneStream& stream)
{
    auto* volume = new NiUnionBV;
    volume->LoadBinary(stream);
    return volume;
}

// Calls visit on the children in slot order until one returns true. Without a hit m_iHitChild
// keeps its former value, so it means something only after a true result.
bool NiUnionBV::VisitChildren(bool (*visit)(const NiBoundingVolume& child, void* context), void* context) const
{
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
    {
        const NiBoundingVolume* child = m_kBVs.GetAt(i);
        if (child && visit(*child, context))
        {
            m_iHitChild = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

bool NiUnionBV::VisitPairs(const NiBoundingVolume& other, bool nested,
                           bool (*visit)(const NiBoundingVolume& child, const NiBoundingVolume& otherChild,
                                         void* context),
                           void* context) const
{
    // Only a nested search opens the other union; otherwise the other volume is passed whole to
    // each visit.
    const NiUnionBV* otherUnion = nested && other.Type() == UNION_BV ? static_cast<const NiUnionBV*>(&other) : nullptr;
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
    {
        const NiBoundingVolume* child = m_kBVs.GetAt(i);
        if (!child)
            continue;
        if (!otherUnion)
        {
            if (visit(*child, other, context))
            {
                m_iHitChild = static_cast<std::int32_t>(i);
                return true;
            }
            continue;
        }
        // Two children against three make up to six visits. If child 1 is first to be accepted,
        // with the other's child 2, this union records 1 and the other records 2.
        for (std::uint32_t j = 0; j < otherUnion->m_kBVs.GetEndIndex(); ++j)
        {
            const NiBoundingVolume* otherChild = otherUnion->m_kBVs.GetAt(j);
            if (otherChild && visit(*child, *otherChild, context))
            {
                m_iHitChild = static_cast<std::int32_t>(i);
                otherUnion->m_iHitChild = static_cast<std::int32_t>(j);
                return true;
            }
        }
    }
    return false;
}

void NiUnionBV::UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world)
{
    if (model.Type() != UNION_BV)
        return;
    const auto& modelUnion = static_cast<const NiUnionBV&>(model);
    // Slots beyond the shorter array have no partner and are left as they are.
    const std::uint32_t end = std::min(m_kBVs.GetEndIndex(), modelUnion.m_kBVs.GetEndIndex());
    for (std::uint32_t i = 0; i < end; ++i)
    {
        NiBoundingVolume* child = m_kBVs.GetAt(i);
        const NiBoundingVolume* modelChild = modelUnion.m_kBVs.GetAt(i);
        if (child && modelChild)
            child->UpdateWorldData(*modelChild, world);
    }
}

void NiUnionBV::Copy(const NiBoundingVolume& other)
{
    // Copying onto itself must stop here, since the next step deletes the children that would be
    // read.
    if (other.Type() != UNION_BV || &other == this)
        return;
    const auto& source = static_cast<const NiUnionBV&>(other);
    RemoveAllBoundingVolumes();
    if (m_kBVs.GetCapacity() < source.m_kBVs.GetEndIndex())
        m_kBVs.SetSize(source.m_kBVs.GetEndIndex());
    for (std::uint32_t i = 0; i < source.m_kBVs.GetEndIndex(); ++i)
    {
        const NiBoundingVolume* child = source.m_kBVs.GetAt(i);
        if (!child)
            continue;
        // CreateEmpty picks the child's own type and Copy fills in its values, so the result
        // shares nothing. Storing it at the same index preserves empty slots.
        NiBoundingVolume* copy = child->CreateEmpty();
        copy->Copy(*child);
        m_kBVs.SetAt(i, copy);
    }
}

bool NiUnionBV::IsEqual(const NiBoundingVolume& other) const
{
    if (other.Type() != UNION_BV)
        return false;
    const auto& union2 = static_cast<const NiUnionBV&>(other);
    if (m_kBVs.GetEndIndex() != union2.m_kBVs.GetEndIndex())
        return false;
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
    {
        const NiBoundingVolume* a = m_kBVs.GetAt(i);
        const NiBoundingVolume* b = union2.m_kBVs.GetAt(i);
        // With a null on either side the slots match only if both are null; otherwise the volumes
        // themselves are compared.
        if (!a || !b ? a != b : a->IsNotEqual(*b))
            return false;
    }
    return true;
}

void NiUnionBV::AddViewerStrings(const char* name, NiViewerStringArray& strings) const
{
    strings.Add(NiFormatViewerString("%s = UNION_BV", name));
    for (std::uint32_t i = 0; i < m_kBVs.GetEndIndex(); ++i)
    {
        if (const NiBoundingVolume* child = m_kBVs.GetAt(i))
        {
            char label[32];
            // The prefix takes 9 characters and an int at most 11, so the label fits its 32 bytes.
            std::snprintf(label, sizeof label, "   child %i", static_cast<int>(i));
            child->AddViewerStrings(label, strings);
        }
    }
}
