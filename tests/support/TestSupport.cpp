#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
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
    // Tests hear nothing: the audio library's null output, unless a run names another. Set
    // before any test, since the library reads it once, at its first device.
    setenv("ALSOFT_DRIVERS", "null", 0);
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

// Defined by SingletonTeardown.cpp, which is linked into the tests whose libraries have
// system singletons.
[[gnu::weak]] void DestroyRegisteredSingletons();
[[gnu::weak]] void ForgetEmptySingletonEntries();

void TearDownSingletons()
{
    if (DestroyRegisteredSingletons)
        DestroyRegisteredSingletons();
}

void ForgetDestroyedSingletons()
{
    if (ForgetEmptySingletonEntries)
        ForgetEmptySingletonEntries();
}

void ExitChild(int code)
{
    TearDownSingletons();
    std::exit(code);
}

void InOwnProcess(const std::function<void()>& body)
{
    // Started again rather than forked, so the child also takes the environment the
    // parent has now.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::TestPartResultArray failures;
            {
                testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
                body();
            }
            for (int i = 0; i < failures.size(); ++i)
                std::fprintf(stderr, "%s:%d: %s\n", failures.GetTestPartResult(i).file_name(),
                             failures.GetTestPartResult(i).line_number(),
                             failures.GetTestPartResult(i).message());
            ExitChild(failures.size() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

void WithSanitizerOptions(const std::string& addressOptions, const std::function<void()>& body)
{
#ifdef __SANITIZE_ADDRESS__
    const char* current = std::getenv("ASAN_OPTIONS");
    const std::string previous = current ? current : "";
    setenv("ASAN_OPTIONS", (previous.empty() ? addressOptions : previous + ":" + addressOptions).c_str(), 1);
    InOwnProcess(body);
    if (current)
        setenv("ASAN_OPTIONS", previous.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
#else
    (void)addressOptions;
    body();
#endif
}
} // namespace testsupport
