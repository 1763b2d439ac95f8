#pragma once
// Viewer strings: one line of an object's debug description, newly allocated; the
// caller (normally a NiViewerStringArray) deletes[] it.
#include <cstdint>

// printf into a new buffer of the exact length.
char* NiFormatViewerString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "--- ClassName ---"
char* NewViewerTitleString(const char* className);
char* NewViewerBoolString(const char* label, bool value);
char* NewViewerByteString(const char* label, std::uint8_t value);
char* NewViewerShortString(const char* label, std::int16_t value);
char* NewViewerUShortString(const char* label, std::uint16_t value);
char* NewViewerIntString(const char* label, std::int32_t value);
char* NewViewerUIntString(const char* label, std::uint32_t value);
char* NewViewerFloatString(const char* label, float value);
char* NewViewerPointerString(const char* label, const void* value);
// "label = text", or "label = NULL" for a null text.
char* NewViewerTextString(const char* label, const char* text);
