#pragma once
// What the day and month objectives that judge the location share: their record of a
// missing parameter, the objects of a sort, the marked objects and the label texts that
// name them.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

// The console record of a missing parameter, with the source DateObjectives; false.
bool DateParameterMissing(int32 line, const char16_t* text);
// The objects that carry the bool variable key, whatever its value, by ascending id.
STDvector<GameObjectPtr> ObjectsWithVariable(HashKey key);
// The first object of the folder carrying the marker, null when none does.
GameObjectPtr FirstMarkedObject(const WString& folder, const WString& marker);
// Its OBJECTNAME, or the marker when there is no such object.
WString FirstMarkedObjectName(const WString& folder, const WString& marker);
// Active and not on its way out (AI state 18): what the counts and averages look at.
bool IsTakingPart(const GameObjectPtr& object);
// The text, or the plural text, of the label in the language folder; the folder stays selected.
WString LabelText(const WString& folder, const WString& label, bool plural = false);
// Toward zero into 32 bits, saturating; NaN gives 0.
int32 TruncateToInt32(double value);
