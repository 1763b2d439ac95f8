#pragma once
// Shared test helpers: every test process runs with HOME and the XDG folders inside a
// fresh temporary folder, so nothing touches the developer's own files.
#include <string>

namespace testsupport
{
// Points HOME, XDG_* and the current folder into a new temporary folder.
void IsolateEnvironment();
// The temporary root of this process.
const std::string& TempRoot();
// A new, empty folder below the temporary root.
std::string MakeTempFolder(const std::string& name);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
} // namespace testsupport
