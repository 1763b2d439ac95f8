#pragma once
// Material colours, shininess and alpha of the geometry below. Every material has its own
// index; its revision grows whenever a colour changes, so a renderer can tell when to
// refresh what it made from it.
#include "engine/main/NiColor.h"
#include "engine/main/NiProperty.h"

class NiMaterialProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    NiMaterialProperty();
    // Tells the current renderer to drop its data for this material first.
    ~NiMaterialProperty() override;

    int Type() const override { return MATERIAL; }

    std::int32_t GetIndex() const { return m_iIndex; }
    std::uint32_t GetRevisionID() const { return m_uiRevision; }
    void IncrementRevisionID() { ++m_uiRevision; }

    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& color);
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& color);
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& color);
    const NiColor& GetEmittance() const { return m_kEmit; }
    void SetEmittance(const NiColor& color);
    float GetShineness() const { return m_fShine; }
    void SetShineness(float shine) { m_fShine = shine; }
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; }

    // Owned by the renderer.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::int32_t m_iIndex;
    NiColor m_kAmb{0.5f, 0.5f, 0.5f};
    NiColor m_kDiff{0.5f, 0.5f, 0.5f};
    NiColor m_kSpec;
    NiColor m_kEmit;
    float m_fShine = 4.0f;
    float m_fAlpha = 1.0f;
    std::uint32_t m_uiRevision = 1;
    void* m_pvRendererData = nullptr;
};
