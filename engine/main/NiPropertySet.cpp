/*
 * Keeps one property per type in a fixed table, next to a process-wide table of defaults that new
 * sets point to. A default is made on first request and held by g_aspDefaults; each set then takes
 * its own counted reference, so properties are shared between sets and not cloned. An entry's
 * index must equal its property's Type(), because the typed getters cast by index alone;
 * SetProperty keeps this by asking the property for its index. Changing a property obtained from a
 * set therefore changes it for the other sets that hold the same object.
 */
#include "engine/main/NiPropertySet.h"

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiRendererSpecificProperty.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"

namespace
{
// Released at process exit when the engine was never shut down.
NiRefPtr<NiProperty> g_aspDefaults[NiPropertySet::kTypeCount];

// Expects a type in 0 .. kTypeCount - 1. The z-buffer property has no case of its own, so an
// unlisted number would yield one too; GetDefaultProperty checks the range before it calls.
NiProperty* MakeDefault(int type)
{
    switch (type)
    {
    case NiProperty::ALPHA:
        return new NiAlphaProperty;
    case NiProperty::DITHER:
        return new NiDitherProperty;
    case NiProperty::FOG:
        return new NiFogProperty;
    case NiProperty::MATERIAL:
        return new NiMaterialProperty;
    case NiProperty::RENDERER_SPECIFIC:
        return new NiRendererSpecificProperty;
    case NiProperty::SHADE:
        return new NiShadeProperty;
    case NiProperty::SPECULAR:
        return new NiSpecularProperty;
    case NiProperty::STENCIL:
        return new NiStencilProperty;
    case NiProperty::TEXTURING:
        return new NiTexturingProperty;
    case NiProperty::VERTEX_COLOR:
        return new NiVertexColorProperty;
    case NiProperty::WIREFRAME:
        return new NiWireframeProperty;
    default:
        return new NiZBufferProperty;
    }
}

// The cast has no run-time check, so T must be the class that belongs to type; a mismatched pair
// would still compile.
template <class T> T* Entry(const NiRefPtr<NiProperty>* entries, int type)
{
    return static_cast<T*>(entries[type].Get());
}
} // namespace

NiPropertySet::NiPropertySet()
{
    ResetToDefaults();
}

NiPropertySet::NiPropertySet(const NiPropertySet& other) : NiRefObject(other)
{
    for (int type = 0; type < kTypeCount; ++type)
        m_aspProperties[type] = other.m_aspProperties[type];
}

NiPropertySet::~NiPropertySet()
{
    // Drops the references from the last type to the first: the test sees 12 and the body runs
    // with 11, and the final pass runs with 0.
    for (int type = kTypeCount; type-- > 0;)
        m_aspProperties[type] = nullptr;
}

void NiPropertySet::ResetToDefaults()
{
    for (int type = 0; type < kTypeCount; ++type)
        m_aspProperties[type] = GetDefaultProperty(type);
}

NiProperty* NiPropertySet::GetProperty(int type) const
{
    return type >= 0 && type < kTypeCount ? m_aspProperties[type].Get() : nullptr;
}

void NiPropertySet::SetProperty(NiProperty* property)
{
    if (!property)
        return;
    const int type = property->Type();
    // A property whose type lies outside the table is ignored, as null is.
    if (type >= 0 && type < kTypeCount)
        m_aspProperties[type] = property;
}

NiAlphaProperty* NiPropertySet::GetAlpha() const
{
    return Entry<NiAlphaProperty>(m_aspProperties, NiProperty::ALPHA);
}

NiDitherProperty* NiPropertySet::GetDither() const
{
    return Entry<NiDitherProperty>(m_aspProperties, NiProperty::DITHER);
}

NiFogProperty* NiPropertySet::GetFog() const
{
    return Entry<NiFogProperty>(m_aspProperties, NiProperty::FOG);
}

NiMaterialProperty* NiPropertySet::GetMaterial() const
{
    return Entry<NiMaterialProperty>(m_aspProperties, NiProperty::MATERIAL);
}

NiRendererSpecificProperty* NiPropertySet::GetRendererSpecific() const
{
    return Entry<NiRendererSpecificProperty>(m_aspProperties, NiProperty::RENDERER_SPECIFIC);
}

NiShadeProperty* NiPropertySet::GetShade() const
{
    return Entry<NiShadeProperty>(m_aspProperties, NiProperty::SHADE);
}

NiSpecularProperty* NiPropertySet::GetSpecular() const
{
    return Entry<NiSpecularProperty>(m_aspProperties, NiProperty::SPECULAR);
}

NiStencilProperty* NiPropertySet::GetStencil() const
{
    return Entry<NiStencilProperty>(m_aspProperties, NiProperty::STENCIL);
}

NiTexturingProperty* NiPropertySet::GetTexturing() const
{
    return Entry<NiTexturingProperty>(m_aspProperties, NiProperty::TEXTURING);
}

NiVertexColorProperty* NiPropertySet::GetVertexColor() const
{
    return Entry<NiVertexColorProperty>(m_aspProperties, NiProperty::VERTEX_COLOR);
}

NiWireframeProperty* NiPropertySet::GetWireframe() const
{
    return Entry<NiWireframeProperty>(m_aspProperties, NiProperty::WIREFRAME);
}

NiZBufferProperty* NiPropertySet::GetZBuffer() const
{
    return Entry<NiZBufferProperty>(m_aspProperties, NiProperty::ZBUFFER);
}

void NiPropertySet::CreateDefaultProperties()
{
    for (int type = 0; type < kTypeCount; ++type)
        GetDefaultProperty(type);
}

// Sets that hold a default keep it alive through their own references. A later GetDefaultProperty
// makes a new object, so such a set and a newly built one no longer share that default.
void NiPropertySet::ReleaseDefaultProperties()
{
    for (NiRefPtr<NiProperty>& entry : g_aspDefaults)
        entry = nullptr;
}

NiProperty* NiPropertySet::GetDefaultProperty(int type)
{
    if (type < 0 || type >= kTypeCount)
        return nullptr;
    // Made once, then the same object is handed out until ReleaseDefaultProperties. The table
    // keeps the reference; the caller gets a plain pointer.
    if (!g_aspDefaults[type])
        g_aspDefaults[type] = MakeDefault(type);
    return g_aspDefaults[type];
}

// Unlike GetDefaultProperty this creates nothing, so null can also mean that nobody has asked for
// the default yet.
NiProperty* NiPropertySet::PeekDefaultProperty(int type)
{
    return type >= 0 && type < kTypeCount ? g_aspDefaults[type].Get() : nullptr;
}
