#pragma once
// The palette that caches names found under a scene root: a name not yet in the map is
// looked up below the root and entered. The palette never keeps an object alive; its
// owner keeps the scene and the palette together.
#include "engine/main/NiAVObjectPalette.h"
#include "engine/main/NiStringMap.h"

class NiDefaultAVObjectPalette : public NiAVObjectPalette
{
    NI_DECLARE_CLASS_INFO

public:
    explicit NiDefaultAVObjectPalette(NiAVObject* scene = nullptr);
    ~NiDefaultAVObjectPalette() override;

    NiAVObject* GetAVObject(const char* name) override;
    void SetAVObject(const char* name, NiAVObject* object) override;
    virtual void SetScene(NiAVObject* scene);
    virtual NiAVObject* GetScene() const;

    std::uint32_t GetCount() const { return m_kMap.GetCount(); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiTStringMap<NiAVObject*> m_kMap;
    NiAVObject* m_pkScene;
};
