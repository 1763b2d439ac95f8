#pragma once
// How the ground grid tells the ground viewer which tiles to rebuild after cells changed.
// The viewer (base/graphics) installs it; without one nothing is marked.
#include "base/terrain/CellSet.h"

class IGroundTileMarker
{
public:
    enum TilePart
    {
        kHeights,
        kSurfaces,
        kOverlay,
    };

    virtual ~IGroundTileMarker() = default;
    // Marks the given part of every tile holding one of the cells.
    virtual void MarkTiles(TilePart part, const CellSet& cells) = 0;
};
