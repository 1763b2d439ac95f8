#pragma once
// Morphs its geometry's vertices: the weighted sum of the morph targets' vertices, one
// float interpolator per target giving its weight. The work is done just before the
// geometry is drawn.
#include <cstdint>

#include "engine/animation/NiInterpController.h"
#include "engine/main/NiRefPtr.h"

class NiMorphData;
class NiPoint3;

class NiGeomMorpherController : public NiInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    // Bit of the morph flags: recompute the normals after morphing.
    static constexpr std::uint16_t UPDATE_NORMALS_MASK = 0x0001;

    NiGeomMorpherController();
    ~NiGeomMorpherController() override;
    NiGeomMorpherController(const NiGeomMorpherController&) = delete;
    NiGeomMorpherController& operator=(const NiGeomMorpherController&) = delete;

    NiMorphData* GetMorphData() const { return m_spMorphData; }
    // One empty interpolator slot per target of the new data.
    void SetMorphData(NiMorphData* data);
    std::uint16_t GetMorphFlags() const { return m_usMorphFlags; }
    void SetMorphFlags(std::uint16_t flags) { m_usMorphFlags = flags; }
    bool GetAlwaysUpdate() const { return m_bAlwaysUpdate; }
    void SetAlwaysUpdate(bool always) { m_bAlwaysUpdate = always; }

    void Update(float time) override;
    // Morphs when an update asked for it; true when the geometry changed.
    bool UpdateBeforeDraw();
    void PrepareTargetData() override { UpdateBeforeDraw(); }
    // Only a geometry is taken; anything else leaves no target.
    void SetTarget(NiObjectNET* target) override;
    bool AnimatesVertices() const override { return true; }
    bool AcceptsTarget() const override;

    std::uint16_t InterpolatorCount() const override;
    // The morph target's name.
    const char* InterpolatorName(std::uint16_t index) const override;
    // Names compare without regard to case.
    std::uint16_t InterpolatorIndexByName(const char* name) const override;
    NiInterpolator* InterpolatorAt(std::uint16_t index) const override;
    void SetInterpolatorAt(NiInterpolator* interpolator, std::uint16_t index) override;
    void RefreshKeyTimeSpan() override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    void AddSpanEndKeys(float begin, float end) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    // The geometry's vertex array (null without one).
    virtual NiPoint3* GetTargetVertices() const;
    // The model bound of all targets' vertices becomes the geometry's.
    virtual void UpdateMorphBound();

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    void ResizeInterpolators(std::uint32_t count);

    std::uint16_t m_usMorphFlags;
    NiRefPtr<NiMorphData> m_spMorphData;
    NiRefPtr<NiInterpolator>* m_aspInterps;
    std::uint32_t m_uiInterpCount;
    bool m_bMorphPending;
    bool m_bAlwaysUpdate;
    bool m_bBoundSet;
};
