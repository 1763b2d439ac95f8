#pragma once
// How deep the water stands over the ground of a terrain: the weather's ground emission
// starts its particles on the water surface instead of the ground below it, the collision
// queries tell swimmers and boats from walkers by it, and the actors float and dissolve by it.
class TerrainImpl;

// Water level minus the ground height at world (x, y), flag going to the terrain's height
// query as its raw flag; 0 without a terrain, outside [0, side] on either axis (a point
// that is no number is outside), on a terrain without water, where the ground is at or
// above the water, and where the ground gives no height.
float GetWaterDepthAt(const TerrainImpl* terrain, float x, float y, bool flag);
// The same on the current terrain's smooth ground.
float GetWaterDepthAt(float x, float y);
