#pragma once
// Reads ".nif" files that hold exactly one top-level object, an NiPixelData. The pixel
// data handed back stays referenced by the reader's own scene stream until its next read.
#include "engine/main/NiImageFileReader.h"

class NiSceneStream;

class NiNifImageReader : public NiImageFileReader
{
public:
    NiNifImageReader();
    ~NiNifImageReader() override;

    bool CanReadExtension(const char* extension) const override;
    // reuse is ignored.
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;
    bool ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height, NiPixelLayout& layout,
                    bool& mipmapped) override;

private:
    NiPixelData* Load(NiBinaryStream& file);

    NiSceneStream* m_pkStream;
};
