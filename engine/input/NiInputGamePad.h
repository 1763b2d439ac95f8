#pragma once
// A game pad: 16 buttons (analog values; 0 to 3 are the direction pad) and 8 axes with a dead
// zone around their centre. Its state bits are the buttons that are down.
#include "engine/input/NiInputDevice.h"

class NiInputGamePad : public NiInputDevice
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kButtonCount = 16;
    static constexpr std::uint32_t kAxisCount = 8;
    static constexpr std::uint32_t kActionCount = 21;
    // A button value below this counts as released.
    static constexpr std::int32_t kAnalogThreshold = 32;
    // Fraction of the axis range around the centre that reports the centre.
    static constexpr float kDeadZone = 0.2f;
    // The hat action and the direction-pad buttons.
    static constexpr std::uint32_t kHatAction = 8;
    enum PadButton : std::uint32_t
    {
        kPadUp = 0,
        kPadDown = 1,
        kPadLeft = 2,
        kPadRight = 3,
    };

    struct ButtonState
    {
        std::uint8_t value = 0; // 0 to 255
        std::uint8_t flag = 0;
        std::uint8_t prevValue = 0;
        std::uint8_t prevFlag = 0;
        std::uint32_t bits = 0; // the state bits at the press
        std::uint32_t prevBits = 0;
    };
    struct AxisState
    {
        std::int32_t raw = 0;
        std::int32_t value = 0;
        std::int32_t prevRaw = 0;
        std::int32_t prevValue = 0;
        std::int32_t rawLow = 0;
        std::int32_t rawHigh = 255;
        std::int32_t outLow = 0;
        std::int32_t outHigh = 255;
    };

    using NiInputDevice::NiInputDevice;

    // The button an action index 9 to 20 presses; -1 for every other index.
    static std::int32_t ButtonOfAction(std::uint32_t actionIndex);
    // The axis a stick control index ((stick bit << 16) | 1 horizontal, 2 vertical) names; -1
    // when it names none.
    static std::int32_t AxisOfStickControl(std::int32_t control);

    void SetAxisRange(std::uint32_t axis, std::int32_t low, std::int32_t high);
    void SetAxisRawRange(std::uint32_t axis, std::int32_t low, std::int32_t high);
    void SetAxisInvert(std::uint32_t axis, bool invert);

    // One buffered action record: its action index (the application value) and data.
    void ApplyActionRecord(std::uint32_t actionIndex, std::uint32_t data);
    void PressButton(std::uint32_t index, std::int32_t value);
    void ReleaseButton(std::uint32_t index);
    // The axis input in the raw range, through the dead zone into the output range.
    void SetAxis(std::uint32_t index, std::int32_t input);
    // The direction pad from a hat reading in hundredths of degrees (-1 centred).
    void ApplyHat(std::int32_t hat);

    const ButtonState& GetButton(std::uint32_t index) const { return m_akButtons[index % kButtonCount]; }
    const AxisState& GetAxis(std::uint32_t index) const { return m_akAxes[index % kAxisCount]; }
    bool ButtonIsDown(std::uint32_t index) const
    {
        return index < kButtonCount && (m_uiStateBits >> index & 1);
    }
    std::uint32_t GetNewlyPressed() const { return m_uiNewlyPressed; }
    std::uint32_t GetChangedButtons() const { return m_uiChangedButtons; }
    std::uint32_t GetChangedAxes() const { return m_uiChangedAxes; }

    void SavePreviousState() override;
    std::uint32_t MapAction(NiInputActionEntry& action) override;
    void ProduceActions(NiInputSystem& system) override;

protected:
    // Start of an update that brought records.
    void BeginRecords() { m_uiChangedButtons = m_uiChangedAxes = 0; }
    // After the records: what did not change keeps its previous state equal to its current.
    void SaveUnchanged();

    ButtonState m_akButtons[kButtonCount];
    AxisState m_akAxes[kAxisCount];
    std::uint32_t m_uiNewlyPressed = 0;
    std::uint32_t m_uiChangedButtons = 0;
    std::uint32_t m_uiChangedAxes = 0;
    std::uint32_t m_uiInvertAxes = 0;
};
