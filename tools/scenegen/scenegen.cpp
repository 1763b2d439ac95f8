// Writes the sample scenes of the data set as NIF files, with the engine's own writer,
// and the checker texture they use.
//
//   scenegen <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/NiAnimation.h"
#include "engine/collision/NiCollision.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: scenegen <output folder>\n");
        return 2;
    }
    const std::u16string folder = win32::FromFileSystemPath(argv[1]);
    if (!win32::FolderExists(folder))
        win32::CreateFolder(folder);
    NiCollision::RegisterLibrary();
    NiAnimation::RegisterLibrary();
    EngineStartup();
    int failures = 0;
    for (const scenegen::Sample& sample : scenegen::GetSamples())
    {
        NiSceneStream stream;
        stream.AddTopLevelObject(sample.m_pfnBuild());
        const std::string path = win32::WideToNarrow(folder) + "\\" + sample.m_pcFileName;
        if (!stream.Save(path.c_str()))
        {
            std::fprintf(stderr, "scenegen: cannot write %s\n", sample.m_pcFileName);
            ++failures;
        }
    }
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
    const std::vector<std::uint8_t> checker = scenegen::MakeCheckerTga();
    if (!win32::WriteFileReplace(folder + u"\\" + win32::NarrowToWide(scenegen::kCheckerFileName),
                                 checker.data(), checker.size()))
    {
        std::fprintf(stderr, "scenegen: cannot write %s\n", scenegen::kCheckerFileName);
        ++failures;
    }
    EngineShutdown();
    return failures == 0 ? 0 : 1;
}
