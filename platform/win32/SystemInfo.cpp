/*
 * Answers processor and memory queries from compile-time macros, sysconf, CPUID, /proc/meminfo and
 * a trial allocation. Results are not cached, and the functions can be called in any order.
 */
#include "platform/win32/SystemInfo.h"

#include <unistd.h>

#include <cstdio>

#include "platform/win32/VirtualMemory.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace win32
{
// The architecture is that of the build, not of the machine: a 32-bit x86 program reports INTEL on
// a 64-bit processor too.
void GetSystemInfo(SYSTEM_INFO& info)
{
#if defined(__x86_64__)
    info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__i386__)
    info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__aarch64__)
    info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__arm__)
    info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM;
#else
    info.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; the count then becomes 1, so callers can divide by it.
    info.dwNumberOfProcessors = online > 0 ? static_cast<std::uint32_t>(online) : 1;
}

bool IsProcessorFeaturePresent(std::uint32_t feature)
{
#if defined(__x86_64__) || defined(__i386__)
    // __get_cpuid returns 0 when the processor lacks the requested leaf, and the feature then
    // counts as absent without its bit being tested.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    switch (feature)
    {
    case PF_MMX_INSTRUCTIONS_AVAILABLE:
        return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & (1u << 23));
    case PF_XMMI_INSTRUCTIONS_AVAILABLE:
        return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & (1u << 25));
    case PF_XMMI64_INSTRUCTIONS_AVAILABLE:
        return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & (1u << 26));
    case PF_3DNOW_INSTRUCTIONS_AVAILABLE:
        // This flag is in the extended CPUID range, unlike the three read from leaf 1.
        return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) && (edx & (1u << 31));
    default:
        return false;
    }
#else
    (void)feature;
    return false;
#endif
}

std::uint64_t GetAvailablePhysicalMemory()
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return 0;
    char line[128];
    unsigned long long kilobytes = 0;
    bool found = false;
    // Stops at the first matching line; if none matches, the result is 0. A value of 2048 kB
    // returns 2097152 bytes.
    while (!found && std::fgets(line, sizeof line, file))
        found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
    std::fclose(file);
    return found ? kilobytes * 1024ull : 0;
}

// Straight from the system, not through the heap: a checked build's heap marks every byte of
// a block it hands out and takes back, which made a gigabyte's test take minutes.
bool TryAllocateBlock(std::uint64_t bytes)
{
    // An empty request succeeds without asking the system.
    if (bytes == 0)
        return true;
    void* block = VirtualAlloc(bytes);
    if (!block)
        return false;
    *static_cast<volatile char*>(block) = 1;
    VirtualFree(block, bytes);
    return true;
}
} // namespace win32
