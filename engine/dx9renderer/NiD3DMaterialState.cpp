/*
 * Turns material properties into Direct3D materials and sends them to the device only on a change.
 * Refresh builds or reuses the record hung on a property and marks a change; Apply then sends the
 * current record and clears the mark.
 */
#include "engine/dx9renderer/NiD3DMaterialState.h"

#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPropertySet.h"
#include "platform/d3d9/D3D9.h"

namespace
{
D3DCOLORVALUE ColorValue(const NiColor& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}
} // namespace

void NiD3DMaterialState::Refresh(NiMaterialProperty* material)
{
    if (!material)
        return;
    auto* record = static_cast<Record*>(material->GetRendererData());
    if (!record)
    {
        record = new Record;
        material->SetRendererData(record);
    }
    if (record->m_uiRevision != material->GetRevisionID())
    {
        const float alpha = material->GetAlpha();
        D3DMATERIAL9& d3d = record->m_kMaterial;
        d3d.Diffuse = ColorValue(material->GetDiffuseColor(), alpha);
        d3d.Ambient = ColorValue(material->GetAmbientColor(), alpha);
        d3d.Specular = ColorValue(material->GetSpecularColor(), alpha);
        d3d.Emissive = ColorValue(material->GetEmittance(), alpha);
        d3d.Power = material->GetShineness();
        record->m_uiRevision = material->GetRevisionID();
        // The pointer may be the same, but the device holds a copy of the old values, so it must
        // be set again.
        m_bChanged = true;
    }
    if (record != m_pkCurrent)
    {
        m_pkCurrent = record;
        m_bChanged = true;
    }
}

void NiD3DMaterialState::Apply(IDirect3DDevice9* device)
{
    // Without a device the mark stays, so a later call still sends the record.
    if (!m_bChanged || !m_pkCurrent || !device)
        return;
    m_bChanged = false;
    device->SetMaterial(&m_pkCurrent->m_kMaterial);
}

void NiD3DMaterialState::Reset()
{
    m_pkCurrent = nullptr;
    Refresh(static_cast<NiMaterialProperty*>(NiPropertySet::GetDefaultProperty(NiProperty::MATERIAL)));
    m_bChanged = true;
}

void NiD3DMaterialState::Drop(NiMaterialProperty* material)
{
    if (!material)
        return;
    auto* record = static_cast<Record*>(material->GetRendererData());
    // Forgotten before the delete; a later record at the same address would otherwise pass for the
    // current one.
    if (record == m_pkCurrent)
        m_pkCurrent = nullptr;
    delete record;
    material->SetRendererData(nullptr);
}
