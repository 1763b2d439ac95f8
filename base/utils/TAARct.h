#pragma once
// Axis-aligned rectangle on the ground plane, used for area tests. Edges count as inside.
class NiPoint3;

class TAARct
{
public:
    TAARct() = default;
    TAARct(float centerX, float centerY, float halfWidth, float halfHeight);
    virtual bool IsInside(float x, float y) const;
    // IsInside of the point's x and y.
    virtual bool Contains(const NiPoint3& point) const;
    virtual ~TAARct() = default;

    float GetCenterX() const { return m_fCenterX; }
    float GetCenterY() const { return m_fCenterY; }
    float GetHalfWidth() const { return m_fHalfWidth; }
    float GetHalfHeight() const { return m_fHalfHeight; }

protected:
    float m_fCenterX = 0.0f;
    float m_fCenterY = 0.0f;
    float m_fHalfWidth = 0.0f;
    float m_fHalfHeight = 0.0f;
};
