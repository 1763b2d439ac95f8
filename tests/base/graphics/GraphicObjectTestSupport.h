#pragma once
// A concrete graphic object for the base's tests, and the small cast it is loaded from.
#include "base/graphics/GraphicObject.h"
#include "engine/main/NiRefPtr.h"

namespace graphicdatatest
{
class CastTree;

// Builds a clone of the entry's scene, or one textured square for a texture entry.
class TestGraphicObject : public GraphicObject
{
public:
    using GraphicObject::GraphicObject;
    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;

    int m_iBuilds = 0;
    bool m_bRefuse = false;
    WString m_wsNormalMapName;
};

// Cast folder A: "objects\box" (node "Box": geometry "body" with a material and the
// base map "wall.png", a culled geometry "hidden", a culled node "off" holding geometry
// "inner" with a material of its own, a particle system "sparks"), a damaged model
// "objects\broken", the images "objects\wall", "objects\paint", "objects\other",
// "objects\box_f", the companions "objects\wall_n", "wall_h", "wall_dyn", "plain\paint" and the
// placeholder ".\warning". The registry is initialised on it.
void WriteObjectCast(const CastTree& tree);

NiRefPtr<TestGraphicObject> MakeObject(const char16_t* folder, const char16_t* name);
// The registry's load count of an entry (-1 without one).
int32 LoadCount(const char16_t* folder, const char16_t* name);
} // namespace graphicdatatest
