/*
 * Keeps the integer in one field that starts at 0, while the overrides let the object be cloned,
 * streamed, compared and shown through its base class.
 */
#pragma once
// Extra data holding one signed 32-bit integer.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiIntegerExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiIntegerExtraData() = default;
    // Explicit, so a bare integer does not convert implicitly.
    explicit NiIntegerExtraData(std::int32_t value) : m_iValue(value) {}

    std::int32_t GetValue() const { return m_iValue; }
    void SetValue(std::int32_t value) { m_iValue = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::int32_t m_iValue = 0;
};
