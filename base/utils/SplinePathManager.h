#pragma once
// The paths of the world map's flights, each owned under the 32-bit key of the object
// it belongs to.
#include <memory>
#include <unordered_map>

#include "base/utils/Singleton.h"
#include "base/utils/SplinePath.h"

class SplinePathManager : public Singleton<SplinePathManager>
{
public:
    SplinePathManager() = default;
    ~SplinePathManager() override;

    // Creates a Catmull-Rom path from the data under key; a path held there before is
    // deleted. Each new path gets the next serial, so that its users see it is new.
    void AddPath(uint32 key, const SplinePath::ControlPoints& points, const NiPlacement& placement);
    // The path under key, or null.
    SplinePath* GetPath(uint32 key) const;
    // Deletes every path.
    void Clear();

private:
    using PathMap =
        std::unordered_map<uint32, std::unique_ptr<SplinePath>, std::hash<uint32>, std::equal_to<uint32>,
                           StrAllocator<std::pair<const uint32, std::unique_ptr<SplinePath>>>>;
    PathMap m_kPaths;
    uint32 m_uiLastSerial = 0;
};

SplinePathManager* SPLINEPATHMANAGER();
