#pragma once
// Base of the lights: a dimmer and ambient, diffuse and specular colours. Code that
// changes them raises the revision so the renderer notices.
#include "engine/main/NiColor.h"
#include "engine/main/NiDynamicEffect.h"

class NiLight : public NiDynamicEffect
{
    NI_DECLARE_CLASS_INFO

public:
    NiLight();
    // The renderer drops what it keeps for the light first.
    ~NiLight() override;

    float GetDimmer() const { return m_fDimmer; }
    void SetDimmer(float dimmer) { m_fDimmer = dimmer; }
    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& color) { m_kAmb = color; }
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& color) { m_kDiff = color; }
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& color) { m_kSpec = color; }
    // What the renderer keeps for the light; never copied with it.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiLight* clone, NiCloneContext& context);

private:
    float m_fDimmer = 1.0f;
    NiColor m_kAmb = NiColor::WHITE;
    NiColor m_kDiff = NiColor::WHITE;
    NiColor m_kSpec = NiColor::WHITE;
    void* m_pvRendererData = nullptr;
};
