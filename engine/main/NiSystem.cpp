/*
 * Routes file opening, existence tests and message boxes through replaceable process-wide
 * functions, and adds a timer and a conversion from shorts to floats.
 */
#include "engine/main/NiSystem.h"

#include <atomic>

#include "engine/main/NiBufferedFile.h"
#include "platform/win32/Win32.h"

namespace
{
NiBinaryStream* DefaultFileStream(const char* path, int mode, std::uint32_t bufferSize)
{
    return new NiBufferedFile(path, mode, bufferSize);
}

bool DefaultFileExists(const char* path, int mode)
{
    // Existence is tested by opening the file, so the answer depends on mode as well as on the
    // path.
    const NiBufferedFile file(path, mode, 0);
    return file.IsGood();
}

int DefaultMessageBox(const char* text, const char* caption, std::uint32_t flags)
{
    win32::MessageBox(win32::NarrowToWide(text ? text : ""), win32::NarrowToWide(caption ? caption : ""), flags);
    return 0;
}

// Atomic, so a function can be replaced while another thread calls through it. The setters turn
// null into the default, so the pointers are never null and callers need no test.
std::atomic<NiFileStreamFactory> g_fileFactory{&DefaultFileStream};
std::atomic<NiFileExistsFunction> g_fileExists{&DefaultFileExists};
std::atomic<NiMessageBoxFunction> g_messageBox{&DefaultMessageBox};
} // namespace

NiBinaryStream* NiCreateFileStream(const char* path, int mode, std::uint32_t bufferSize)
{
    return g_fileFactory.load()(path, mode, bufferSize);
}

bool NiFileExists(const char* path, int mode)
{
    return g_fileExists.load()(path, mode);
}

void NiSetFileStreamFactory(NiFileStreamFactory factory)
{
    g_fileFactory.store(factory ? factory : &DefaultFileStream);
}

void NiSetFileExistsFunction(NiFileExistsFunction function)
{
    g_fileExists.store(function ? function : &DefaultFileExists);
}

float NiGetCurrentTimeInSec()
{
    // Both statics are set once, on the first call, which therefore answers nearly zero.
    static const std::int64_t s_frequency = win32::QueryPerformanceFrequency();
    static const std::int64_t s_start = win32::QueryPerformanceCounter();
    const std::int64_t ticks = win32::QueryPerformanceCounter() - s_start;
    // The division is done in double and only the result is narrowed, so large tick counts do not
    // lose digits first.
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(s_frequency));
}

int NiMessageBox(const char* text, const char* caption, std::uint32_t flags)
{
    return g_messageBox.load()(text, caption, flags);
}

void NiSetMessageBoxFunction(NiMessageBoxFunction function)
{
    g_messageBox.store(function ? function : &DefaultMessageBox);
}

void NiOutputDebugString(const char*) {}

void NiDequantizeShorts(const std::int16_t* shorts, float offset, float scale, float* out, std::uint32_t count)
{
    // With offset 1 and scale 2, 32767 gives 3, 0 gives 1 and -32767 gives -1; -32768 falls just
    // below that.
    const auto value = [&](std::uint32_t i) { return offset + scale * (static_cast<float>(shorts[i]) / 32767.0f); };
    std::uint32_t i = 0;
    // Takes four at a time and leaves up to three for the loop below: a count of 10 runs two
    // rounds and then two single steps.
    for (; i + 4 <= count; i += 4)
    {
        out[i] = value(i);
        out[i + 1] = value(i + 1);
        out[i + 2] = value(i + 2);
        out[i + 3] = value(i + 3);
    }
    for (; i < count; ++i)
        out[i] = value(i);
}
