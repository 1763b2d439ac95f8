#pragma once
// Libraries the layers open themselves rather than have the loader map them and bind their
// symbols before the program's first line: ones most runs never need (OpenGL, EGL,
// libsquish, libjpeg), opened at their first use, and ones every run needs but not at once
// (SDL, OpenAL, FreeType and fontconfig), opened on the start-up's helper threads. Each user
// keeps its own table of entry points and opens its library once; a library is never closed,
// since what it made may outlive its user.
#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

namespace win32
{
// Opens soname with the visibility given; null with the reason in why. Its calls into its own
// dependencies are bound at their first use, as a linked library's are; its code is mapped
// in at once (MapInLibraryCode).
void* OpenLateLibrary(const char* soname, bool global, std::string& why);

// Finds one entry point of library; false with the reason in why when it is missing.
void* FindLateEntryPoint(void* library, const char* soname, const char* name, std::string& why);

template <class Function>
bool FindLateEntryPoint(void* library, const char* soname, Function& entry, const char* name,
                        std::string& why)
{
    static_assert(std::is_pointer_v<Function>);
    entry = reinterpret_cast<Function>(FindLateEntryPoint(library, soname, name, why));
    return entry != nullptr;
}

// The opening of a table of entry points that the program calls through rather than links:
// done once, by whichever thread needs it first, while the others wait for it. The tables
// whose libraries the program cannot run without open through Ensure.
class LateTable
{
public:
    // Opens the libraries and fills the table; false with the reason in why.
    using Open = bool (*)(std::string& why);
    constexpr explicit LateTable(Open open) : m_open(open) {}

    // True once the table is filled; false with the reason where it cannot be.
    bool Load(std::string& why);
    bool Ready() const { return m_ready.load(std::memory_order_acquire); }
    // Loads the table, or ends the program with the reason, as the loader would have at
    // start for a library linked to it.
    void Ensure()
    {
        if (!Ready())
            LoadOrExit();
    }

private:
    void LoadOrExit();

    Open m_open;
    std::once_flag m_once;
    std::atomic<bool> m_ready{false};
    std::string m_failure;
};

// A late table with its entry points, which its opening fills.
template <class Entries>
class LateEntries : public LateTable
{
public:
    using LateTable::LateTable;
    const Entries& Get()
    {
        Ensure();
        return entries;
    }

    Entries entries;
};
} // namespace win32
