#pragma once
// The environment block of a location file ("extarea": panorama and ground textures, sky
// colours, water and more). Until its content comes the element is written empty and
// read without effect.
#include "base/utils/Singleton.h"

class XMLFile;

class GraphicSystemData : public Singleton<GraphicSystemData>
{
public:
    // Nothing to read yet.
    bool Load(XMLFile& file);
    bool Save(XMLFile& file);
};

GraphicSystemData* GRAPHICSYSTEMDATA();
