#pragma once
// A camera's view volume in units of the distance-1 plane: the sides at left, right, top
// and bottom, the near and far distances, and whether the projection is orthographic.
class NiViewFrustum
{
public:
    float m_fLeft = -0.5f;
    float m_fRight = 0.5f;
    float m_fTop = 0.5f;
    float m_fBottom = -0.5f;
    float m_fNear = 1.0f;
    float m_fFar = 2.0f;
    bool m_bOrtho = false;

    constexpr NiViewFrustum() = default;
    constexpr NiViewFrustum(float left, float right, float top, float bottom, float nearDistance,
                            float farDistance, bool ortho)
        : m_fLeft(left), m_fRight(right), m_fTop(top), m_fBottom(bottom), m_fNear(nearDistance),
          m_fFar(farDistance), m_bOrtho(ortho)
    {
    }

    // The six distances (the projection kind is not compared).
    bool operator==(const NiViewFrustum& o) const;
    bool operator!=(const NiViewFrustum& o) const { return !(*this == o); }

    // "label = (N=..,F=..,L=..,R=..,T=..,B=..,O=..)"; the caller deletes[] the text.
    char* ViewerString(const char* label) const;
};
