#pragma once
// A rectangle of the render target in normalised units (0 to 1); bottom 0 is the lower
// edge, so top is above bottom.
class NiViewRect
{
public:
    float m_fLeft = 0.0f;
    float m_fRight = 1.0f;
    float m_fTop = 1.0f;
    float m_fBottom = 0.0f;

    constexpr NiViewRect() = default;
    constexpr NiViewRect(float left, float right, float top, float bottom)
        : m_fLeft(left), m_fRight(right), m_fTop(top), m_fBottom(bottom)
    {
    }

    bool operator==(const NiViewRect& o) const;
    bool operator!=(const NiViewRect& o) const { return !(*this == o); }

    // "label = (L=..,R=..,T=..,B=..)"; the caller deletes[] the text.
    char* ViewerString(const char* label) const;
};
