#pragma once
// The scene-graph leaf that is drawn. It refers to vertex data shared with its clones,
// optionally to a skin instance (the vertices follow a skeleton) and to a shader, and
// keeps the property and effect states pushed down to it. When a camera finds it visible
// it offers itself to the renderer's sorter and is drawn at once when the sorter does not
// take it; the concrete classes choose the renderer's drawing operation in DrawNow.
#include <cstdint>

#include "engine/main/NiAVObject.h"

class NiGeometryData;
class NiShader;
class NiSkinInstance;

class NiGeometry : public NiAVObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiGeometry();
    explicit NiGeometry(NiGeometryData* data);
    ~NiGeometry() override;

    // Hands the renderer the two states and the plane mask and prepares the controllers'
    // targets; subclasses then draw.
    virtual void DrawNow(NiRenderer& renderer);
    // Null is ignored. The collision object, when there is one, refreshes first.
    virtual void SetMeshData(NiGeometryData* data);
    virtual void CalculateNormals();
    // STATIC unless a controller animates the vertices or the skin is deformed on the
    // processor (hardwareSkinning says the renderer will skin with the partitions); the
    // choice goes into the model data's consistency.
    virtual void UpdateConsistency(bool hardwareSkinning);

    NiGeometryData* GetModelData() const;
    NiSkinInstance* GetSkinInstance() const;
    void SetSkinInstance(NiSkinInstance* skin);
    NiShader* GetShader() const;
    // What the shader registry calls once it has found the shader.
    void SetShader(NiShader* shader);
    // What the shader's constant maps keep for this geometry between draws; owned here,
    // never streamed or cloned.
    NiRefObject* GetShaderConstantCache() const { return m_spShaderConstantCache; }
    void SetShaderConstantCache(NiRefObject* cache) { m_spShaderConstantCache = cache; }

    NiPropertySet* GetPropertyState() const;
    NiDynamicEffectState* GetEffectState() const;
    // The camera's active culling planes when this was last found visible.
    std::uint32_t GetActivePlaneMask() const { return m_uiActivePlaneMask; }

    // Bakes a placement into the active positions and normals of the model data.
    void ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame) override;
    void SetUpdateFlags(bool& selective, bool transforms, bool& rigid) override;
    void PushPropertiesDown(NiPropertySet* state) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    void ComputeWorldBound() override;
    void MarkVisible(NiCamera& camera) override;
    void DropRendererCaches(NiRenderer& renderer) override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    // The clone shares the model data; skin and shader follow in FinishClone.
    void CopyMembers(NiGeometry* clone, NiCloneContext& context);

private:
    // Skins whose counts disagree with the model data lose what disagrees.
    void CheckSkin();

    NiRefPtr<NiPropertySet> m_spPropertyState;
    NiRefPtr<NiDynamicEffectState> m_spEffectState;
    NiRefPtr<NiGeometryData> m_spModelData;
    NiRefPtr<NiSkinInstance> m_spSkinInstance;
    std::uint32_t m_uiActivePlaneMask = 63;
    NiRefPtr<NiShader> m_spShader;
    NiRefPtr<NiRefObject> m_spShaderConstantCache;
};
