#pragma once
// A value between a minimum and a maximum shown as the place of a thumb button on a track
// picture. Dragging the thumb or clicking the track sets the value; in page mode a click
// beside the thumb pages instead and repeats while held.
#include "base/gui/Container.h"

namespace gui
{
class Button;
class Picture;

class Slider : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Slider();
    explicit Slider(Container* parent);
    ~Slider() override;

    Component* HitTest(int32 x, int32 y) override;
    bool OnMouseMove(int32 x, int32 y, bool handled) override;
    bool OnLeftDown(int32 x, int32 y, bool handled) override;
    bool OnLeftUp(int32 x, int32 y, bool handled) override;
    void MouseEnter() override;
    void MouseEnterDone() override;
    void MouseLeave() override;
    void MouseLeaveDone() override;
    void MouseOver() override;
    void PressedMove() override;
    void Press() override;
    void Release() override;
    void OnLayoutChanged() override;
    void Update() override;

    // Null is ignored.
    void SetThumb(Button* button);
    void SetTrack(Component* picture);
    // Only while enabled: limited to [minimum, maximum] (minimum first), evtValueChanged.
    void SetValue(float value);
    void AddValue(float delta) { SetValue(m_fValue + delta); }
    void SubtractValue(float delta) { SetValue(m_fValue - delta); }
    void SetValueFromPoint(int32 x, int32 y);
    void UpdateThumb();
    // The value limited as every thumb update limits it.
    void LimitValue();

    Button* GetThumb() const { return m_pThumb; }
    Component* GetTrack() const { return m_pTrack; }
    float GetValue() const { return m_fValue; }
    bool IsPageRepeatActive() const { return m_bPageRepeat; }

    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
    // Set directly only by owners that fire no event (the scroll bar's bounds).
    float m_fValue = 0.0f;
    bool m_bPageMode = false;
    int32 m_iVertical = 0;

private:
    void ShowPartTooltip(bool thumbHit, int32 x, int32 y);
    bool ThumbUnder(int32 x, int32 y) const;

    Button* m_pThumb = nullptr;
    Component* m_pTrack = nullptr;
    bool m_bPageRepeat = false;
    bool m_bPageForward = false;
    int32 m_iPageCounter = 0;
};
} // namespace gui
