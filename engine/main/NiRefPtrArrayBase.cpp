/*
 * Holds array entries by reference count, treating each stored pointer as a NiRefObject.
 */
#include "engine/main/NiRefPtrArrayBase.h"

#include "engine/main/NiRefObject.h"

NiRefPtrArrayBase::~NiRefPtrArrayBase()
{
    // Called here because a base destructor could no longer dispatch Release to this class.
    ReleaseAllBackwards();
}

void NiRefPtrArrayBase::Retain(void* value)
{
    static_cast<NiRefObject*>(value)->AddReference();
}

void NiRefPtrArrayBase::Release(void* value)
{
    static_cast<NiRefObject*>(value)->DropReference();
}
