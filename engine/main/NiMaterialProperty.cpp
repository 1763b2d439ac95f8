/*
 * Holds four colours, a shine and an alpha value, and lets their user notice changes. Each new
 * material takes an index from a shared counter, the colour setters raise m_uiRevision, and the
 * destructor tells the renderer to drop its data. The code here clones, streams and compares the
 * values, but not the index or the revision.
 */
#include "engine/main/NiMaterialProperty.h"

#include <atomic>

#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiMaterialProperty, NiProperty)

namespace
{
// Starts at 1, so the first material made gets index 2.
std::atomic<std::int32_t> g_materialIndex{1};
} // namespace

// fetch_add returns the value before the increment, so the first material reads 1 and takes 2, the
// next reads 2 and takes 3. The atomic step keeps two threads from getting the same index.
NiMaterialProperty::NiMaterialProperty() : m_iIndex(g_materialIndex.fetch_add(1) + 1) {}

NiMaterialProperty::~NiMaterialProperty()
{
    NiRendererNotifyDrop::DropMaterialData(this);
}

void NiMaterialProperty::SetAmbientColor(const NiColor& color)
{
    m_kAmb = color;
    // Raised on every call, even when the colour is the same as before.
    ++m_uiRevision;
}

void NiMaterialProperty::SetDiffuseColor(const NiColor& color)
{
    m_kDiff = color;
    ++m_uiRevision;
}

void NiMaterialProperty::SetSpecularColor(const NiColor& color)
{
    m_kSpec = color;
    ++m_uiRevision;
}

void NiMaterialProperty::SetEmittance(const NiColor& color)
{
    m_kEmit = color;
    ++m_uiRevision;
}

NiObject* NiMaterialProperty::MakeClone(NiCloneContext& context)
{
    // The constructor gives the clone its own index; the values are then assigned directly,
    // without going through the setters that raise the revision.
    auto* clone = new NiMaterialProperty;
    CopyMembers(clone, context);
    clone->m_kAmb = m_kAmb;
    clone->m_kDiff = m_kDiff;
    clone->m_kSpec = m_kSpec;
    clone->m_kEmit = m_kEmit;
    clone->m_fShine = m_fShine;
    clone->m_fAlpha = m_fAlpha;
    return clone;
}

void NiMaterialProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    // Four colours, then shine, then alpha; SaveBinary has to keep the same order.
    m_kAmb.LoadBinary(stream);
    m_kDiff.LoadBinary(stream);
    m_kSpec.LoadBinary(stream);
    m_kEmit.LoadBinary(stream);
    stream.ReadFloat(m_fShine);
    stream.ReadFloat(m_fAlpha);
}

void NiMaterialProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    m_kAmb.SaveBinary(stream);
    m_kDiff.SaveBinary(stream);
    m_kSpec.SaveBinary(stream);
    m_kEmit.SaveBinary(stream);
    stream.WriteFloat(m_fShine);
    stream.WriteFloat(m_fAlpha);
}

bool NiMaterialProperty::IsEqual(const NiObject* other) const
{
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* material = static_cast<const NiMaterialProperty*>(other);
    // Floats are compared exactly, with no tolerance. The index is left out, since it would make
    // separately made materials differ.
    return m_kAmb == material->m_kAmb && m_kDiff == material->m_kDiff && m_kSpec == material->m_kSpec &&
           m_kEmit == material->m_kEmit && m_fShine == material->m_fShine && m_fAlpha == material->m_fAlpha;
}

void NiMaterialProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiMaterialProperty"));
    strings.Add(m_kAmb.ViewerString("m_amb"));
    strings.Add(m_kDiff.ViewerString("m_diff"));
    strings.Add(m_kSpec.ViewerString("m_spec"));
    strings.Add(m_kEmit.ViewerString("m_emit"));
    strings.Add(NewViewerFloatString("m_fShine", m_fShine));
    strings.Add(NewViewerFloatString("m_fAlpha", m_fAlpha));
}
