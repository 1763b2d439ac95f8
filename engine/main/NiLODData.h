#pragma once
// Base of the level-of-detail descriptions a LOD node chooses its shown child by.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiCamera;
class NiLODNode;

class NiLODData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiLODData() = default;
    ~NiLODData() override;

    // The level for this camera: a child index, or -1 for none.
    virtual std::int32_t GetLODLevel(const NiCamera& camera, NiLODNode& node) = 0;
    // Recomputes the world-space data from the node's world placement.
    virtual void UpdateWorldData(NiLODNode& node) = 0;
    // New data of the same class with the same model-space data.
    virtual NiLODData* Duplicate() const = 0;
    // The child index of a forced level.
    virtual std::int32_t GetLODIndex(std::int32_t level) const = 0;
};
