// Writes the ground surfaces' sample textures and their sheet into the cast folder's
// ground/, the sky's scenes and images into its environment/, the weather particle effects
// into particle/, and the caustics, the cell layer's mask and the cursor sheet into its
// environment/, special/ and system/.
//
//   envgen <cast folder>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/NiAnimation.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiParticle.h"
#include "platform/win32/Win32.h"
#include "tools/envgen/EnvBuilders.h"

namespace
{
// Joins the name to the cast path and creates just that one level, so main has to make the cast
// folder itself first. An existing folder is kept as it is, which lets callers ask for the same
// one repeatedly.
std::u16string MakeFolder(const std::u16string& cast, const char* name)
{
    const std::u16string folder = cast + u"\\" + win32::NarrowToWide(name);
    if (!win32::FolderExists(folder))
        win32::CreateFolder(folder);
    return folder;
}

// Adds ".tga" itself, so names come in without it. A failure is printed here and returned as
// false; main does the counting.
bool Write(const std::u16string& folder, const char* name, const std::vector<std::uint8_t>& bytes)
{
    const std::string file = std::string(name) + ".tga";
    if (win32::WriteFileReplace(folder + u"\\" + win32::NarrowToWide(file), bytes.data(), bytes.size()))
        return true;
    std::fprintf(stderr, "envgen: cannot write %s\n", file.c_str());
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: envgen <cast folder>\n");
        return 2;
    }
    const std::u16string cast = win32::FromFileSystemPath(argv[1]);
    if (!win32::FolderExists(cast))
        win32::CreateFolder(cast);
    NiAnimation::RegisterLibrary();
    NiParticle::RegisterLibrary();
    EngineStartup();
    // Failures are counted instead of ending the run, so one file that cannot be written does not
    // keep the others from being built. Any count above zero ends in exit code 1, while 2 is kept
    // for wrong usage.
    int failures = 0;
    const std::u16string ground = MakeFolder(cast, "ground");
    for (const envgen::GroundImage& image : envgen::GetGroundImages())
        failures += Write(ground, image.m_pcName, envgen::BuildImage(image)) ? 0 : 1;
    // The rows name different folders, so the folder is looked up for each image; m_iArgument lets
    // one build function serve several rows.
    for (const envgen::CastImage& image : envgen::GetCastImages())
        failures +=
            Write(MakeFolder(cast, image.m_pcFolder), image.m_pcName, image.m_pfnBuild(image.m_iArgument))
                ? 0
                : 1;
    const std::u16string particle = MakeFolder(cast, "particle");
    for (const envgen::WeatherEffect& effect : envgen::GetWeatherEffects())
    {
        // A stream of its own for each effect, so that each file holds one scene and not the ones
        // added before it.
        NiSceneStream effectStream;
        effectStream.AddTopLevelObject(envgen::BuildWeatherEffect(effect));
        const std::string file = win32::WideToNarrow(particle) + "\\" + effect.m_pcName + ".nif";
        if (!effectStream.Save(file.c_str()))
        {
            std::fprintf(stderr, "envgen: cannot write %s.nif\n", effect.m_pcName);
            ++failures;
        }
    }
    for (const envgen::CastScene& scene : envgen::GetCastScenes())
    {
        NiSceneStream sceneStream;
        sceneStream.AddTopLevelObject(scene.m_pfnBuild());
        // Save is given a narrow path, unlike the image writer, so the wide folder path is
        // converted back first.
        const std::string file = win32::WideToNarrow(MakeFolder(cast, scene.m_pcFolder)) + "\\" + scene.m_pcName + ".nif";
        if (!sceneStream.Save(file.c_str()))
        {
            std::fprintf(stderr, "envgen: cannot write %s.nif\n", scene.m_pcName);
            ++failures;
        }
    }
    NiSceneStream stream;
    NiRefPtr<NiNode> sheet = envgen::BuildSurfaceSheet();
    stream.AddTopLevelObject(sheet);
    const std::string path = win32::WideToNarrow(ground) + "\\" + envgen::kSheetFileName;
    if (!stream.Save(path.c_str()))
    {
        std::fprintf(stderr, "envgen: cannot write %s\n", envgen::kSheetFileName);
        ++failures;
    }
    EngineShutdown();
    return failures == 0 ? 0 : 1;
}
