#pragma once
// The engine image converter of the graphic data: the engine's own, with PNG files added
// by the registry, and one change to reading a file. Models often name their textures
// with folders and extensions that do not exist in the data, so a file that cannot be
// read as named is looked for below the folder of the model being loaded, as "dds",
// "png", "tga" and "bmp" in this order.
#include "base/utils/Types.h"
#include "engine/main/NiImageProcessor.h"

class GraphicDataImageConverter : public NiImageProcessor
{
public:
    NiPixelData* ReadImageFile(const char* path, NiPixelData* reuse) override;

    // Where the fallback looks: the model's cast folder and folder key, joined by "\".
    String m_SearchFolder;
};
