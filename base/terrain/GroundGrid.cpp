#include "base/terrain/GroundGrid.h"

GroundGrid::GroundGrid() : HeightGrid(0.0f), NormalGrid(NiPoint3()), SurfaceGrid(SurfaceData())
{
    m_kGrid.InitSquare(1);
    m_kGrid.m_bWrap = false;
}

GroundGrid::~GroundGrid() = default;
