#pragma once
// A record of calls into stand-in systems, so tests can compare the order in which the
// game's hooks reach them. Off unless a test switches it on; then every call appends one
// line such as "CollisionSystem::AddObject 12".
#include <string>
#include <string_view>
#include <vector>

#include "base/utils/Types.h"

namespace CallRecord
{
void Enable(bool on);
bool IsEnabled();
void Add(std::string_view call, uint32 id = 0);
// The lines recorded since the last Take, in call order; the record is emptied.
std::vector<std::string> Take();
} // namespace CallRecord
