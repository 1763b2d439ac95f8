/*
 * Ties the collision library to the engine's start and stop. Init makes stored collision data
 * creatable by name and fills the bounding-volume function table, and Shutdown undoes both. The
 * started flag makes a repeated Init or Shutdown do nothing, and lets Init run again after a
 * Shutdown.
 */
#include "engine/collision/NiCollision.h"

#include "engine/collision/NiBVFunctionTable.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiSceneStream.h"

namespace
{
unsigned g_registrations = 0;
bool g_started = false;

NiObject* CreateCollisionData()
{
    return new NiCollisionData;
}
} // namespace

void NiCollision::RegisterLibrary()
{
    // The count is 0 only at the first call, so later calls add no second pair of hooks.
    if (g_registrations++ == 0)
        NiLibraryRegistry::AddLibraryHooks(&NiCollision::Init, &NiCollision::Shutdown);
}

void NiCollision::Init()
{
    if (g_started)
        return;
    g_started = true;
    NiSceneStream::RegisterCreateFunction("NiCollisionData", &CreateCollisionData);
    NiBVFunctionTable::Fill();
}

void NiCollision::Shutdown()
{
    if (!g_started)
        return;
    g_started = false;
    NiSceneStream::UnregisterCreateFunction("NiCollisionData");
    NiBVFunctionTable::Clear();
}

bool NiCollision::IsStarted()
{
    return g_started;
}
