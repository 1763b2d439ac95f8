#pragma once
// A benchmark's own copy of the build's sample data, the working folder of the game it starts
// headless: a temporary folder with the data and a home of its own (HOME, no XDG folders), the
// start-up definition named after the benchmark's module.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench
{
inline void EnterSampleDataCopy(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", root / "data", fs::copy_options::recursive);
    // The game reads the start-up definition of its module's name.
    const std::string module = fs::read_symlink("/proc/self/exe").filename().string();
    fs::copy_file(root / "data" / "skyroute.def", root / "data" / (module + ".def"));
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("SKYROUTE_HEADLESS", "1", 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::unsetenv("XDG_DATA_HOME");
    fs::current_path(root / "data");
}
} // namespace bench
