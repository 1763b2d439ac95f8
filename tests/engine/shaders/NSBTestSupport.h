#pragma once
// Shader descriptions built through the building operations, and the byte builders that
// hand-made binary shader files are written with.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiRefPtr.h"

class NSBShader;

namespace nsbtest
{
using Bytes = std::vector<std::uint8_t>;

// Little-endian words.
Bytes Words(std::initializer_list<std::uint32_t> words);
// A length and the text's bytes.
Bytes Text(const std::string& text);
Bytes operator+(Bytes a, const Bytes& b);

// Every record kind: user data on the shader, an implementation and a pass; global and
// own attributes of every type the building operations make; two packing definitions;
// two implementations with a gap between them; states, constant maps in all four lists,
// programs and stages.
NiRefPtr<NSBShader> BuildFullShader();
// A fixed-function additive shader: blending on, ONE/ONE, stage 0 from the base map,
// modulate.
NiRefPtr<NSBShader> BuildAdditiveShader(const char* name);

Bytes Save(const NSBShader& shader);
// Null when the bytes do not load.
NiRefPtr<NSBShader> Load(const Bytes& bytes);
} // namespace nsbtest
