#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport
{
static std::string g_root;

void IsolateEnvironment()
{
    std::string pattern = (fs::temp_directory_path() / "skyroute-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made)
        std::abort();
    g_root = made;
    const std::string home = g_root + "/home";
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    fs::create_directories(g_root + "/work");
    fs::current_path(g_root + "/work");
    // Only the process that made the root removes it (death tests fork and exit).
    static const pid_t s_owner = getpid();
    std::atexit([] {
        if (getpid() != s_owner)
            return;
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
}

const std::string& TempRoot()
{
    return g_root;
}

std::string MakeTempFolder(const std::string& name)
{
    const std::string path = g_root + "/" + name;
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Exists(const std::string& path)
{
    return fs::exists(path);
}
} // namespace testsupport
