#pragma once
// A small named value attached to a named object. Subclasses hold the value shapes;
// a plain NiExtraData carries only its name. Old files chain extra data through a
// link instead of naming them.
#include "engine/main/NiObject.h"

class NiExtraData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiExtraData() = default;
    ~NiExtraData() override;
    NiExtraData(const NiExtraData&) = delete;
    NiExtraData& operator=(const NiExtraData&) = delete;

    const char* GetName() const { return m_pcName; }
    // A null or empty text leaves the object unnamed; any other is copied.
    void SetName(const char* name);

    // Only streamable extra data are saved with their object.
    virtual bool IsStreamable() const { return true; }
    // Only clonable extra data are copied with their object.
    virtual bool IsCloneable() const { return true; }

    // The next extra data of an old file's chain, until the owner rebuilds its array.
    NiExtraData* GetOldNext() const { return m_pkOldNext; }
    void SetOldNext(NiExtraData* next) { m_pkOldNext = next; }

    // A plain extra data is shared, not copied.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    // Same class name and equal names (absent equals only absent).
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiExtraData* clone, NiCloneContext& context);
    // The subclasses' equality ignores names: other must exist and be of this class.
    bool IsSameKind(const NiObject* other) const;

private:
    char* m_pcName = nullptr;
    NiExtraData* m_pkOldNext = nullptr;
    // The name is in a loaded scene's text block (NiTextBlock), not a copy of its own.
    bool m_bNameInBlock = false;
};
