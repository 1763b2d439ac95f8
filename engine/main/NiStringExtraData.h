#pragma once
// Extra data holding one text (or none).
#include "engine/main/NiExtraData.h"

class NiStringExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiStringExtraData() = default;
    explicit NiStringExtraData(const char* value);
    ~NiStringExtraData() override;

    const char* GetValue() const { return m_pString; }
    // Stores a copy (null clears it).
    void SetValue(const char* value);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    char* m_pString = nullptr;
    // The text is in a loaded scene's text block (NiTextBlock), not a copy of its own.
    bool m_bStringInBlock = false;
};
