#pragma once
// Shared test helpers: every test process runs with HOME and the XDG folders inside a
// fresh temporary folder, so nothing touches the developer's own files.
#include <functional>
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

// Destroys every system singleton, as the program does before it ends. Every test ends
// with it; it does nothing where the libraries under test have no singletons.
void TearDownSingletons();
// Gives the singleton table back the places of the systems destroyed so far. Each
// registration keeps its place for the life of the process, so a loop that remakes a
// system case by case would fill the table, and the systems made after that would not
// be torn down with the test.
void ForgetDestroyedSingletons();
// Ends a child process of a test (a death test, the test binary started again) the way
// a test ends, singletons torn down, so the leak checker finds nothing left over.
[[noreturn]] void ExitChild(int code);
// Runs body in a process of its own (the test binary started again for this test); its
// failures are the test's.
void InOwnProcess(const std::function<void()>& body);
// Runs body with addressOptions added to the address sanitizer's options, in a process
// of its own when the tests are built with it; for a test that must see an allocation
// fail ("allocator_may_return_null=1").
void WithSanitizerOptions(const std::string& addressOptions, const std::function<void()>& body);
} // namespace testsupport
