#pragma once
// The scene object of an actor resource (kind 6). Its build comes with the animated
// objects; until then it builds nothing and stays unloaded.
#include "base/graphics/GraphicObject.h"

class GraphicObjectKFM : public GraphicObject
{
public:
    GraphicObjectKFM(const WString& folder, const WString& name);

    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
};
