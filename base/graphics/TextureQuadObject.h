#pragma once
// The scene object of an image resource (kinds 1 to 4): the texture on an upright quad,
// visible from both sides, as many world units wide and high as the image has pixels. The
// rest of its behaviour is the graphic object's.
#include "base/graphics/GraphicObject.h"

class TextureQuadObject : public GraphicObject
{
public:
    TextureQuadObject(const WString& folder, const WString& name);

    // False without an entry or when the entry holds no texture.
    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
    void Update(float time, NiCamera* camera) override;
};
