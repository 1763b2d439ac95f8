// Writes the ground surfaces' sample textures and their sheet into a folder.
//
//   envgen <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "platform/win32/Win32.h"
#include "tools/envgen/EnvBuilders.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: envgen <output folder>\n");
        return 2;
    }
    const std::u16string folder = win32::FromFileSystemPath(argv[1]);
    if (!win32::FolderExists(folder))
        win32::CreateFolder(folder);
    EngineStartup();
    int failures = 0;
    for (const envgen::GroundImage& image : envgen::GetGroundImages())
    {
        const std::vector<std::uint8_t> bytes = envgen::BuildImage(image);
        const std::string name = std::string(image.m_pcName) + ".tga";
        if (!win32::WriteFileReplace(folder + u"\\" + win32::NarrowToWide(name), bytes.data(), bytes.size()))
        {
            std::fprintf(stderr, "envgen: cannot write %s\n", name.c_str());
            ++failures;
        }
    }
    NiSceneStream stream;
    NiRefPtr<NiNode> sheet = envgen::BuildSurfaceSheet();
    stream.AddTopLevelObject(sheet);
    const std::string path = win32::WideToNarrow(folder) + "\\" + envgen::kSheetFileName;
    if (!stream.Save(path.c_str()))
    {
        std::fprintf(stderr, "envgen: cannot write %s\n", envgen::kSheetFileName);
        ++failures;
    }
    EngineShutdown();
    return failures == 0 ? 0 : 1;
}
