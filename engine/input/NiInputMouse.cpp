/*
 * Holds the mouse's axes and buttons with their values from the previous update, and turns both
 * into action reports. An update runs BeginUpdate, then RecordButton for each button change, then
 * EndUpdate with the motion sums; the changed-button mask ties the three together. MapAction turns
 * a semantic code into a control index, which ProduceActions later uses to pick the state to
 * report.
 */
#include "engine/input/NiInputMouse.h"

#include "engine/input/NiInputActionEntry.h"

NI_IMPLEMENT_CLASS_INFO(NiInputMouse, NiInputDevice)

namespace
{
constexpr std::uint32_t kMouseBit = 0x40000000;
constexpr std::uint32_t kFirstAxis = 0x40000001;
constexpr std::uint32_t kLastAxis = 0x40000003;
constexpr std::uint32_t kMouseFirstButton = 0x40001000;
constexpr std::uint32_t kMouseLastButton = 0x40001007;
constexpr std::uint32_t kMouseNotApplicable[] = {0x40010100, 0x40010001, 0x40010002, 0x40010003};
} // namespace

void NiInputMouse::SetModifierBits(std::uint32_t modifiers)
{
    // Modifiers 0x003 land as 0x300; the mask drops anything above nine bits and leaves button
    // bits 0 to 7 as they were.
    m_uiStateBits = (m_uiStateBits & ~kModifierMask) | ((modifiers << kModifierShift) & kModifierMask);
}

void NiInputMouse::RecordButton(std::uint32_t index, bool pressed)
{
    if (index >= kButtonCount)
        return;
    ButtonState& button = m_akButtons[index];
    // Each change ages the state anew, so a press and release within one update end with pressed 0
    // and prevPressed 255.
    button.prevPressed = button.pressed;
    button.prevFlag = button.flag;
    button.prevBits = button.bits;
    if (pressed)
    {
        button.pressed = 255;
        button.flag = 1;
        // Taken before the button's own bit goes in: with only button 0 held, pressing button 1
        // stores 1 and leaves the state bits at 3.
        button.bits = m_uiStateBits;
        m_uiStateBits |= 1u << index;
    }
    else
    {
        button.pressed = 0;
        button.flag = 0;
        button.bits = 0;
        m_uiStateBits &= ~(1u << index);
    }
    m_uiChangedButtons |= 1u << index;
}

void NiInputMouse::EndUpdate(const std::int32_t sums[kAxisCount])
{
    for (std::uint32_t axis = 0; axis < kAxisCount; ++axis)
    {
        AxisState& state = m_akAxes[axis];
        state.prevValue = state.value;
        state.prevRaw = state.raw;
        state.value = sums[axis];
        state.raw = sums[axis];
    }
    // RecordButton has already aged the changed buttons; ageing them again here would wipe out the
    // difference that marks a press or release.
    for (std::uint32_t index = 0; index < kButtonCount; ++index)
        if (!(m_uiChangedButtons & (1u << index)))
        {
            ButtonState& button = m_akButtons[index];
            button.prevPressed = button.pressed;
            button.prevFlag = button.flag;
            button.prevBits = button.bits;
        }
}

void NiInputMouse::SavePreviousState()
{
    for (AxisState& axis : m_akAxes)
    {
        axis.prevValue = axis.value;
        axis.prevRaw = axis.raw;
    }
    for (ButtonState& button : m_akButtons)
    {
        button.prevPressed = button.pressed;
        button.prevFlag = button.flag;
        button.prevBits = button.bits;
    }
}

std::uint32_t NiInputMouse::MapAction(NiInputActionEntry& action)
{
    const std::uint32_t semantic = action.m_uiSemantic;
    if (!(semantic & kMouseBit))
        return NIIERR_OK;
    if (semantic >= kFirstAxis && semantic <= kLastAxis)
        return MapExclusive(action, std::int32_t(semantic - kFirstAxis));
    // Button code 0x40001002 and wheel code 0x40000003 both give index 2, so ProduceActions must
    // look at the semantic again to choose the array.
    if (semantic >= kMouseFirstButton && semantic <= kMouseLastButton)
        return MapExclusive(action, std::int32_t(semantic - kMouseFirstButton));
    // A code matches when it holds all the bits of an entry. The refusal is noted in the action
    // itself; the return value stays NIIERR_OK.
    for (std::uint32_t bits : kMouseNotApplicable)
        if ((semantic & bits) == bits)
        {
            action.m_iStatus = NiInputActionEntry::kNotApplicable;
            break;
        }
    return NIIERR_OK;
}

void NiInputMouse::ProduceActions(NiInputSystem& system)
{
    for (const NiInputActionEntry* action : m_kActions)
    {
        const std::int32_t control = action->m_iControlIndex;
        if (action->m_uiSemantic >= kMouseFirstButton && action->m_uiSemantic <= kMouseLastButton)
        {
            if (control < 0 || control >= std::int32_t(kButtonCount) ||
                !ActionApplies(*action, 1u << control))
                continue;
            const ButtonState& button = m_akButtons[control];
            ReportButton(system, *action, button.pressed, button.prevPressed, button.flag != 0,
                         button.prevFlag != 0);
        }
        else
        {
            if (control < 0 || control >= std::int32_t(kAxisCount) || !ActionApplies(*action, 0))
                continue;
            ReportAxis(system, *action, m_akAxes[control].value, m_akAxes[control].prevValue);
        }
    }
}
