/*
 * Wraps GLSL text in tagged 32-bit words and unwraps it again, with checks on the tag, the length
 * and the terminating zero, and fingerprints text by its bytes.
 */
#include "platform/d3d9/D3DGlslCode.h"

#include <cstdio>
#include <cstring>

namespace d3d9
{
bool IsGlsl120(std::string_view text)
{
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line == "#version 120";
}

std::vector<std::uint32_t> MakeGlslCode(std::string_view text)
{
    // Adds 1 for the zero and 3 to round up: 4 bytes of text need 2 words, not 1.
    const std::size_t words = (text.size() + 1 + 3) / 4;
    std::vector<std::uint32_t> code(2 + words, 0);
    code[0] = kGlslCodeTag;
    code[1] = static_cast<std::uint32_t>(text.size());
    std::memcpy(code.data() + 2, text.data(), text.size());
    return code;
}

bool ReadGlslCode(const std::uint32_t* code, std::string_view& text)
{
    if (!code || code[0] != kGlslCodeTag || code[1] > kMaxGlslTextBytes)
        return false;
    const char* start = reinterpret_cast<const char*>(code + 2);
    // The zero after the text shows that the length is the one written.
    if (start[code[1]] != '\0' || std::memchr(start, '\0', code[1]))
        return false;
    text = std::string_view(start, code[1]);
    return true;
}

bool IsWholeGlslCode(const void* code, std::size_t bytes)
{
    std::uint32_t head[2];
    if (!code || bytes < sizeof head)
        return false;
    std::memcpy(head, code, sizeof head);
    // Strictly less, to leave room for the zero: 5 bytes of text need at least 14 in all.
    return head[0] == kGlslCodeTag && head[1] <= kMaxGlslTextBytes && sizeof head + head[1] < bytes;
}

std::string GlslDigest(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text)
    {
        // The cast keeps bytes above 127 from being sign-extended into the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}
} // namespace d3d9
