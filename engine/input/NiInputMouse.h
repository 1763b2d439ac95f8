#pragma once
// The mouse: x, y and wheel as motion since the previous update, eight buttons. Its state bits
// hold the pressed buttons in bits 0 to 7 and the keyboard's modifiers in bits 8 to 16.
#include "engine/input/NiInputDevice.h"

class NiInputMouse : public NiInputDevice
{
    NI_DECLARE_CLASS_INFO

public:
    enum Axis : std::uint32_t
    {
        kX = 0,
        kY = 1,
        kWheel = 2,
        kAxisCount = 3,
    };
    static constexpr std::uint32_t kButtonCount = 8;
    static constexpr std::uint32_t kModifierShift = 8;
    static constexpr std::uint32_t kModifierMask = 0x1FF << kModifierShift;

    struct AxisState
    {
        std::int32_t value = 0;
        std::int32_t prevValue = 0;
        std::int32_t raw = 0;
        std::int32_t prevRaw = 0;
        std::int32_t low = 0; // range fields, kept but unused by the mouse
        std::int32_t high = 255;
        std::int32_t reserved0 = -1;
        std::int32_t reserved1 = 1;
    };
    struct ButtonState
    {
        std::uint8_t pressed = 0; // 255 or 0
        std::uint8_t flag = 0;    // 1 or 0
        std::uint8_t prevPressed = 0;
        std::uint8_t prevFlag = 0;
        std::uint32_t bits = 0; // the state bits at the press
        std::uint32_t prevBits = 0;
    };

    using NiInputDevice::NiInputDevice;

    std::int32_t GetAxisValue(std::uint32_t axis) const
    {
        return axis < kAxisCount ? m_akAxes[axis].value : 0;
    }
    std::int32_t GetPrevAxisValue(std::uint32_t axis) const
    {
        return axis < kAxisCount ? m_akAxes[axis].prevValue : 0;
    }
    const ButtonState& GetButton(std::uint32_t index) const { return m_akButtons[index % kButtonCount]; }
    bool ButtonIsDown(std::uint32_t index) const { return index < kButtonCount && m_akButtons[index].flag; }
    std::uint32_t GetChangedButtons() const { return m_uiChangedButtons; }

    // The keyboard's nine modifier bits into state bits 8 to 16.
    void SetModifierBits(std::uint32_t modifiers);

    void SavePreviousState() override;
    std::uint32_t MapAction(NiInputActionEntry& action) override;
    void ProduceActions(NiInputSystem& system) override;

protected:
    // One update: begin, the button changes in the order they came, end with the motion sums.
    void BeginUpdate() { m_uiChangedButtons = 0; }
    void RecordButton(std::uint32_t index, bool pressed);
    void EndUpdate(const std::int32_t sums[kAxisCount]);

    AxisState m_akAxes[kAxisCount];
    ButtonState m_akButtons[kButtonCount];
    std::uint32_t m_uiChangedButtons = 0;
};
