#pragma once
// Loading KF files in tests: the sequence classes' create names, registered here while the
// library does not register them yet.
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiSceneStream.h"

namespace animtest
{
template <class T> NiObject* CreateObject()
{
    return new T;
}

inline void RegisterSequenceClasses()
{
    if (NiRefPtr<NiObject> probe = NiSceneStream::CreateObjectByName("NiControllerSequence"))
        return;
    NiSceneStream::RegisterCreateFunction("NiControllerSequence", &CreateObject<NiControllerSequence>);
    NiSceneStream::RegisterCreateFunction("NiControllerManager", &CreateObject<NiControllerManager>);
    NiSceneStream::RegisterCreateFunction("NiMultiTargetTransformController",
                                          &CreateObject<NiMultiTargetTransformController>);
}
} // namespace animtest
