#pragma once
// The processor and memory facts the system reports, with the platform's numbers.
#include <cstdint>

namespace win32
{
enum ProcessorArchitecture : std::uint16_t
{
    PROCESSOR_ARCHITECTURE_INTEL = 0,
    PROCESSOR_ARCHITECTURE_MIPS = 1,
    PROCESSOR_ARCHITECTURE_ALPHA = 2,
    PROCESSOR_ARCHITECTURE_PPC = 3,
    PROCESSOR_ARCHITECTURE_ARM = 5,
    PROCESSOR_ARCHITECTURE_IA64 = 6,
    PROCESSOR_ARCHITECTURE_AMD64 = 9,
    PROCESSOR_ARCHITECTURE_IA32_ON_WIN64 = 10,
    PROCESSOR_ARCHITECTURE_ARM64 = 12,
    PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF,
};

enum ProcessorFeature : std::uint32_t
{
    PF_MMX_INSTRUCTIONS_AVAILABLE = 3,
    PF_XMMI_INSTRUCTIONS_AVAILABLE = 6,
    PF_3DNOW_INSTRUCTIONS_AVAILABLE = 7,
    PF_XMMI64_INSTRUCTIONS_AVAILABLE = 10,
};

struct SYSTEM_INFO
{
    std::uint16_t wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
    std::uint32_t dwNumberOfProcessors = 0; // processors online
};

void GetSystemInfo(SYSTEM_INFO& info);
bool IsProcessorFeaturePresent(std::uint32_t feature);
// The bytes of physical memory the system can still hand out; 0 when it does not say.
std::uint64_t GetAvailablePhysicalMemory();
// Takes one block of that many bytes from the system, writes its first byte and gives it
// back; false when the system refuses it.
bool TryAllocateBlock(std::uint64_t bytes);
} // namespace win32
