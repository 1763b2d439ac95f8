#pragma once
// Base of streamable, clonable, self-describing engine objects.
#include <cstdint>

#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiCloneContext;
class NiObjectGroup;
class NiSceneStream;
class NiViewerStringArray;

class NiObject : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiObject() = default;
    ~NiObject() override = default;

    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }
    // Every concrete class makes a new instance and copies its members into it; the
    // base answers the object itself.
    virtual NiObject* MakeClone(NiCloneContext& context);
    // Reads this class's block (after its base's) and queues the link ids it holds.
    virtual void LoadBinary(NiSceneStream& stream);
    // Turns the queued link ids into references, in the order they were queued.
    virtual void ResolveLinks(NiSceneStream& stream);
    // Registers this object for saving; false when it already was. Overrides register
    // the objects they link to only when the base answered true.
    virtual bool RegisterForSave(NiSceneStream& stream);
    // Writes the newest block form.
    virtual void SaveBinary(NiSceneStream& stream);
    // Structural equality; the base compares class names only.
    virtual bool IsEqual(const NiObject* other) const;
    // Appends this object's viewer strings (base first, then a title, then members).
    virtual void DescribeFields(NiViewerStringArray& strings) const;
    // A further description hook some families give a meaning; nothing here.
    virtual void DescribeExtraFields(NiViewerStringArray& strings) const;
    // Second cloning pass: fixes references between copies.
    virtual void FinishClone(NiCloneContext& context);
    // Converts data of old files once every link is resolved.
    virtual void AfterResolveLinks(NiSceneStream& stream);
    // Bytes the object takes from its group's block.
    virtual std::uint32_t StreamBlockSize() const;
    virtual NiObjectGroup* GetGroup() const;
    virtual void SetGroup(NiObjectGroup* group);

    // Deep copy with a fresh context; the copy's count is 0 until the caller takes it.
    NiObject* Clone();
    NiObject* CloneInContext(NiCloneContext& context);
    // The copy already made for this object in context, else a new one.
    NiObject* CreateSharedClone(NiCloneContext& context);
    // Deep copy by saving to memory and loading it back; null when that fails. The
    // caller must hold a reference to this object (the stream takes and drops one).
    NiRefPtr<NiObject> CopyByStreaming();

    // Defaults of new cloning contexts: name mode 0 (no names) and '$'.
    static int CloneNameMode;
    static char CloneAppendChar;

protected:
    // The base part of every member copy: records this -> clone in the context.
    void CopyMembers(NiObject* clone, NiCloneContext& context);
};
