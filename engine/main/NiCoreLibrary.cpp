#include "engine/main/NiCoreLibrary.h"

#include "engine/main/NiBatchMath.h"
#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiStringsExtraData.h"
#include "engine/main/NiSwitchStringExtraData.h"
#include "engine/main/NiVectorExtraData.h"
#include "engine/main/NiVertWeightsExtraData.h"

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

// In the order the core registers them.
constexpr CreateEntry kCreateFunctions[] = {
    {"NiBinaryExtraData", &Create<NiBinaryExtraData>},
    {"NiBooleanExtraData", &Create<NiBooleanExtraData>},
    {"NiColorExtraData", &Create<NiColorExtraData>},
    {"NiExtraData", &Create<NiExtraData>},
    {"NiFloatExtraData", &Create<NiFloatExtraData>},
    {"NiFloatsExtraData", &Create<NiFloatsExtraData>},
    {"NiIntegerExtraData", &Create<NiIntegerExtraData>},
    {"NiIntegersExtraData", &Create<NiIntegersExtraData>},
    {"NiPalette", &Create<NiPalette>},
    {"NiPixelData", &Create<NiPixelData>},
    {"NiStringExtraData", &Create<NiStringExtraData>},
    {"NiStringsExtraData", &Create<NiStringsExtraData>},
    {"NiSwitchStringExtraData", &Create<NiSwitchStringExtraData>},
    {"NiVectorExtraData", &Create<NiVectorExtraData>},
    {"NiVertWeightsExtraData", &Create<NiVertWeightsExtraData>},
};

bool g_started = false;
} // namespace

void NiCoreLibrary::Startup()
{
    if (g_started)
        return;
    g_started = true;
    NiImageHandler::SetCurrent(new NiImageHandler);
    NiSceneStream::CreateRegistries();
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::RegisterCreateFunction(entry.name, entry.function);
    NiPlaceholderTextures::SetLayout(NiPixelLayout::Rgba8888);
    NiBatchMath::CreateSqrtTable();
    NiBatchMath::SelectImplementations();
}

void NiCoreLibrary::Shutdown()
{
    if (!g_started)
        return;
    g_started = false;
    for (const CreateEntry& entry : kCreateFunctions)
        NiSceneStream::UnregisterCreateFunction(entry.name);
    NiImageHandler::SetCurrent(nullptr);
    // Outlives handlers that replace each other: the graphics system sets it early.
    NiImageHandler::SetPlatformSubdirectory(nullptr);
    NiSceneStream::DestroyRegistries();
    NiPlaceholderTextures::ReleaseAll();
    NiBatchMath::DestroySqrtTable();
    // Keeps the blocks while containers still hold nodes.
    NiNodePool::Get().FreeAll();
}

bool NiCoreLibrary::IsStarted()
{
    return g_started;
}
