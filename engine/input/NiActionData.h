#pragma once
// One produced action: which action, from which device, with what value.
#include <cstdint>

class NiActionData
{
public:
    NiActionData() = default;
    virtual ~NiActionData() = default;

    // A fresh record: device id -1, zero elsewhere.
    void Reset();

    std::uint32_t m_uiAppData = 0;
    std::uint32_t m_uiDeviceID = 0xFFFFFFFF; // port | slot << 16
    std::int32_t m_iDataValue = 0;
    std::uint32_t m_uiContext = 0;
    std::uint32_t m_uiSequence = 0;
};
