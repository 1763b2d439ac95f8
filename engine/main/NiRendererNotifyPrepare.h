#pragma once
// What engine objects call to get their renderer data made by the current renderer.
// Without a current renderer nothing happens and the answer is success.
class NiBltSource;
class NiPalette;
class NiSourceCubeMap;
class NiSourceTexture;

class NiRendererNotifyPrepare
{
public:
    static bool PrepareSourceTexture(NiSourceTexture* texture);
    static bool PrepareSourceCubeMap(NiSourceCubeMap* cubeMap);
    static void PreparePalette(NiPalette* palette);
    static bool PrepareBltSource(NiBltSource* source);
};
