#pragma once
// Base of clonable, self-describing engine objects.
#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"

class NiCloneContext;

class NiObject : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiObject() = default;
    ~NiObject() override = default;

    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }
    // Every concrete class makes a new instance and copies its members into it.
    virtual NiObject* MakeClone(NiCloneContext& context);
    // Structural equality; the base compares class names only.
    virtual bool IsEqual(const NiObject* other) const;
    // Second cloning pass: fixes references between copies.
    virtual void FinishClone(NiCloneContext& context);

    // Deep copy with a fresh context; the copy's count is 0 until the caller takes it.
    NiObject* Clone();
    NiObject* CloneInContext(NiCloneContext& context);
    // The copy already made for this object in context, else a new one.
    NiObject* CreateSharedClone(NiCloneContext& context);

protected:
    void CopyMembers(NiObject* clone, NiCloneContext& context);
};
