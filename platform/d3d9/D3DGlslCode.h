#pragma once
// Shader code as this layer makes it: GLSL 1.20 text in the words Direct3D shader code
// travels in. The words are the tag, the text's length in bytes, then the text with a
// terminating zero, padded to whole words. The devices make shaders only of such code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace d3d9
{
// "GLSL" in the first word.
constexpr std::uint32_t kGlslCodeTag = 0x4C534C47u;
// Longest text the devices take.
constexpr std::uint32_t kMaxGlslTextBytes = 1u << 20;

// Whether the text's first line is "#version 120" (nothing else on it but spaces).
bool IsGlsl120(std::string_view text);
std::vector<std::uint32_t> MakeGlslCode(std::string_view text);
// The text of tagged code; false for null, untagged or damaged code.
bool ReadGlslCode(const std::uint32_t* code, std::string_view& text);
// Whether code of that many bytes holds all of the text its length word promises (a device
// call has no size, so callers holding code from a file check it first).
bool IsWholeGlslCode(const void* code, std::size_t bytes);
// A 64-bit FNV-1a digest of the text, as 16 hexadecimal digits.
std::string GlslDigest(std::string_view text);
// What the compile and assemble calls answer for anything else.
constexpr const char* kGlslOnlyText = "only GLSL 1.20 programs (first line \"#version 120\") are available here";
} // namespace d3d9
