#pragma once
// The declarations every GLSL 1.20 program of ours is compiled with: the Direct3D register
// files as uniform arrays, the samplers s0..s15 and d3dClip, which turns a Direct3D clip
// position (depth 0..w) into OpenGL's (depth -w..w, rows of texture targets top-first).
// The OpenGL device inserts it behind the "#version 120" line; a validator can do the same.
#include <string>
#include <string_view>

namespace d3d9
{
// The prelude text itself (ends with a "#line 2" so that messages name the file's lines).
std::string_view GlslPrelude();
// The program text with the prelude behind its first line, or empty when the text does
// not start with the line "#version 120".
std::string WithGlslPrelude(std::string_view text);
} // namespace d3d9
