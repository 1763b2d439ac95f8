#pragma once
// The keyboard: 256 key bits by key code (now and at the previous update), the modifier bits
// (its state bits) and the Caps Lock toggle.
#include "engine/input/NiInputDevice.h"

class NiInputKeyboard : public NiInputDevice
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kKeyCount = 256;
    static constexpr std::uint32_t kCapsLockKey = 58;
    static constexpr std::uint32_t kCapsLockBit = 0x100;

    using NiInputDevice::NiInputDevice;

    // The modifier bit of a key code: Control, Alt, Windows and Shift, left and right, and Caps
    // Lock; 0 for every other key.
    static std::uint32_t ModifierBitOfKey(std::uint32_t key);

    bool KeyIsDown(std::uint32_t key) const
    {
        return key < kKeyCount && (m_auiKeys[key / 32] >> (key % 32) & 1);
    }
    bool KeyWasDown(std::uint32_t key) const
    {
        return key < kKeyCount && (m_auiPrevKeys[key / 32] >> (key % 32) & 1);
    }
    std::uint32_t GetModifiers() const { return m_uiStateBits; }
    bool IsCapsLockOn() const { return m_bCapsLock; }

    void SavePreviousState() override;
    std::uint32_t MapAction(NiInputActionEntry& action) override;
    void ProduceActions(NiInputSystem& system) override;

protected:
    // Key 0 stands for every code the keyboard does not know and is never pressed.
    void PressKey(std::uint32_t key);
    void ReleaseKey(std::uint32_t key);

private:
    std::uint32_t m_auiKeys[kKeyCount / 32] = {};
    std::uint32_t m_auiPrevKeys[kKeyCount / 32] = {};
    bool m_bCapsLock = false;
};
