/*
 * Copies the repository's sample shader files into the working folder, sets the shader system up
 * on them and loads the catalogue; the stop undoes the process-wide part and leaves the copied
 * files where they are. Start and stop share the remembered engine host, so a start is to be
 * paired with a stop before other tests run.
 */
#include "tests/base/graphics/SampleShaderSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "platform/win32/Win32.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace scenetest
{
namespace
{
EngineHost* g_pPreviousEngineHost = nullptr;
} // namespace

// A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop as well.
void StartSampleShaders(bool withShadow)
{
    namespace fs = std::filesystem;
    // Overwriting lets a second start in the same folder succeed, and it restores an objects.nsf
    // that an earlier start without "Shadow" had changed.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "shader"))
        fs::copy_file(entry.path(), fs::current_path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    if (!withShadow)
    {
        std::ifstream in("objects.nsf");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string::size_type at = text.find("NSFShader Shadow");
        ASSERT_NE(at, std::string::npos);
        // 16 is the length of the text searched for, so exactly that match is replaced.
        text.replace(at, 16, "NSFShader Shade_Off");
        std::ofstream("objects.nsf") << text;
    }
    const std::string folder =
        win32::WideToNarrow(win32::FromFileSystemPath(fs::current_path().string())) + "\\";
    // The graphics' libraries and parsers, as the application installs them; reports go into
    // a scene transcript while one is drawn. The host before comes back at the stop.
    EngineHost* const previous = EngineHost::Get();
    static testsupport::ReportingEngineHost<GraphicsEngineHost> s_host{&scenedraw::NoteReport};
    // On a second start without a stop the host found is s_host itself; remembering it would make
    // the stop reinstall it.
    if (previous != &s_host)
        g_pPreviousEngineHost = previous;
    EngineHost::Install(&s_host);
    ShaderHelper helper;
    ASSERT_TRUE(helper.SetupShaderSystem({String(folder.c_str())}));
    GetGraphicSettings().shaderFolders = {ToWide(folder)};
    ASSERT_TRUE(SHADERSYSTEM()->Initialize(GetGraphicSettings().shaderFolders));
}

void StopSampleShaders()
{
    if (CShaderSystem::Exists())
    {
        SHADERSYSTEM()->ReleaseShaders();
        SHADERSYSTEM()->m_NewestShaderFileTime = -1;
    }
    GetGraphicSettings().shaderFolders.clear();
    EngineHost::Install(g_pPreviousEngineHost);
    g_pPreviousEngineHost = nullptr;
}
} // namespace scenetest
