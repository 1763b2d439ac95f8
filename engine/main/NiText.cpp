#include "engine/main/NiText.h"

#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

char* NiCopyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

bool NiSameText(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

char** NiCopyTextArray(const char* const* texts, std::uint32_t count)
{
    if (!texts || count == 0)
        return nullptr;
    char** copy = new char*[count];
    for (std::uint32_t i = 0; i < count; ++i)
        copy[i] = NiCopyText(texts[i]);
    return copy;
}

void NiFreeTextArray(char** texts, std::uint32_t count)
{
    if (!texts)
        return;
    for (std::uint32_t i = 0; i < count; ++i)
        delete[] texts[i];
    delete[] texts;
}

bool NiSameTextArray(const char* const* a, const char* const* b, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (!NiSameText(a[i], b[i]))
            return false;
    return true;
}

char** NiReadTextArray(NiSceneStream& stream, std::uint32_t& count)
{
    count = 0;
    std::uint32_t stored = 0;
    stream.ReadU32(stored);
    // Each entry takes at least its four-byte length.
    if (stored == 0 || !stream.CheckCount(stored, 4))
        return nullptr;
    char** texts = new char*[stored];
    for (std::uint32_t i = 0; i < stored; ++i)
        texts[i] = stream.ReadString();
    count = stored;
    return texts;
}

void NiWriteTextArray(NiSceneStream& stream, const char* const* texts, std::uint32_t count)
{
    stream.WriteU32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        stream.WriteString(texts[i]);
}

void NiDescribeTextArray(NiViewerStringArray& strings, const char* label, const char* const* texts,
                         std::uint32_t count)
{
    strings.Add(NewViewerUIntString("m_uiSize", count));
    for (std::uint32_t i = 0; i < count; ++i)
        strings.Add(NiFormatViewerString("%s[%u] = %s", label, i, texts[i] ? texts[i] : "NULL"));
}
