/*
 * Declares extra data whose one flag is set at construction, through SetValue or by LoadBinary,
 * and is false by default.
 */
#pragma once
// Extra data holding one boolean (one byte in files, non-zero is true).
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiBooleanExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiBooleanExtraData() = default;
    // Explicit, so a bool or a pointer does not turn into extra data unasked.
    explicit NiBooleanExtraData(bool value) : m_bValue(value) {}

    bool GetValue() const { return m_bValue; }
    void SetValue(bool value) { m_bValue = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool m_bValue = false;
};
