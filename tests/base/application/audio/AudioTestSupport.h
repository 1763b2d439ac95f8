#pragma once
// Helpers of the audio tests: WAV files built byte by byte, the generated sample sounds,
// and the OpenAL null output (set before the library first opens a device).
#include <cstdlib>
#include <string>

#include "base/utils/Types.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace audiotest
{
inline void Put16(std::string& out, uint32 v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct WavSpec
{
    uint16 formatTag = 1;
    uint16 channels = 1;
    uint32 rate = 22050;
    uint16 bits = 16;
    uint16 blockAlign = 0;     // 0: channels * bits / 8
    uint32 avgBytesPerSec = 0; // 0: rate * block alignment
    bool zeroBlockAlign = false;
    uint32 fmtLength = 16;  // bytes of the "fmt " chunk
    uint32 channelMask = 0; // extensible blocks
};

inline std::string FormatChunk(const WavSpec& spec)
{
    const uint16 align =
        spec.zeroBlockAlign
            ? 0
            : (spec.blockAlign ? spec.blockAlign : static_cast<uint16>(spec.channels * spec.bits / 8));
    const uint32 avg = spec.avgBytesPerSec ? spec.avgBytesPerSec : spec.rate * (align ? align : 2u);
    std::string body;
    Put16(body, spec.formatTag);
    Put16(body, spec.channels);
    Put32(body, spec.rate);
    Put32(body, avg);
    Put16(body, align);
    Put16(body, spec.bits);
    if (spec.fmtLength >= 40)
    {
        Put16(body, 22);
        Put16(body, spec.bits);
        Put32(body, spec.channelMask);
        body += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    }
    body.resize(spec.fmtLength, '\0');
    std::string chunk = "fmt ";
    Put32(chunk, spec.fmtLength);
    return chunk + body;
}

// A data chunk whose 16-bit samples count up (mod 65536), so any byte tells where it came from.
inline std::string CountingData(uint32 bytes)
{
    std::string data(bytes, '\0');
    for (uint32 i = 0; i + 1 < bytes; i += 2)
    {
        const uint32 v = (i / 2) & 0xFFFF;
        data[i] = static_cast<char>(v & 0xFF);
        data[i + 1] = static_cast<char>(v >> 8);
    }
    return data;
}

// A whole file; announced lets the data chunk claim more than it holds.
inline std::string WavFile(const WavSpec& spec, const std::string& data, uint32 announced = 0,
                           const std::string& extraChunks = "")
{
    std::string body = "WAVE" + extraChunks + FormatChunk(spec) + "data";
    Put32(body, announced ? announced : static_cast<uint32>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32>(body.size()));
    return file + body;
}

// Writes bytes below the test's temporary root and answers the file's system path.
inline WString WriteSoundFile(const std::string& name, const std::string& bytes)
{
    const std::string path = testsupport::TempRoot() + "/sounds/" + name;
    testsupport::WriteFile(path, bytes);
    const std::u16string system = win32::FromFileSystemPath(path);
    return WString(system.begin(), system.end());
}

// The sample sounds made by the build's sound tool.
inline WString SampleSound(const std::string& relative)
{
    const std::u16string system =
        win32::FromFileSystemPath(std::string(SKYROUTE_BINARY_DIR) + "/data/audio/" + relative);
    return WString(system.begin(), system.end());
}

inline std::string SampleSoundFile(const std::string& relative)
{
    return std::string(SKYROUTE_BINARY_DIR) + "/data/audio/" + relative;
}

// OpenAL reads its driver list once, when it is first used in the process.
inline void UseNullOutput()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
}
} // namespace audiotest
