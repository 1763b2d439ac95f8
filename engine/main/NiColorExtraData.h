#pragma once
// Extra data holding a colour with alpha (default opaque black); files before
// 5.0.0.14 store three floats and alpha reads as 1.
#include "engine/main/NiColorA.h"
#include "engine/main/NiExtraData.h"

class NiColorExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiColorExtraData() = default;
    explicit NiColorExtraData(const NiColorA& color) : m_kColor(color) {}

    const NiColorA& GetValue() const { return m_kColor; }
    void SetValue(const NiColorA& color) { m_kColor = color; }
    void SetValue(float r, float g, float b, float a) { m_kColor = NiColorA(r, g, b, a); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiColorA m_kColor{0.0f, 0.0f, 0.0f, 1.0f};
};
