#pragma once
// A record of the calls the tests' recording hosts receive, so that a test can compare the
// order in which the game reaches them. Off unless a test switches it on; then every call
// appends one line such as "RadarMap::AddIcon 12".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CallRecord
{
void Enable(bool on);
bool IsEnabled();
void Add(std::string_view call, std::uint32_t id = 0);
// The lines recorded since the last Take, in call order; the record is emptied.
std::vector<std::string> Take();
} // namespace CallRecord
