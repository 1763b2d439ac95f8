#pragma once
// Moves an object along a curve: the path keys give the curve, the percent keys how far
// along it the object is at a time. Produces the translation and, when following, the
// rotation of a transform; optionally banked into curves and at constant speed.
#include <cstdint>

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiPathEvaluator.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

class NiPathInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    enum Channel : std::uint16_t
    {
        PATH = 0,
        PERCENT = 1,
    };

    NiPathInterpolator();
    NiPathInterpolator(NiPosData* path, NiFloatData* percent);
    ~NiPathInterpolator() override;

    // The settings and the cached path (flags of NiPathEvaluator).
    NiPathEvaluator& GetPath() { return m_kPath; }
    const NiPathEvaluator& GetPath() const { return m_kPath; }
    NiAnimationKey* GetPathKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kPath.GetPathKeys(count, type, keySize);
    }

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }
    // The times of the percent keys.
    void GetTimeSpan(float& begin, float& end) const override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 2; }
    NiKeyContent ChannelKeyContent(std::uint16_t channel) const override;
    bool IsChannelPoseOnly(std::uint16_t) const override { return false; }

    // The copy gets its own copies of the data.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiPathInterpolator* clone, NiCloneContext& context);
    NiAnimationKey* ChannelData(std::uint16_t channel, std::uint32_t& count, NiKeyType& type,
                                std::uint8_t& keySize) const override;

private:
    NiPathEvaluator m_kPath;
    NiRotQuat m_kRotation;
    NiPoint3 m_kPosition;
};
