/*
 * Describes two independent ramps, each made of a duration and the generation it applies to. The
 * setters store their values unchecked and Update reads them on each call. With the default
 * durations of 0, particles within their life span get size 1.
 */
#pragma once
// Sizes particles of one generation up from 0 over Grow Time after birth and those of
// another down to 0 over Fade Time before death.
#include "engine/particles/NiPSysModifier.h"

class NiPSysGrowFadeModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysGrowFadeModifier() = default;
    NiPSysGrowFadeModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    float GetGrowTime() const { return m_fGrowTime; }
    void SetGrowTime(float time) { m_fGrowTime = time; }
    std::uint16_t GetGrowGeneration() const { return m_usGrowGeneration; }
    void SetGrowGeneration(std::uint16_t generation) { m_usGrowGeneration = generation; }
    float GetFadeTime() const { return m_fFadeTime; }
    void SetFadeTime(float time) { m_fFadeTime = time; }
    std::uint16_t GetFadeGeneration() const { return m_usFadeGeneration; }
    void SetFadeGeneration(std::uint16_t generation) { m_usFadeGeneration = generation; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // In the same unit as the particle's age; 0 means full size from birth.
    float m_fGrowTime = 0.0f;
    std::uint16_t m_usGrowGeneration = 0;
    // Counted back from the end of life. If it exceeds the life span, particles are born partly
    // faded: span 1 with fade time 2 starts at 0.5 at most.
    float m_fFadeTime = 0.0f;
    // Compared for equality. It may match the grow generation, and then the same particles do
    // both.
    std::uint16_t m_usFadeGeneration = 0;
};
