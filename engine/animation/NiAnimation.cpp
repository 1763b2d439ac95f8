#include "engine/animation/NiAnimation.h"

#include "engine/animation/NiBSplineBasisData.h"
#include "engine/animation/NiBSplineColorInterpolator.h"
#include "engine/animation/NiBSplineCompColorInterpolator.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiBSplineFloatInterpolator.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBSplineTransformInterpolator.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiUVData.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"

namespace
{
template <class T> NiObject* Create()
{
    return new T;
}

struct CreateEntry
{
    const char* name;
    NiSceneStream::CreateFunction function;
};

// In the library's fixed order. "NiKeyframeData" and "NiVisData" are the names of older
// files for the classes that took their records over.
constexpr CreateEntry kCreateFunctions[] = {
    {"NiBoolData", &Create<NiBoolData>},
    {"NiBoolInterpolator", &Create<NiBoolInterpolator>},
    {"NiBoolTimelineInterpolator", &Create<NiBoolTimelineInterpolator>},
    {"NiBSplineBasisData", &Create<NiBSplineBasisData>},
    {"NiBSplineData", &Create<NiBSplineData>},
    {"NiBSplineColorInterpolator", &Create<NiBSplineColorInterpolator>},
    {"NiBSplineCompColorInterpolator", &Create<NiBSplineCompColorInterpolator>},
    {"NiBSplineCompFloatInterpolator", &Create<NiBSplineCompFloatInterpolator>},
    {"NiBSplineCompPoint3Interpolator", &Create<NiBSplineCompPoint3Interpolator>},
    {"NiBSplineCompTransformInterpolator", &Create<NiBSplineCompTransformInterpolator>},
    {"NiBSplineFloatInterpolator", &Create<NiBSplineFloatInterpolator>},
    {"NiBSplinePoint3Interpolator", &Create<NiBSplinePoint3Interpolator>},
    {"NiBSplineTransformInterpolator", &Create<NiBSplineTransformInterpolator>},
    {"NiColorData", &Create<NiColorData>},
    {"NiColorInterpolator", &Create<NiColorInterpolator>},
    {"NiFloatData", &Create<NiFloatData>},
    {"NiFloatInterpolator", &Create<NiFloatInterpolator>},
    {"NiKeyframeData", &Create<NiTransformData>},
    {"NiLookAtInterpolator", &Create<NiLookAtInterpolator>},
    {"NiMorphData", &Create<NiMorphData>},
    {"NiPathInterpolator", &Create<NiPathInterpolator>},
    {"NiPoint3Interpolator", &Create<NiPoint3Interpolator>},
    {"NiPosData", &Create<NiPosData>},
    {"NiQuaternionInterpolator", &Create<NiQuaternionInterpolator>},
    {"NiRotData", &Create<NiRotData>},
    {"NiStringPalette", &Create<NiStringPalette>},
    {"NiTextKeyExtraData", &Create<NiTextKeyExtraData>},
    {"NiTransformData", &Create<NiTransformData>},
    {"NiTransformInterpolator", &Create<NiTransformInterpolator>},
    {"NiUVData", &Create<NiUVData>},
    {"NiVisData", &Create<NiBoolData>},
};

bool g_initialized = false;
std::uint32_t g_registrations = 0;
} // namespace

void NiAnimation::RegisterLibrary()
{
    NiKeyRegistry::RegisterAllKinds();
    if (g_registrations++ == 0)
        NiLibraryRegistry::AddLibraryHooks([] { Init(); }, [] { Shutdown(); });
}

std::uint32_t NiAnimation::GetRegistrationCount()
{
    return g_registrations;
}

bool NiAnimation::Init()
{
    if (g_initialized)
        return true;
    g_initialized = true;
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::RegisterCreateFunction(entry.name, entry.function);
    NiSceneStream::RegisterPostLoadCallback(&ConvertLegacyControllers);
    return false;
}

bool NiAnimation::Shutdown()
{
    if (!g_initialized)
        return false;
    g_initialized = false;
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::UnregisterCreateFunction(entry.name);
    NiSceneStream::UnregisterPostLoadCallback(&ConvertLegacyControllers);
    return true;
}

bool NiAnimation::IsInitialized()
{
    return g_initialized;
}

void NiAnimation::ConvertLegacyControllers(NiSceneStream& stream, NiObject* object)
{
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104) ||
        !NiIsOfClass(NiObjectNET::ms_kClassInfo, object))
        return;
    // The old look-at, roll and path controllers live on scene objects; they are
    // converted by the scene graph's walk once scene objects exist.
}
