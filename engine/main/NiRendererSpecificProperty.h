#pragma once
// Carries one object that only a renderer understands. The engine only owns, clones and
// deletes it; nothing of it is stored in files.
#include "engine/main/NiProperty.h"

class NiRendererSpecificProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    // What a renderer hangs here.
    class Data
    {
    public:
        virtual ~Data() = default;
        virtual Data* Clone(NiCloneContext& context) const = 0;
    };

    NiRendererSpecificProperty() = default;
    ~NiRendererSpecificProperty() override;

    int Type() const override { return RENDERER_SPECIFIC; }

    Data* GetData() const { return m_pkData; }
    // Takes ownership; the old object is deleted.
    void SetData(Data* data);

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    Data* m_pkData = nullptr;
};
