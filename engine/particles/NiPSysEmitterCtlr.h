#pragma once
// Makes a named emitter create particles: interpolator 0 gives the birth rate (particles
// per second), interpolator 1 whether the emitter is on. Each update emits the particles
// born since the last one, counted from the start of the current span so that
// fractions carry over, with the ages they have reached.
#include <cstdint>
#include <vector>

#include "engine/animation/NiAnimationKey.h"
#include "engine/particles/NiPSysModifierCtlr.h"

class NiFloatInterpolator;
class NiPSysEmitterCtlrData;

class NiPSysEmitterCtlr : public NiPSysModifierCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    // The most particles one span emits.
    static constexpr std::uint32_t kMaxPerCall = 0xFFFF;

    NiPSysEmitterCtlr();
    ~NiPSysEmitterCtlr() override;

    void Update(float time) override;
    // Forgets what was emitted.
    void Stop() override;

    NiInterpolator* GetEmitterActiveInterpolator() const { return m_spActiveInterp; }
    void SetEmitterActiveInterpolator(NiInterpolator* interpolator);
    float GetLastEmitTime() const { return m_fLastEmitTime; }

    std::uint16_t InterpolatorCount() const override { return 2; }
    const char* InterpolatorName(std::uint16_t index) const override;
    // "BirthRate" 0, "EmitterActive" 1, in any case.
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
    // A particle system whose modifier under the name is an emitter.
    bool AcceptsInterpTarget(NiObjectNET* object) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

    // Emits the particles of one span [s0, s1] at rate per second that are born after
    // last and up to min(upper, s1), through the emitter, at emissionTime.
    void EmitParticlesForSpan(float emissionTime, float upper, float last, float s0, float s1, float rate);

private:
    // Emission with a constant active value (already known to be on).
    void EmitWhileActive(float evaluationTime, NiFloatInterpolator* birth);
    // Emission along Boolean keys of the active channel.
    void EmitAlongActiveKeys(float evaluationTime, NiFloatInterpolator* birth, NiAnimationKey* keys,
                             std::uint32_t count, NiKeyType type, std::uint8_t keySize);
    // The system's time of the previous update plus offset, or evaluationTime when the
    // system or this controller has no previous time.
    float EmissionTime(float evaluationTime, float last, float offset) const;

    NiRefPtr<NiInterpolator> m_spActiveInterp;
    NiInterpolator* m_pkLastBirthRateInterp = nullptr;
    float m_fLastEmitTime;
    bool m_bLastActive = false;
    std::vector<float> m_kAgeList;
};
