/*
 * Tracks which keys are down as a bit set and reports mapped keys through the base class. PressKey
 * and ReleaseKey change the current bits and the modifier state, and SavePreviousState copies the
 * key bits for comparison. It has to run before the next key changes are applied, because
 * ProduceActions finds presses and releases from the difference between the two sets.
 */
#include "engine/input/NiInputKeyboard.h"

#include <algorithm>

#include "engine/input/NiInputActionEntry.h"

NI_IMPLEMENT_CLASS_INFO(NiInputKeyboard, NiInputDevice)

namespace
{
constexpr std::uint32_t kKeyboardBit = 0x20000000;
constexpr std::uint32_t kKeyNotApplicable = 0x20010000;
} // namespace

// Left and right keys have separate bits, so an action that requires left Control (0x1) does not
// match right Control (0x2).
std::uint32_t NiInputKeyboard::ModifierBitOfKey(std::uint32_t key)
{
    switch (key)
    {
    case 29: // left Control
        return 0x1;
    case 107: // right Control
        return 0x2;
    case 56: // left Alt
        return 0x4;
    case 118: // right Alt
        return 0x8;
    case 130: // left Windows
        return 0x10;
    case 131: // right Windows
        return 0x20;
    case 42: // left Shift
        return 0x40;
    case 54: // right Shift
        return 0x80;
    case kCapsLockKey:
        return kCapsLockBit;
    default:
        return 0;
    }
}

void NiInputKeyboard::PressKey(std::uint32_t key)
{
    if (key == 0 || key >= kKeyCount)
        return;
    std::uint32_t& word = m_auiKeys[key / 32];
    const std::uint32_t bit = 1u << (key % 32);
    // Only the change from up to down flips the toggle; a repeated press of a held Caps Lock must
    // not flip it back.
    if (!(word & bit))
    {
        word |= bit;
        if (key == kCapsLockKey)
            m_bCapsLock = !m_bCapsLock;
    }
    m_uiStateBits |= ModifierBitOfKey(key);
}

void NiInputKeyboard::ReleaseKey(std::uint32_t key)
{
    if (key == 0 || key >= kKeyCount)
        return;
    m_auiKeys[key / 32] &= ~(1u << (key % 32));
    // Clears the held bit of Caps Lock (0x100) but leaves the m_bCapsLock toggle alone.
    m_uiStateBits &= ~ModifierBitOfKey(key);
}

void NiInputKeyboard::SavePreviousState()
{
    std::copy(std::begin(m_auiKeys), std::end(m_auiKeys), std::begin(m_auiPrevKeys));
}

std::uint32_t NiInputKeyboard::MapAction(NiInputActionEntry& action)
{
    const std::uint32_t semantic = action.m_uiSemantic;
    if (!(semantic & kKeyboardBit))
        return NIIERR_OK;
    // Must come before the range test, which would mark these semantics as failed instead of not
    // applicable.
    if ((semantic & kKeyNotApplicable) == kKeyNotApplicable)
    {
        action.m_iStatus = NiInputActionEntry::kNotApplicable;
        return NIIERR_OK;
    }
    // 0x2000001E gives key 30; any higher bit left over puts the result past 255 and is refused
    // below.
    const std::uint32_t key = semantic - kKeyboardBit;
    if (key >= kKeyCount)
    {
        action.m_iStatus = NiInputActionEntry::kFailed;
        return NIIERR_INVALID_ARGUMENT;
    }
    return MapExclusive(action, std::int32_t(key));
}

void NiInputKeyboard::ProduceActions(NiInputSystem& system)
{
    for (const NiInputActionEntry* action : m_kActions)
    {
        const std::int32_t control = action->m_iControlIndex;
        if (control < 0 || control >= std::int32_t(kKeyCount) ||
            !ActionApplies(*action, ModifierBitOfKey(std::uint32_t(control))))
            continue;
        const bool down = KeyIsDown(std::uint32_t(control));
        const bool wasDown = KeyWasDown(std::uint32_t(control));
        // Keys use the ends of the pad's 0 to 255 button scale, so a range such as 128 to 255
        // works as a pressed test on both.
        ReportButton(system, *action, down ? 255 : 0, wasDown ? 255 : 0, down, wasDown);
    }
}
