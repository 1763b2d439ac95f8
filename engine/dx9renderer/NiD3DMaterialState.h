#pragma once
// The Direct3D material last set on the device. Each material property owns, as its
// renderer data, a record built from it and the revision it was built from; a record is
// rebuilt only when the property's revision moves on, and SetMaterial is called only when
// the record differs from the one on the device.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "platform/d3d9/D3D9Types.h"

class IDirect3DDevice9;
class NiMaterialProperty;

class NiD3DMaterialState : public NiRefObject
{
public:
    struct Record
    {
        D3DMATERIAL9 m_kMaterial;
        std::uint32_t m_uiRevision = 0;
    };

    // Makes the property's record current, building or rebuilding it as needed.
    void Refresh(NiMaterialProperty* material);
    // SetMaterial with the current record when it changed since the last apply.
    void Apply(IDirect3DDevice9* device);
    // No current record; the process-wide default material becomes current.
    void Reset();
    // Frees the property's record and forgets it when it is current.
    void Drop(NiMaterialProperty* material);

    const Record* GetCurrent() const { return m_pkCurrent; }
    bool GetChanged() const { return m_bChanged; }

private:
    Record* m_pkCurrent = nullptr; // owned by its property
    bool m_bChanged = false;
};
