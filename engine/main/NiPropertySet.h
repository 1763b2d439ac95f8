#pragma once
// A property state: one current property per property type, indexed by the type. A state
// made by default holds the process-wide default properties; a copy shares its entries
// (so an object that overrides some of its parent's entries copies first). An object
// without properties of its own shares its parent's state object.
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiAlphaProperty;
class NiDitherProperty;
class NiFogProperty;
class NiMaterialProperty;
class NiProperty;
class NiRendererSpecificProperty;
class NiShadeProperty;
class NiSpecularProperty;
class NiStencilProperty;
class NiTexturingProperty;
class NiVertexColorProperty;
class NiWireframeProperty;
class NiZBufferProperty;

class NiPropertySet : public NiRefObject
{
public:
    static constexpr int kTypeCount = 12;

    NiPropertySet();
    NiPropertySet(const NiPropertySet& other);
    NiPropertySet& operator=(const NiPropertySet&) = delete;
    ~NiPropertySet() override;

    // Every entry becomes the current default of its type.
    void ResetToDefaults();
    // Null for a type out of range.
    NiProperty* GetProperty(int type) const;
    // Puts the property at the entry of its type (null is ignored).
    void SetProperty(NiProperty* property);

    NiAlphaProperty* GetAlpha() const;
    NiDitherProperty* GetDither() const;
    NiFogProperty* GetFog() const;
    NiMaterialProperty* GetMaterial() const;
    NiRendererSpecificProperty* GetRendererSpecific() const;
    NiShadeProperty* GetShade() const;
    NiSpecularProperty* GetSpecular() const;
    NiStencilProperty* GetStencil() const;
    NiTexturingProperty* GetTexturing() const;
    NiVertexColorProperty* GetVertexColor() const;
    NiWireframeProperty* GetWireframe() const;
    NiZBufferProperty* GetZBuffer() const;

    // --- the process-wide default properties ------------------------------------------------
    // Made by the engine core's start-up, in type order; a default asked for before then
    // is made on first use.
    static void CreateDefaultProperties();
    // Releases them (the core's shutdown), leaving every pointer null.
    static void ReleaseDefaultProperties();
    static NiProperty* GetDefaultProperty(int type);
    // Null when the default of that type does not exist.
    static NiProperty* PeekDefaultProperty(int type);

private:
    NiRefPtr<NiProperty> m_aspProperties[kTypeCount];
};
