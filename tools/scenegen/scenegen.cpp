// Writes the sample scenes of the data set as NIF files, with the engine's own writer,
// and the checker texture they use.
//
//   scenegen <output folder>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/collision/NiCollision.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiParticle.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

// Builds the sample data in memory and writes it to the folder given as the sole argument. Scenes
// and clips are object trees that go through the engine's stream writer, while character files and
// textures are ready byte buffers written straight to disk. The scene builders run between engine
// startup and shutdown, and before the texture list is completed, because building the models also
// settles which part paints are needed. A file that cannot be written is reported and counted, and
// the run goes on to the next one.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: scenegen <output folder>\n");
        return 2;
    }
    const std::u16string folder = win32::FromFileSystemPath(argv[1]);
    // A folder that exists is reused, so the tool can run again over its earlier output.
    if (!win32::FolderExists(folder) && !win32::CreateFolder(folder))
    {
        std::fprintf(stderr, "scenegen: cannot make the folder %s\n", argv[1]);
        return 1;
    }
    NiCollision::RegisterLibrary();
    NiAnimation::RegisterLibrary();
    NiParticle::RegisterLibrary();
    EngineStartup();
    // Shared by the save lambda and the loops below; it decides the exit code at the end.
    int failures = 0;
    // The cast root is the folder above the samples.
    const std::u16string::size_type cut = folder.find_last_of(u"\\/");
    // For "data\samples" the cut is at 4 and the cast root is "data"; a bare "samples" has no
    // separator, so the cast root is the current folder.
    const std::u16string castRoot = cut == std::u16string::npos ? u"." : folder.substr(0, cut);
    const auto save = [&](NiObject* root, const char* fileName, bool atCastRoot = false) {
        // A new stream for each call keeps the roots of earlier files out of this one.
        NiSceneStream stream;
        stream.AddTopLevelObject(root);
        const std::string path = win32::WideToNarrow(atCastRoot ? castRoot : folder) + "\\" + fileName;
        if (!stream.Save(path.c_str()))
        {
            std::fprintf(stderr, "scenegen: cannot write %s\n", fileName);
            ++failures;
        }
    };
    for (const scenegen::Sample& sample : scenegen::GetSamples())
        save(sample.m_pfnBuild(), sample.m_pcFileName, sample.m_bCastRoot);
    for (const scenegen::Clip& clip : scenegen::GetClips())
        save(clip.m_pfnBuild(), clip.m_pcFileName);
    for (const scenegen::CharacterFile& file : scenegen::GetCharacterFiles())
    {
        const std::vector<std::uint8_t> bytes = file.m_pfnBuild();
        if (!win32::WriteFileReplace(folder + u"\\" + win32::NarrowToWide(file.m_pcFileName), bytes.data(),
                                     bytes.size()))
        {
            std::fprintf(stderr, "scenegen: cannot write %s\n", file.m_pcFileName);
            ++failures;
        }
    }
    // Not const, since the part paints are appended below. That step has to stay after the build
    // loops above.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> images = {
        {scenegen::kCheckerFileName, scenegen::MakeCheckerTga()},
        {scenegen::kTarmacFileName, scenegen::MakeTarmacTga()},
        {scenegen::kRunwayFileName, scenegen::MakeRunwayTga()},
        {scenegen::kConcreteFileName, scenegen::MakeConcreteTga()},
        {scenegen::kGlassFileName, scenegen::MakeGlassTga()},
        {scenegen::kTaxiwayFileName, scenegen::MakeTaxiwayTga()},
        {scenegen::kCarpetFileName, scenegen::MakeCarpetTga()},
        {scenegen::kDirtFileName, scenegen::MakeDirtTga()},
        {scenegen::kLogoFileName, scenegen::MakeLogoTga()},
        {"spectator_red.tga", scenegen::MakeSolidTga(200, 40, 40)},
        {"spectator_green.tga", scenegen::MakeSolidTga(40, 160, 60)},
        {"spectator_blue.tga", scenegen::MakeSolidTga(40, 70, 200)},
        // The walker's two other looks in the customizer: a navy uniform, a worn orange.
        {"walker_navy.tga", scenegen::MakeSolidTga(30, 40, 100)},
        {"walker_worn.tga", scenegen::MakeSolidTga(190, 120, 80)},
        // The airliners' other paint in the designer agency, beside their white.
        {scenegen::kRedPaintFileName, scenegen::MakeRedPaintTga()},
        {scenegen::kWorldMapFileName, scenegen::MakeWorldMapTga()}};
    // The base maps the models' parts were given while they were built.
    for (const auto& [name, rgb] : scenegen::GetPartPaints())
        images.emplace_back(name, scenegen::MakeSolidTga(rgb[0], rgb[1], rgb[2]));
    for (const auto& [name, bytes] : images)
    {
        if (!win32::WriteFileReplace(folder + u"\\" + win32::NarrowToWide(name), bytes.data(), bytes.size()))
        {
            std::fprintf(stderr, "scenegen: cannot write %s\n", name.c_str());
            ++failures;
        }
    }
    // The early returns above come before EngineStartup, so only this path has an engine to shut
    // down.
    EngineShutdown();
    // The count itself is not returned: three failed files still give 1, and 2 is kept for wrong
    // usage.
    return failures == 0 ? 0 : 1;
}
