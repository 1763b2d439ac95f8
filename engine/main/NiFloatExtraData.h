/*
 * Adds one float to a named extra data object, with plain access to the value and overrides that
 * carry it through cloning, streaming and comparison.
 */
#pragma once
// Extra data holding one float.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiFloatExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatExtraData() = default;
    // Explicit, so a bare float does not silently turn into an extra data object.
    explicit NiFloatExtraData(float value) : m_fValue(value) {}

    float GetValue() const { return m_fValue; }
    void SetValue(float value) { m_fValue = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fValue = 0.0f;
};
