#include "engine/particles/NiParticle.h"

#include <iterator>

#include "engine/main/NiCreateTable.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBombModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysCylinderEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysGrowFadeModifier.h"
#include "engine/particles/NiPSysMeshEmitter.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysResetOnLoopCtlr.h"
#include "engine/particles/NiPSysRotationModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiPSysSphereEmitter.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// In the library's fixed order.
constexpr NiCreateTable::Entry kCreateFunctions[] = {
    {"NiParticleSystem", &NiCreateTable::Create<NiParticleSystem>},
    {"NiPSysAgeDeathModifier", &NiCreateTable::Create<NiPSysAgeDeathModifier>},
    {"NiPSysBombModifier", &NiCreateTable::Create<NiPSysBombModifier>},
    {"NiPSysBoundUpdateModifier", &NiCreateTable::Create<NiPSysBoundUpdateModifier>},
    {"NiPSysBoxEmitter", &NiCreateTable::Create<NiPSysBoxEmitter>},
    {"NiPSysColorModifier", &NiCreateTable::Create<NiPSysColorModifier>},
    {"NiPSysCylinderEmitter", &NiCreateTable::Create<NiPSysCylinderEmitter>},
    {"NiPSysData", &NiCreateTable::Create<NiPSysData>},
    {"NiPSysDragModifier", &NiCreateTable::Create<NiPSysDragModifier>},
    {"NiPSysGravityModifier", &NiCreateTable::Create<NiPSysGravityModifier>},
    {"NiPSysGrowFadeModifier", &NiCreateTable::Create<NiPSysGrowFadeModifier>},
    {"NiPSysMeshEmitter", &NiCreateTable::Create<NiPSysMeshEmitter>},
    {"NiPSysPositionModifier", &NiCreateTable::Create<NiPSysPositionModifier>},
    {"NiPSysResetOnLoopCtlr", &NiCreateTable::Create<NiPSysResetOnLoopCtlr>},
    {"NiPSysRotationModifier", &NiCreateTable::Create<NiPSysRotationModifier>},
    {"NiPSysSpawnModifier", &NiCreateTable::Create<NiPSysSpawnModifier>},
    {"NiPSysSphereEmitter", &NiCreateTable::Create<NiPSysSphereEmitter>},
    {"NiPSysUpdateCtlr", &NiCreateTable::Create<NiPSysUpdateCtlr>},
};

bool g_initialized = false;
std::uint32_t g_registrations = 0;
} // namespace

void NiParticle::RegisterLibrary()
{
    if (g_registrations++ == 0)
        NiLibraryRegistry::AddLibraryHooks([] { Init(); }, [] { Shutdown(); });
}

std::uint32_t NiParticle::GetRegistrationCount()
{
    return g_registrations;
}

void NiParticle::Init()
{
    if (g_initialized)
        return;
    g_initialized = true;
    NiCreateTable::RegisterAll(kCreateFunctions, std::size(kCreateFunctions));
}

void NiParticle::Shutdown()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    NiCreateTable::UnregisterAll(kCreateFunctions, std::size(kCreateFunctions));
}

bool NiParticle::IsInitialized()
{
    return g_initialized;
}
