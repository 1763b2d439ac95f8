#pragma once
// What the game's standard variables give the objects of the emitter tests, emitters and
// what they make alike: a place, a heading, links and the gravity flag.
#include "base/gameobject/GameObject.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace emittertest
{
inline bool DeclarePlacement(GameObject* object)
{
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<bool>("active", false);
    object->AddVariable<bool>("gravitymode", false);
    object->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
    object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
    object->AddVariable<cPosition>("position", cPosition(0, 0, -1));
    for (const char* number : {"fineposx", "fineposy", "scale", "timescale"})
        object->AddVariable<float>(number, 1.0f);
    return true;
}
} // namespace emittertest
