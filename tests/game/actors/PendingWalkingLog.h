// LOCAL-ONLY-PENDING
#pragma once
#include <utility>
#include <vector>
#include "base/gameobject/AnimCode.h"
#include "platform/pathengine/cPosition.h"
namespace pendingwalk {
struct Walk { uint32 id; cPosition target; float direction; AnimCode code; float ratio; int32 length; };
// The function-local static in an inline function gives every source file that includes this
// header the same list, created on first call.
inline std::vector<Walk>& Log() { static std::vector<Walk> l; return l; }
inline std::vector<std::pair<uint32,uint32>>& Copies() { static std::vector<std::pair<uint32,uint32>> c; return c; }
}
