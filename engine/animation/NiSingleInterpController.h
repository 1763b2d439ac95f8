#pragma once
// Interpolator controller with one interpolator slot.
#include <cstdint>

#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiInterpolator.h"
#include "engine/main/NiRefPtr.h"

class NiSingleInterpController : public NiInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiSingleInterpController();
    ~NiSingleInterpController() override;

    std::uint16_t InterpolatorCount() const override { return 1; }
    const char* InterpolatorName(std::uint16_t) const override { return nullptr; }
    std::uint16_t InterpolatorIndexByName(const char*) const override { return 0; }
    NiInterpolator* InterpolatorAt(std::uint16_t) const override { return m_spInterp; }
    void SetInterpolatorAt(NiInterpolator* interpolator, std::uint16_t) override { m_spInterp = interpolator; }
    // 0 and 0, then the interpolator's span.
    void RefreshKeyTimeSpan() override;
    void AddSpanEndKeys(float begin, float end) override;
    // Whether object is a target this controller can animate.
    virtual bool AcceptsInterpTarget(NiObjectNET* object) const = 0;
    bool AcceptsTarget() const override { return AcceptsInterpTarget(m_pTarget); }

    // The copy gets a clone of the interpolator.
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiSingleInterpController* clone, NiCloneContext& context);
    // The first steps of every update: the interpolator to ask for a value at the scaled
    // time (which a manager-controlled controller sets to -FLT_MAX), or null when there
    // is none or the gate skips and the interpolator need not run every frame.
    NiInterpolator* InterpolatorToEvaluate(float time);
    // Files before 10.1.0.104 link the key data from the controller itself.
    static bool HoldsOwnKeys(const NiSceneStream& stream);
    // An interpolator made from such keys becomes the controller's, constant keys folded.
    void AdoptOldKeys(NiInterpolator* interpolator);

    NiRefPtr<NiInterpolator> m_spInterp;
};
