#pragma once
// One action of the engine action map: a semantic control bound to an application value.
#include <cstdint>

class NiInputActionEntry
{
public:
    // Action flags.
    enum : std::uint32_t
    {
        kRange = 0x40,         // report whether the value lies in [low, high]
        kOnValueChange = 0x80, // game-pad buttons: report any change of the value
        kBoolean = 0x100,      // report pressed / inside instead of the value
        kModifiers = 0x200,    // only while the device's state bits match the required modifiers
        kBoundDevice = 0x400,  // only for the bound device
        kContinuous = 0x1000,  // report on every update, not only on changes
    };
    // Mapping status.
    enum : std::int32_t
    {
        kUnmapped = 0,
        kMapped = 2,
        kFailed = 4,
        kNotApplicable = 6,
    };

    NiInputActionEntry() = default;
    NiInputActionEntry(std::int32_t appValue, std::uint32_t semantic, std::uint32_t flags = 0)
        : m_iAppValue(appValue), m_uiSemantic(semantic), m_uiFlags(flags)
    {
    }

    std::int32_t m_iAppValue = 0;
    std::uint32_t m_uiSemantic = 0;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiDeviceID = 0; // port | slot << 16
    std::int32_t m_iRangeLow = 0;
    std::int32_t m_iRangeHigh = 0;
    std::int32_t m_iContext = 0;
    std::uint32_t m_uiModifiers = 0;
    std::int32_t m_iControlIndex = -1;
    std::int32_t m_iStatus = kUnmapped;
};
