#pragma once
// Extra data holding four floats (x, y, z, w); files before 5.0.0.14 store three and
// w reads as 0.
#include "engine/main/NiExtraData.h"

class NiVectorExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiVectorExtraData() = default;
    NiVectorExtraData(float x, float y, float z, float w);

    const float* GetValue() const { return m_afVector; }
    void SetValue(float x, float y, float z, float w);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_afVector[4] = {};
};
