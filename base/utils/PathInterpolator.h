#pragma once
// Follows an animation path: samples a private copy of an engine transform
// interpolator at a clamped time and places the result in a local frame.
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"

class NiInterpolator;

class PathInterpolator : public NiRefObject
{
public:
    // Takes a clone of source when it is a transform interpolator (B-spline compressed
    // or key based); otherwise the object stays invalid and its updates do nothing.
    // Caches the samples at duration and at 0.
    PathInterpolator(float duration, const NiRotMatrix& frameRotation, const NiPoint3& frameOffset,
                     NiInterpolator* source);
    // The copy gets its own clone of the source.
    PathInterpolator(const PathInterpolator& other);
    PathInterpolator& operator=(const PathInterpolator&) = delete;
    ~PathInterpolator() override;

    // Samples at time clamped to [0, duration]; a repeated time does nothing.
    void Update(float time);

    bool IsValid() const { return m_bValid; }
    float GetDuration() const { return m_fDuration; }
    float GetLastTime() const { return m_fLastTime; }
    const NiPoint3& GetPosition() const { return m_kPosition; }
    const NiRotMatrix& GetRotation() const { return m_kRotation; }
    // Angles about x, y and z of the current rotation.
    const NiPoint3& GetAngles() const { return m_kAngles; }
    const NiPoint3& GetStartPosition() const { return m_kStartPosition; }
    const NiPoint3& GetStartAngles() const { return m_kStartAngles; }
    const NiPoint3& GetEndPosition() const { return m_kEndPosition; }
    const NiPoint3& GetEndAngles() const { return m_kEndAngles; }

private:
    NiRefPtr<NiInterpolator> m_spSource;
    bool m_bValid = false;
    NiRotMatrix m_kFrameRotation;
    NiPoint3 m_kFrameOffset;
    NiPoint3 m_kStartPosition;
    NiPoint3 m_kStartAngles;
    NiPoint3 m_kEndPosition;
    NiPoint3 m_kEndAngles;
    float m_fDuration = 0.0f;
    NiPoint3 m_kPosition;
    NiRotMatrix m_kRotation = NiRotMatrix::IDENTITY;
    NiPoint3 m_kAngles;
    float m_fLastTime;
};
