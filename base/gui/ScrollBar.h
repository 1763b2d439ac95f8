#pragma once
// A slider between a "back" and a "forward" button. The buttons step the value once per
// press and then once per tick while held over; the wheel steps it over the bar. Its moved
// notification is event id 0.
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

    bool OnMouseWheel(int32 delta, bool handled) override;
    void Update() override;
    virtual ScrollBar* Clone() const;

    void SetBackButton(Button* button);
    void SetForwardButton(Button* button);
    void SetSlider(Slider* slider);
    // Copies the bar's vertical flag to its slider.
    void SetOrientation();
    // Puts the slider between the two buttons.
    void Layout();
    void SetMin(float value);
    void SetMax(float value);
    void SetPosition(float value);
    // The slider's value, 0 without one.
    float GetPosition() const;

    Button* GetBackButton() const { return m_pBack; }
    Button* GetForwardButton() const { return m_pForward; }
    Slider* GetSlider() const { return m_pSlider; }
    bool IsForwardHeld() const { return m_bForwardHeld; }
    bool IsBackHeld() const { return m_bBackHeld; }

    float m_fStep = 0.01f;
    int32 m_iWheelSteps = 5;
    int32 m_iVertical = 0;

private:
    void StepBack();
    void StepForward();
    void BackReleased();
    void ForwardReleased();
    void OnValueChanged();
    void UpdateButtonStates();
    void Attach(Button* button, void (ScrollBar::*step)(), void (ScrollBar::*released)());

    Button* m_pBack = nullptr;
    Button* m_pForward = nullptr;
    Slider* m_pSlider = nullptr;
    bool m_bForwardHeld = false;
    bool m_bBackHeld = false;
};
} // namespace gui
