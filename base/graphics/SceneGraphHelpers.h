#pragma once
// Small rules the graphics system uses in many places: the names of the object icons, the
// rounding of a fraction to a stage index, and the extent of a game object along a view
// direction.
#include "base/utils/Types.h"

class GameObjectPtr;
class NiAVObject;
class NiMultiTargetTransformController;
class NiParticleSystem;
class NiPoint3;

// 1 "happy" to 9 "narcotized"; empty for every other number.
WString GetObjectIconName(int32 icon);
// fraction * count rounded half up, kept below count.
int32 IndexFromFraction(int32 count, float fraction);
// Nearest and farthest distance of the object along the unit direction from origin: by its
// bounding sphere, else by its translation and half extents (a point without them).
void GetObjectDepthExtent(GameObjectPtr object, const NiPoint3& direction, const NiPoint3& origin,
                          float& nearDistance, float& farDistance);
// The first multi-target transform controller of the object's own controllers, else of its
// descendants, depth first; app-culled objects count too. Null for none.
NiMultiTargetTransformController* FindMultiTargetController(NiAVObject* object);

// Removes the particle system's own emitters and the emitter controllers that drive them, so
// that only emitters added afterwards emit.
void RemoveParticleEmitters(NiParticleSystem* system);
