#pragma once
// Prepares the shader sources for this machine and, with binary shaders, compiles them into
// the cache folder.
//
// Every call copies the sources of the shader folders into the working folder "shader" of
// the shared settings folder, writes "GlobalShaderDefines.h" there from the graphic
// settings and computes a key from the digests of those files and the application's
// version. When binary shaders are on and the key differs from the one stored with the
// cache (or force is set), every effect file is compiled into "shadercache", all compilers
// running at once; the key is stored only when all of them succeed.
//
// The compiler is the program the option "ShaderCompiler" names by an absolute path. It is
// started directly with its arguments, never through a shell or the search path, as
// compiler /Tfx_2_0 /nologo /Gfp /Fo<output> <source>
// and a compilation counts as done when the output file exists afterwards. Without a usable
// compiler the build fails, and binary shaders stay off for the run.
#include <memory>

#include "base/utils/Types.h"

struct GraphicSettings;

// The option that names the shader compiler.
inline constexpr const char* kShaderCompilerOption = "ShaderCompiler";

// False when the shader sources could not be prepared. A failed compilation is no failure:
// it answers true with binary shaders off (no binary shader folder published).
bool BuildShaderCache(GraphicSettings& settings, bool binaryShaders, bool force);

class ShaderHelper;

// The working folder (the cache, when binary shaders are published) that the shader system
// loads from.
WString ShaderWorkFolder(const GraphicSettings& settings);

// BuildShaderCache and then the shader parsers over the working folder, on a thread of
// their own beside the start-up's next steps. The sources are copied from the start, as soon
// as the shader folders are known; the rest waits for Continue, which hands over the final
// settings and the helper. Both stay the caller's and are left alone by the caller until
// Finish; the work's records are held until then.
class ShaderPreparation
{
public:
    explicit ShaderPreparation(const GraphicSettings& settings);
    ~ShaderPreparation();
    ShaderPreparation(const ShaderPreparation&) = delete;
    ShaderPreparation& operator=(const ShaderPreparation&) = delete;

    // Once the renderer's shader registry exists and the graphic settings are final.
    void Continue(GraphicSettings& settings, ShaderHelper& helper);
    // Waits for the work and writes its records in their order; BuildShaderCache's answer
    // (false when Continue never came).
    bool Finish();

private:
    struct Work;
    std::unique_ptr<Work> m_work;
};
