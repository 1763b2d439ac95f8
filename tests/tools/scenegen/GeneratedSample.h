#pragma once
// A sample scene as the game loads it: the file the build generated, not a fresh build.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"

namespace scenegentest
{
inline NiRefPtr<NiNode> LoadGeneratedSample(const char* file)
{
    std::ifstream in(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    NiSceneStream stream;
    if (bytes.empty() || !stream.Load(bytes.data(), static_cast<unsigned>(bytes.size())) ||
        stream.GetTopLevelObjectCount() == 0)
        return nullptr;
    NiObject* top = stream.GetTopLevelObject(0);
    return NiIsOfClass(NiNode::ms_kClassInfo, top) ? static_cast<NiNode*>(top) : nullptr;
}
} // namespace scenegentest
