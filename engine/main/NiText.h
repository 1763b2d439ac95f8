#pragma once
// Owned zero-terminated texts of engine objects (allocated with new[]), single and in
// arrays.
#include <cstdint>

class NiSceneStream;
class NiViewerStringArray;

// A new copy of text, or null for null.
char* NiCopyText(const char* text);
// Byte-wise equality; null equals only null.
bool NiSameText(const char* a, const char* b);

// Arrays of count owned texts (entries may be null); null for count 0.
char** NiCopyTextArray(const char* const* texts, std::uint32_t count);
void NiFreeTextArray(char** texts, std::uint32_t count);
bool NiSameTextArray(const char* const* a, const char* const* b, std::uint32_t count);
// A u32 count and that many NIF strings; a count the file cannot hold reads as none.
char** NiReadTextArray(NiSceneStream& stream, std::uint32_t& count);
void NiWriteTextArray(NiSceneStream& stream, const char* const* texts, std::uint32_t count);
// "m_uiSize", then "label[i] = text" per entry.
void NiDescribeTextArray(NiViewerStringArray& strings, const char* label, const char* const* texts,
                         std::uint32_t count);
