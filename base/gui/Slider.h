#pragma once
// A value between a minimum and a maximum shown as the place of a thumb button on a track
// picture.
#include "base/gui/Container.h"

namespace gui
{
class Button;

class Slider : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Slider();
    explicit Slider(Container* parent);
    ~Slider() override;

    // Null is ignored.
    void SetThumb(Button* button);
    void SetTrack(Component* picture);
    // Only while enabled: limited to [minimum, maximum] (minimum first), evtValueChanged.
    void SetValue(float value);
    void UpdateThumb();
    // The value limited as every thumb update limits it.
    void LimitValue();

    Button* GetThumb() const { return m_pThumb; }
    Component* GetTrack() const { return m_pTrack; }
    float GetValue() const { return m_fValue; }

    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
    float m_fValue = 0.0f;
    int32 m_iVertical = 0;

private:
    Button* m_pThumb = nullptr;
    Component* m_pTrack = nullptr;
};
} // namespace gui
