/*
 * Converts buffered action records into button and axis state, and that state into action records
 * for the system. ApplyActionRecord sends each record by its index to SetAxis, ApplyHat or the
 * button methods, and marks what it touched in the changed masks. SaveUnchanged then uses those
 * masks to settle controls that had no record. ProduceActions compares current and previous state,
 * so the previous values must be right before it runs. The state bits double as the modifier mask
 * for actions that require other buttons to be held.
 */
#include "engine/input/NiInputGamePad.h"

#include "engine/input/NiInputActionEntry.h"

NI_IMPLEMENT_CLASS_INFO(NiInputGamePad, NiInputDevice)

namespace
{
constexpr std::uint32_t kPadBit = 0x10000000;
constexpr std::uint32_t kFirstStick = 0x10000001;
constexpr std::uint32_t kLastStick = 0x10000008;
constexpr std::uint32_t kPadFirstButton = 0x10000100;
constexpr std::uint32_t kPadLastButton = 0x1000010F;
// Bit masks rather than exact values: MapAction matches a semantic that contains all the bits of
// an entry.
constexpr std::uint32_t kPadNotApplicable[] = {0x10010000, 0x10001004, 0x10001005, 0x10001006, 0x10001007};

// Buttons of the action indices 9 to 20.
constexpr std::int32_t kActionButtons[12] = {8, 9, 10, 11, 4, 6, 14, 15, 5, 7, 12, 13};

constexpr std::uint32_t Bit(std::uint32_t index)
{
    return 1u << index;
}
} // namespace

// Index 9 gives button 8, 13 gives 4 and 20 gives 13.
std::int32_t NiInputGamePad::ButtonOfAction(std::uint32_t actionIndex)
{
    return actionIndex >= 9 && actionIndex <= 20 ? kActionButtons[actionIndex - 9] : -1;
}

std::int32_t NiInputGamePad::AxisOfStickControl(std::int32_t control)
{
    const std::int32_t axis = control & 0xFFFF;
    int stick = -1;
    // The high half is a one-hot stick bit, the low half the direction: 0x20002 is stick 1,
    // vertical, so axis 1 * 2 + 1 = 3. A control of -1 leaves -1 after the shift and falls to the
    // default.
    switch (control >> 16)
    {
    case 1:
        stick = 0;
        break;
    case 2:
        stick = 1;
        break;
    case 4:
        stick = 2;
        break;
    case 8:
        stick = 3;
        break;
    default:
        return -1;
    }
    if (axis != 1 && axis != 2)
        return -1;
    return stick * 2 + (axis - 1);
}

// Takes effect at the next SetAxis; the value already stored is not converted again.
void NiInputGamePad::SetAxisRange(std::uint32_t axis, std::int32_t low, std::int32_t high)
{
    if (axis >= kAxisCount)
        return;
    m_akAxes[axis].outLow = low;
    m_akAxes[axis].outHigh = high;
}

void NiInputGamePad::SetAxisRawRange(std::uint32_t axis, std::int32_t low, std::int32_t high)
{
    if (axis >= kAxisCount)
        return;
    m_akAxes[axis].rawLow = low;
    m_akAxes[axis].rawHigh = high;
}

void NiInputGamePad::SetAxisInvert(std::uint32_t axis, bool invert)
{
    if (axis >= kAxisCount)
        return;
    if (invert)
        m_uiInvertAxes |= Bit(axis);
    else
        m_uiInvertAxes &= ~Bit(axis);
}

// Sets the state only; marking the button in m_uiChangedButtons is up to the caller, or
// SaveUnchanged would overwrite the previous state and hide the press.
void NiInputGamePad::PressButton(std::uint32_t index, std::int32_t value)
{
    if (index >= kButtonCount)
        return;
    ButtonState& button = m_akButtons[index];
    // The previous state is taken before anything changes, so it is the state before this record,
    // not before the whole update.
    button.prevValue = button.value;
    button.prevFlag = button.flag;
    button.prevBits = button.bits;
    const std::int32_t clamped = value < 0 ? 0 : (value > 255 ? 255 : value);
    button.value = std::uint8_t(clamped);
    // A light press keeps its analog value but counts as up: 20 stores value 20 with flag 0 and
    // clears the state bit.
    if (clamped < kAnalogThreshold)
    {
        button.flag = 0;
        m_uiStateBits &= ~Bit(index);
        return;
    }
    button.flag = 1;
    // Read before this button's own bit is set, so a fresh press records just the other buttons
    // already held.
    button.bits = m_uiStateBits;
    if (!(m_uiStateBits & Bit(index)))
        m_uiNewlyPressed |= Bit(index);
    m_uiStateBits |= Bit(index);
}

void NiInputGamePad::ReleaseButton(std::uint32_t index)
{
    if (index >= kButtonCount)
        return;
    ButtonState& button = m_akButtons[index];
    button.prevValue = button.value;
    button.prevFlag = button.flag;
    button.prevBits = button.bits;
    button.value = 0;
    button.flag = 0;
    button.bits = 0;
    m_uiStateBits &= ~Bit(index);
    // The released button also leaves the held-at-press masks of the others, so none of them still
    // names a button that is up.
    for (ButtonState& other : m_akButtons)
        other.bits &= ~Bit(index);
}

void NiInputGamePad::SetAxis(std::uint32_t index, std::int32_t input)
{
    if (index >= kAxisCount)
        return;
    AxisState& axis = m_akAxes[index];
    axis.prevRaw = axis.raw;
    axis.prevValue = axis.value;
    axis.raw = input;
    float a = float(input);
    if (m_uiInvertAxes & Bit(index))
        a = float(axis.rawHigh) + float(axis.rawLow) - a;
    const float span = float(axis.rawHigh) - float(axis.rawLow);
    // Position within the raw range, 0 to 1 for input inside it. An empty range would divide by
    // zero, so it reads as the centre.
    const float d = span != 0.0f ? (a - float(axis.rawLow)) / span : 0.5f;
    const float upper = 0.5f + kDeadZone / 2.0f;
    const float lower = 0.5f - kDeadZone / 2.0f;
    float g = 0.5f;
    // Each side of the dead zone (0.4 to 0.6) is stretched over its half of the output, so the
    // value does not jump at the edge. With both ranges 0 to 255, input 204 gives d = 0.8, g = 0.5
    // + 0.2 * 0.5 / 0.4 = 0.75 and value 191; anything inside the zone gives 127.
    if (d > upper)
        g = 0.5f + (d - upper) * 0.5f / (1.0f - upper);
    else if (d < lower)
        g = d / lower * 0.5f;
    axis.value = axis.outLow + std::int32_t(g * float(axis.outHigh - axis.outLow));
}

void NiInputGamePad::ApplyHat(std::int32_t hat)
{
    std::uint32_t pressed = 0;
    bool known = true;
    switch (hat)
    {
    case 0:
        pressed = Bit(kPadUp);
        break;
    case 4500:
        pressed = Bit(kPadUp) | Bit(kPadRight);
        break;
    case 9000:
        pressed = Bit(kPadRight);
        break;
    case 13500:
        pressed = Bit(kPadDown) | Bit(kPadRight);
        break;
    case 18000:
        pressed = Bit(kPadDown);
        break;
    case 22500:
        pressed = Bit(kPadDown) | Bit(kPadLeft);
        break;
    case 27000:
        pressed = Bit(kPadLeft);
        break;
    case 31500:
        pressed = Bit(kPadUp) | Bit(kPadLeft);
        break;
    case -1:
        break;
    default:
        known = false; // not a direction: the pad stays as it is
        break;
    }
    // Directions still held are pressed again, which brings their previous state up to date.
    // Moving from 0 to 4500 leaves up with flag and prevFlag both 1, so only right shows a change.
    if (known)
        for (std::uint32_t button = kPadUp; button <= kPadRight; ++button)
        {
            if (pressed & Bit(button))
                PressButton(button, 255);
            else
                ReleaseButton(button);
        }
    m_uiChangedButtons |= Bit(kPadUp) | Bit(kPadDown) | Bit(kPadLeft) | Bit(kPadRight);
}

void NiInputGamePad::ApplyActionRecord(std::uint32_t actionIndex, std::uint32_t data)
{
    if (actionIndex < kAxisCount)
    {
        SetAxis(actionIndex, std::int32_t(data));
        m_uiChangedAxes |= Bit(actionIndex);
        return;
    }
    if (actionIndex == kHatAction)
    {
        // A centred hat arrives as 0xFFFFFFFF and becomes -1 through the cast.
        ApplyHat(std::int32_t(data));
        return;
    }
    const std::int32_t button = ButtonOfAction(actionIndex);
    if (button < 0)
        return;
    // Records carry no analog value here: any non-zero data is a full press.
    if (data != 0)
        PressButton(std::uint32_t(button), 255);
    else
        ReleaseButton(std::uint32_t(button));
    m_uiChangedButtons |= Bit(std::uint32_t(button));
}

// Without this, a button pressed in an earlier update and merely held would keep prevFlag 0 and
// report its press again.
void NiInputGamePad::SaveUnchanged()
{
    for (std::uint32_t index = 0; index < kButtonCount; ++index)
        if (!(m_uiChangedButtons & Bit(index)))
        {
            ButtonState& button = m_akButtons[index];
            button.prevValue = button.value;
            button.prevFlag = button.flag;
            button.prevBits = button.bits;
        }
    for (std::uint32_t index = 0; index < 4; ++index)
        if (!(m_uiChangedAxes & Bit(index)))
        {
            AxisState& axis = m_akAxes[index];
            axis.prevRaw = axis.raw;
            axis.prevValue = axis.value;
        }
}

// Makes every button and axis equal to its previous state, so until the next change only
// continuous actions report.
void NiInputGamePad::SavePreviousState()
{
    for (ButtonState& button : m_akButtons)
    {
        button.prevValue = button.value;
        button.prevFlag = button.flag;
        button.prevBits = button.bits;
    }
    for (AxisState& axis : m_akAxes)
    {
        axis.prevRaw = axis.raw;
        axis.prevValue = axis.value;
    }
}

std::uint32_t NiInputGamePad::MapAction(NiInputActionEntry& action)
{
    const std::uint32_t semantic = action.m_uiSemantic;
    // Semantics of other devices are passed over with success, so one map can be offered to every
    // device.
    if (!(semantic & kPadBit))
        return NIIERR_OK;
    if (semantic >= kFirstStick && semantic <= kLastStick)
    {
        static constexpr std::int32_t kSticks[4] = {0x10001, 0x10002, 0x20001, 0x20002};
        // 0x10000004 gives n = 3 and control 0x20002, which AxisOfStickControl later turns into
        // axis 3.
        const std::uint32_t n = semantic - kFirstStick;
        // Sticks 3 and 4 have no semantic of their own: such an action never reports.
        action.m_iControlIndex = n < 4 ? kSticks[n] : -1;
        return AddAction(&action);
    }
    if (semantic >= kPadFirstButton && semantic <= kPadLastButton)
    {
        action.m_iControlIndex = std::int32_t(semantic - kPadFirstButton);
        // Uses AddAction, not MapExclusive: several actions may share a pad button or stick.
        return AddAction(&action);
    }
    for (std::uint32_t bits : kPadNotApplicable)
        if ((semantic & bits) == bits)
        {
            action.m_iStatus = NiInputActionEntry::kNotApplicable;
            break;
        }
    return NIIERR_OK;
}

void NiInputGamePad::ProduceActions(NiInputSystem& system)
{
    for (const NiInputActionEntry* action : m_kActions)
    {
        const std::int32_t control = action->m_iControlIndex;
        // The semantic decides between button and stick, since the control index means something
        // different for each.
        if (action->m_uiSemantic >= kPadFirstButton && action->m_uiSemantic <= kPadLastButton)
        {
            if (control < 0 || control >= std::int32_t(kButtonCount) || !ActionApplies(*action, Bit(control)))
                continue;
            const ButtonState& button = m_akButtons[control];
            ReportButton(system, *action, button.value, button.prevValue, button.flag != 0,
                         button.prevFlag != 0);
            continue;
        }
        const std::int32_t axis = AxisOfStickControl(control);
        // Axes have no state bit of their own, so the held buttons must equal the action's
        // modifiers exactly.
        if (axis < 0 || !ActionApplies(*action, 0))
            continue;
        ReportAxis(system, *action, m_akAxes[axis].value, m_akAxes[axis].prevValue);
    }
}
