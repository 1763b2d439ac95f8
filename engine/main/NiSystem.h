#pragma once
// Small engine services over the platform layer: files as byte streams, the seconds
// timer, the replaceable message box, debug output and short dequantisation.
#include <cstdint>

class NiBinaryStream;

// Opens path (system text) through the process-wide file factory, by default a
// NiBufferedFile; the caller tests IsGood and deletes the stream.
NiBinaryStream* NiCreateFileStream(const char* path, int mode, std::uint32_t bufferSize);
// Whether path opens in mode, through the process-wide existence test.
bool NiFileExists(const char* path, int mode);

using NiFileStreamFactory = NiBinaryStream* (*)(const char* path, int mode, std::uint32_t bufferSize);
using NiFileExistsFunction = bool (*)(const char* path, int mode);
// Null restores the default.
void NiSetFileStreamFactory(NiFileStreamFactory factory);
void NiSetFileExistsFunction(NiFileExistsFunction function);

// Seconds since the first call.
float NiGetCurrentTimeInSec();

// Shows a message box through the process-wide function (by default the platform's
// box, answering 0).
using NiMessageBoxFunction = int (*)(const char* text, const char* caption, std::uint32_t flags);
int NiMessageBox(const char* text, const char* caption, std::uint32_t flags);
// Null restores the default.
void NiSetMessageBoxFunction(NiMessageBoxFunction function);

// The engine's debug texts go here, and nowhere.
void NiOutputDebugString(const char* text);

// out[i] = offset + scale * (shorts[i] / 32767).
void NiDequantizeShorts(const std::int16_t* shorts, float offset, float scale, float* out, std::uint32_t count);
