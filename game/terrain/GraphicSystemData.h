#pragma once
// The location's environment block: how the location looks (exterior textures and sky
// colours, the sun's colours and rotation, water colours, motion and shader values, the
// post-process values of the three quality levels, ground drawing and the water mirror),
// and the light sets, small files of the sun's values with the weather block. The location
// loader and saver call Load and Save at the block's place; the systems keep the values.
#include "base/utils/Types.h"

class NiColor;
class NiColorA;
class XMLFile;

class GraphicSystemData
{
public:
    // Reads the block into the systems; missing tags fall back to their defaults. True.
    static bool Load(XMLFile& file);
    static bool Save(XMLFile& file);
    // The "lightsystem" sub-block alone; false when its tag cannot be entered. While the
    // weather blends the sun's colours, the save writes the colours the last load set, so
    // that the file does not follow the weather of the moment.
    static bool LoadLightSystem(XMLFile& file);
    static bool SaveLightSystem(XMLFile& file);

    // "lightsets" beside the location files.
    static WString GetLightSetFolder();
    static WString GetLightSetExtension();
    // The file <folder>\<subfolder>\<name>.lht. Load is false, with nothing changed, when
    // the file cannot be opened or read; Save when it cannot be written.
    // The water ("waterhl"), the mirror's plane and the terrain's water level at a height.
    static void ApplyWaterHeight(float height);
    static bool SaveLightSet(const WString& subfolder, const WString& name);
    static bool LoadLightSet(const WString& subfolder, const WString& name);
};

// Packed colours: alpha, red, green, blue from the high byte down. Each component is
// clamped to 0..1 before it is scaled to a byte.
uint32 ColorToARGB(const NiColorA& color);
NiColor ARGBToColor(uint32 packed);
NiColorA ARGBToColorA(uint32 packed);
