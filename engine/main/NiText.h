#pragma once
// Owned zero-terminated texts of engine objects (allocated with new[]).

// A new copy of text, or null for null.
char* NiCopyText(const char* text);
// Byte-wise equality; null equals only null.
bool NiSameText(const char* a, const char* b);
