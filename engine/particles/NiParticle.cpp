/*
 * Makes the particle classes creatable through NiCreateTable. The table pairs each class name with
 * a function that creates an object of that class; Init registers the whole table and Shutdown
 * takes it out again. RegisterLibrary touches no class itself: it hands both functions to the
 * library registry as hooks, so the classes become available when Init is run. Two file-wide
 * variables carry the state, one counting the calls of RegisterLibrary, the other telling whether
 * the table is registered at the moment. NiPSysVolumeEmitter has no entry, since a class with a
 * pure virtual method cannot be instantiated.
 */
#include "engine/particles/NiParticle.h"

#include <iterator>

#include "engine/main/NiCreateTable.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiMeshParticleSystem.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysAirFieldAirFrictionCtlr.h"
#include "engine/particles/NiPSysAirFieldInheritVelocityCtlr.h"
#include "engine/particles/NiPSysAirFieldModifier.h"
#include "engine/particles/NiPSysAirFieldSpreadCtlr.h"
#include "engine/particles/NiPSysBombModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysColliderManager.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysCylinderEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragFieldModifier.h"
#include "engine/particles/NiPSysDragModifier.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysEmitterCtlrData.h"
#include "engine/particles/NiPSysEmitterDeclinationCtlr.h"
#include "engine/particles/NiPSysEmitterInitialRadiusCtlr.h"
#include "engine/particles/NiPSysEmitterLifeSpanCtlr.h"
#include "engine/particles/NiPSysEmitterPlanarAngleCtlr.h"
#include "engine/particles/NiPSysEmitterSpeedCtlr.h"
#include "engine/particles/NiPSysFieldAttenuationCtlr.h"
#include "engine/particles/NiPSysFieldMagnitudeCtlr.h"
#include "engine/particles/NiPSysFieldMaxDistanceCtlr.h"
#include "engine/particles/NiPSysGravityFieldModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysGravityStrengthCtlr.h"
#include "engine/particles/NiPSysGrowFadeModifier.h"
#include "engine/particles/NiPSysMeshEmitter.h"
#include "engine/particles/NiPSysMeshUpdateModifier.h"
#include "engine/particles/NiPSysModifierActiveCtlr.h"
#include "engine/particles/NiPSysPlanarCollider.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysRadialFieldModifier.h"
#include "engine/particles/NiPSysResetOnLoopCtlr.h"
#include "engine/particles/NiPSysRotationModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiPSysSphereEmitter.h"
#include "engine/particles/NiPSysSphericalCollider.h"
#include "engine/particles/NiPSysTurbulenceFieldModifier.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiPSysVortexFieldModifier.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// In the library's fixed order.
constexpr NiCreateTable::Entry kCreateFunctions[] = {
    {"NiMeshParticleSystem", &NiCreateTable::Create<NiMeshParticleSystem>},
    {"NiMeshPSysData", &NiCreateTable::Create<NiMeshPSysData>},
    {"NiParticleSystem", &NiCreateTable::Create<NiParticleSystem>},
    {"NiPSysAirFieldAirFrictionCtlr", &NiCreateTable::Create<NiPSysAirFieldAirFrictionCtlr>},
    {"NiPSysAirFieldInheritVelocityCtlr", &NiCreateTable::Create<NiPSysAirFieldInheritVelocityCtlr>},
    {"NiPSysAirFieldModifier", &NiCreateTable::Create<NiPSysAirFieldModifier>},
    {"NiPSysAirFieldSpreadCtlr", &NiCreateTable::Create<NiPSysAirFieldSpreadCtlr>},
    {"NiPSysAgeDeathModifier", &NiCreateTable::Create<NiPSysAgeDeathModifier>},
    {"NiPSysBombModifier", &NiCreateTable::Create<NiPSysBombModifier>},
    {"NiPSysBoundUpdateModifier", &NiCreateTable::Create<NiPSysBoundUpdateModifier>},
    {"NiPSysBoxEmitter", &NiCreateTable::Create<NiPSysBoxEmitter>},
    {"NiPSysColliderManager", &NiCreateTable::Create<NiPSysColliderManager>},
    {"NiPSysColorModifier", &NiCreateTable::Create<NiPSysColorModifier>},
    {"NiPSysCylinderEmitter", &NiCreateTable::Create<NiPSysCylinderEmitter>},
    {"NiPSysData", &NiCreateTable::Create<NiPSysData>},
    {"NiPSysDragFieldModifier", &NiCreateTable::Create<NiPSysDragFieldModifier>},
    {"NiPSysDragModifier", &NiCreateTable::Create<NiPSysDragModifier>},
    {"NiPSysEmitterCtlr", &NiCreateTable::Create<NiPSysEmitterCtlr>},
    {"NiPSysEmitterCtlrData", &NiCreateTable::Create<NiPSysEmitterCtlrData>},
    {"NiPSysEmitterDeclinationCtlr", &NiCreateTable::Create<NiPSysEmitterDeclinationCtlr>},
    {"NiPSysEmitterInitialRadiusCtlr", &NiCreateTable::Create<NiPSysEmitterInitialRadiusCtlr>},
    {"NiPSysEmitterLifeSpanCtlr", &NiCreateTable::Create<NiPSysEmitterLifeSpanCtlr>},
    {"NiPSysEmitterPlanarAngleCtlr", &NiCreateTable::Create<NiPSysEmitterPlanarAngleCtlr>},
    {"NiPSysEmitterSpeedCtlr", &NiCreateTable::Create<NiPSysEmitterSpeedCtlr>},
    {"NiPSysFieldAttenuationCtlr", &NiCreateTable::Create<NiPSysFieldAttenuationCtlr>},
    {"NiPSysFieldMagnitudeCtlr", &NiCreateTable::Create<NiPSysFieldMagnitudeCtlr>},
    {"NiPSysFieldMaxDistanceCtlr", &NiCreateTable::Create<NiPSysFieldMaxDistanceCtlr>},
    {"NiPSysGravityModifier", &NiCreateTable::Create<NiPSysGravityModifier>},
    {"NiPSysGravityFieldModifier", &NiCreateTable::Create<NiPSysGravityFieldModifier>},
    {"NiPSysGravityStrengthCtlr", &NiCreateTable::Create<NiPSysGravityStrengthCtlr>},
    {"NiPSysGrowFadeModifier", &NiCreateTable::Create<NiPSysGrowFadeModifier>},
    {"NiPSysMeshEmitter", &NiCreateTable::Create<NiPSysMeshEmitter>},
    {"NiPSysMeshUpdateModifier", &NiCreateTable::Create<NiPSysMeshUpdateModifier>},
    {"NiPSysModifierActiveCtlr", &NiCreateTable::Create<NiPSysModifierActiveCtlr>},
    {"NiPSysPlanarCollider", &NiCreateTable::Create<NiPSysPlanarCollider>},
    {"NiPSysPositionModifier", &NiCreateTable::Create<NiPSysPositionModifier>},
    {"NiPSysRadialFieldModifier", &NiCreateTable::Create<NiPSysRadialFieldModifier>},
    {"NiPSysResetOnLoopCtlr", &NiCreateTable::Create<NiPSysResetOnLoopCtlr>},
    {"NiPSysRotationModifier", &NiCreateTable::Create<NiPSysRotationModifier>},
    {"NiPSysSpawnModifier", &NiCreateTable::Create<NiPSysSpawnModifier>},
    {"NiPSysSphereEmitter", &NiCreateTable::Create<NiPSysSphereEmitter>},
    {"NiPSysSphericalCollider", &NiCreateTable::Create<NiPSysSphericalCollider>},
    {"NiPSysTurbulenceFieldModifier", &NiCreateTable::Create<NiPSysTurbulenceFieldModifier>},
    {"NiPSysUpdateCtlr", &NiCreateTable::Create<NiPSysUpdateCtlr>},
    {"NiPSysVortexFieldModifier", &NiCreateTable::Create<NiPSysVortexFieldModifier>},
};

// True from the start of Init to the start of Shutdown. It lets both be called repeatedly without
// registering or removing the table twice in a row.
bool g_initialized = false;
// Counts calls of RegisterLibrary, not classes. Shutdown leaves it as it is, so the hooks are not
// added a second time when the library is shut down and started again.
std::uint32_t g_registrations = 0;
} // namespace

// May be called by every user of the library; the first call adds the hooks and later ones are
// merely counted.
void NiParticle::RegisterLibrary()
{
    // The comparison sees the value from before the increment: the first call compares 0, adds the
    // hooks and leaves 1, the second compares 1 and just leaves 2.
    if (g_registrations++ == 0)
        NiLibraryRegistry::AddLibraryHooks([] { Init(); }, [] { Shutdown(); });
}

// Tells how often RegisterLibrary was called, which says nothing about whether Init has run;
// IsInitialized answers that.
std::uint32_t NiParticle::GetRegistrationCount()
{
    return g_registrations;
}

// Does nothing while the table is registered. After a Shutdown it registers the table anew, so the
// pair can be run through several times.
void NiParticle::Init()
{
    if (g_initialized)
        return;
    // Set ahead of the registration, so a nested call of Init during it would return at once.
    g_initialized = true;
    // The count is taken from the array itself, so a class added to the table is registered here
    // and removed in Shutdown without another edit. Its header must be included above, because
    // Create is instantiated with the class.
    NiCreateTable::RegisterAll(kCreateFunctions, std::size(kCreateFunctions));
}

// The counterpart of Init. Without an Init before it, or when called a second time, it returns
// without touching the create table.
void NiParticle::Shutdown()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    // Passes the same array and count as Init, so the entries removed are exactly those that were
    // added.
    NiCreateTable::UnregisterAll(kCreateFunctions, std::size(kCreateFunctions));
}

// Reports the flag alone: false after RegisterLibrary until Init runs, true after Init, and false
// again after Shutdown.
bool NiParticle::IsInitialized()
{
    return g_initialized;
}
