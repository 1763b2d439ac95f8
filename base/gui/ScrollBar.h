#pragma once
// A slider between a "back" and a "forward" button.
#include "base/gui/Container.h"

namespace gui
{
class Button;
class Slider;

class ScrollBar : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    ScrollBar();
    explicit ScrollBar(Container* parent);
    ~ScrollBar() override;

    void SetBackButton(Button* button);
    void SetForwardButton(Button* button);
    void SetSlider(Slider* slider);
    // Copies the bar's vertical flag to its slider.
    void SetOrientation();
    // Puts the slider between the two buttons.
    void Layout();

    Button* GetBackButton() const { return m_pBack; }
    Button* GetForwardButton() const { return m_pForward; }
    Slider* GetSlider() const { return m_pSlider; }

    int32 m_iVertical = 0;

private:
    Button* m_pBack = nullptr;
    Button* m_pForward = nullptr;
    Slider* m_pSlider = nullptr;
};
} // namespace gui
