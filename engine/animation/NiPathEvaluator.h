#pragma once
// The path that the path interpolator and the path controller share: position keys give
// the curve (their times are its parameter), percent keys map time to how far along it
// the object is. It finds the segment for a percent (by key time, or by arc length for
// constant velocity), the point there and, when following, the rotation that turns the
// object along the curve, optionally banked into curves.
#include <cstdint>

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiPosData.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"

class NiCloneContext;
class NiSceneStream;

class NiPathEvaluator
{
public:
    enum Flags : std::uint16_t
    {
        // The arc-length table is outdated.
        OUTDATED_MASK = 0x01,
        // Normal smoothing does not wrap from the last segment to the first.
        OPEN_CURVE_MASK = 0x02,
        // The frame comes from the curve's own normal, else from the world Z axis.
        CURVE_NORMAL_MASK = 0x04,
        BANK_MASK = 0x08,
        // The percent is a fraction of the arc length.
        CONSTANT_VELOCITY_MASK = 0x10,
        // A rotation is produced.
        FOLLOW_MASK = 0x20,
        // The frame is turned half a turn about its third axis.
        FLIP_MASK = 0x40,
        STORED_MASK = 0x7F,
    };

    NiPathEvaluator();
    ~NiPathEvaluator();
    NiPathEvaluator(const NiPathEvaluator&) = delete;
    NiPathEvaluator& operator=(const NiPathEvaluator&) = delete;

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool HasFlag(std::uint16_t mask) const { return (m_usFlags & mask) != 0; }
    void SetFlag(std::uint16_t mask, bool set);
    std::int32_t GetBankDir() const { return m_iBankDir; }
    void SetBankDir(std::int32_t direction) { m_iBankDir = direction; }
    float GetMaxBankAngle() const { return m_fMaxBankAngle; }
    void SetMaxBankAngle(float angle) { m_fMaxBankAngle = angle; }
    float GetSmoothing() const { return m_fSmoothing; }
    void SetSmoothing(float smoothing) { m_fSmoothing = smoothing; }
    std::int16_t GetFollowAxis() const { return m_sFollowAxis; }
    void SetFollowAxis(std::int16_t axis) { m_sFollowAxis = axis; }
    float GetMaxCurvature() const { return m_fMaxCurvature; }
    float GetTotalLength() const { return m_fTotalLength; }

    NiPosData* GetPathData() const { return m_spPathData; }
    NiFloatData* GetPercentData() const { return m_spPercentData; }
    // Stores the data without deriving anything.
    void SetData(NiPosData* path, NiFloatData* percent);
    void SetPercentData(NiFloatData* percent) { m_spPercentData = percent; }
    // Both the path and the percents have keys.
    bool HasKeys() const;
    NiAnimationKey* GetPathKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const;
    NiAnimationKey* GetPercentKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const;
    std::uint32_t GetLastPercentIdx() const { return m_uiLastPercentIdx; }
    void ResetLastPercentIdx() { m_uiLastPercentIdx = 0; }

    // The link step: stores the data, marks the table outdated, builds it at once for
    // constant velocity and takes the largest curvature of the path keys.
    void Link(NiPosData* path, NiFloatData* percent);
    // The length from key 0 to each key (only while the total length is unknown).
    void ComputeArcLengths();

    // The percent at time, resuming the key search where the last one ended.
    float SamplePercent(float time);
    // The segment (i, i + 1) and the ratio in it for a percent.
    void PercentToSegment(float percent, std::uint32_t& segment, float& ratio);
    NiPoint3 Position(std::uint32_t segment, float ratio) const;
    // The rotation that turns the object along the curve (identity for fewer than two keys).
    NiRotMatrix FollowRotation(std::uint32_t segment, float ratio) const;

    // Fields after the flags: bank direction, maximum bank angle, smoothing, follow
    // axis, links to the path and percent data.
    void LoadSettings(NiSceneStream& stream);
    void ResolveLinks(NiSceneStream& stream);
    void RegisterForSave(NiSceneStream& stream);
    void SaveSettings(NiSceneStream& stream) const;
    // Settings copied, each data object cloned, the table copied (built at once for
    // constant velocity when it is outdated).
    void CopyTo(NiPathEvaluator& copy, NiCloneContext& context) const;
    void FinishClone(NiCloneContext& context);
    bool IsEqual(const NiPathEvaluator& other) const;

private:
    // Length of the curve from key k to ratio u of segment (k, k + 1).
    float SegmentLength(std::uint32_t k, float u) const;
    float Speed(std::uint32_t k, float u) const;
    void Frame(std::uint32_t segment, float ratio, NiPoint3& tangent, NiPoint3& normal, NiPoint3& binormal,
               float& curvature) const;
    void ConstantVelocitySegment(float percent, std::uint32_t& segment, float& ratio);
    void KeyTimeSegment(float percent, std::uint32_t& segment, float& ratio);

    std::uint16_t m_usFlags = OUTDATED_MASK | OPEN_CURVE_MASK;
    std::uint32_t m_uiLastPathIdx = 0;
    std::uint32_t m_uiLastPercentIdx = 0;
    NiRefPtr<NiPosData> m_spPathData;
    NiRefPtr<NiFloatData> m_spPercentData;
    float* m_pfPathLengths = nullptr;
    std::uint32_t m_uiNumPathLengths = 0;
    float m_fTotalLength = -1.0f;
    float m_fMaxBankAngle = 0.0f;
    float m_fSmoothing = 0.0f;
    std::int16_t m_sFollowAxis = 0;
    float m_fMaxCurvature = 0.0f;
    std::int32_t m_iBankDir = 1;
};
