#pragma once
// A path through control points with a placement into the world. Each point's curve
// parameter is its distance along the control polygon, normalised to [0, 1].
#include "base/utils/Types.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPoint3.h"

class SplinePath
{
public:
    struct ControlPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float t = 0.0f;
    };
    using ControlPoints = STDvector<ControlPoint>;

    SplinePath(const ControlPoints& points, const NiPlacement& placement);

    // Curve point at parameter, in the path's own frame.
    virtual void GetPoint(float parameter, NiPoint3& point) = 0;
    virtual ~SplinePath() = default;

    // Parameter clamped to [0, 1], then placed: translation + scale * (rotation * point).
    void GetWorldPoint(float parameter, NiPoint3& point);

    // Recomputes the parameters and the length when the points changed.
    void UpdateParameters();

    const ControlPoints& GetControlPoints() const { return m_kPoints; }
    const NiPlacement& GetPlacement() const { return m_kPlacement; }
    // The owner's transform, for paths that follow a placed object.
    void SetPlacement(const NiPlacement& placement) { m_kPlacement = placement; }
    float GetLength() const { return m_fLength; }
    // Told apart from an earlier path under the same key by its registry: 0 for a path
    // never registered.
    uint32 GetSerial() const { return m_uiSerial; }
    void SetSerial(uint32 serial) { m_uiSerial = serial; }

protected:
    ControlPoints m_kPoints;
    NiPlacement m_kPlacement;
    float m_fLength = 0.0f;
    bool m_bDirty = true;
    uint32 m_uiSerial = 0;
};
