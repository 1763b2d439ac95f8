/*
 * Holds the fixed GLSL declarations and splices them in behind a program's first line, because
 * GLSL wants #version ahead of everything but comments and blanks.
 */
#include "platform/d3d9/GlslPrelude.h"

#include "platform/d3d9/D3DGlslCode.h"

namespace
{
constexpr std::string_view kPrelude = R"(uniform vec4 vsC[256];
uniform ivec4 vsI[16];
uniform bool vsB[16];
uniform vec4 psC[32];
uniform ivec4 psI[16];
uniform bool psB[16];
uniform sampler2D s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15;
uniform float d3dFlipY;
vec4 d3dClip(vec4 p)
{
    return vec4(p.x, p.y * d3dFlipY, 2.0 * p.z - p.w, p.w);
}
#line 2
)";
} // namespace

namespace d3d9
{
std::string_view GlslPrelude()
{
    return kPrelude;
}

std::string WithGlslPrelude(std::string_view text)
{
    if (!IsGlsl120(text))
        return {};
    const std::size_t end = text.find('\n');
    std::string result(text.substr(0, end == std::string_view::npos ? text.size() : end));
    result += '\n';
    result += kPrelude;
    // Text without a newline is all first line, so nothing follows the prelude then.
    if (end != std::string_view::npos)
        result += text.substr(end + 1);
    return result;
}
} // namespace d3d9
