#pragma once
// Base of the interpolators whose channels are cubic B-spline curves: the time range
// the curves cover, the shared control points and the shared basis. A channel whose
// handle is kInvalidHandle, or whose control points do not fit the data and basis it
// has, is not evaluated: the stored value stands for it.
#include <cstdint>

#include "engine/animation/NiBSplineBasisData.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiInterpolator.h"
#include "engine/main/NiRefPtr.h"

class NiBSplineInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Channel handle of a channel without control points.
    static constexpr std::uint32_t kInvalidHandle = 0xFFFF;

    NiBSplineInterpolator();
    ~NiBSplineInterpolator() override;

    float GetStartTime() const { return m_fStartTime; }
    float GetEndTime() const { return m_fEndTime; }
    void SetTimeRange(float start, float end);
    NiBSplineData* GetData() const { return m_spData; }
    void SetData(NiBSplineData* data) { m_spData = data; }
    NiBSplineBasisData* GetBasisData() const { return m_spBasisData; }
    void SetBasisData(NiBSplineBasisData* basis) { m_spBasisData = basis; }

    virtual std::uint16_t ChannelCount() const = 0;
    // The basis's count for a channel that is evaluated, else 0.
    virtual std::uint32_t ControlPointCount(std::uint16_t channel) const;
    virtual std::uint32_t ChannelDimension(std::uint16_t channel) const = 0;
    // 3 (cubic) for each channel of the kind.
    virtual std::uint32_t ChannelDegree(std::uint16_t channel) const { return channel < ChannelCount() ? 3 : 0; }
    // A channel of the kind without control points.
    virtual bool IsChannelPoseOnly(std::uint16_t channel) const;
    virtual bool IsCompact() const { return false; }
    // Dimension x control points x 2 (compact) or 4 bytes.
    virtual std::uint32_t ChannelDataSize(std::uint16_t channel) const;
    // kInvalidHandle for a channel the kind does not have.
    virtual std::uint32_t GetControlPointHandle(std::uint16_t channel) const;
    virtual void SetControlPointHandle(std::uint32_t handle, std::uint16_t channel);
    // Offset and half range of a compact channel's values (FLT_MAX until set).
    virtual void GetChannelRange(std::uint16_t channel, float& offset, float& halfRange) const;
    void SetChannelRange(std::uint16_t channel, float offset, float halfRange);

    // The start and end time, or (0, 0) while both are unset.
    void GetTimeSpan(float& begin, float& end) const override;
    // Curves are never cut: null.
    NiInterpolator* CopyForSpan(float begin, float end) override;

    void LoadBinary(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // The copy shares the data and takes the one copy of the basis of this cloning.
    void CopyMembers(NiBSplineInterpolator* clone, NiCloneContext& context);
    // The curve parameter of time: 0 at the start time, 1 at the end time (0 when the
    // range is empty).
    float ParameterAt(float time) const;
    // The curve point of a channel at u; false when the channel is not evaluated.
    bool EvaluateChannel(std::uint16_t channel, float u, float* values) const;
    // The handles of the kind's channels in their record, compared, and described with
    // the kind's labels.
    void LoadHandles(NiSceneStream& stream);
    void SaveHandles(NiSceneStream& stream) const;
    bool HandlesEqual(const NiBSplineInterpolator* other) const;
    void DescribeHandles(NiViewerStringArray& strings, const char* const* labels) const;
    // The offsets and half ranges of the compact kinds' records.
    void LoadRanges(NiSceneStream& stream);
    void SaveRanges(NiSceneStream& stream) const;
    bool RangesEqual(const NiBSplineInterpolator* other) const;

    static constexpr int kMaxChannels = 3;

    float m_fStartTime;
    float m_fEndTime;
    NiRefPtr<NiBSplineData> m_spData;
    NiRefPtr<NiBSplineBasisData> m_spBasisData;

private:
    std::uint32_t m_auiHandles[kMaxChannels];
    float m_afRange[kMaxChannels][2];
};
