#pragma once
// How deep the water stands over the ground of the current terrain: the weather's ground
// emission starts its particles on the water surface instead of the ground below it, and
// the collision queries tell swimmers and boats from walkers by it.

// Water level minus the ground height at world (x, y); 0 outside the terrain, on a terrain
// without water, where the ground is at or above the water, and where the ground gives no
// height.
float GetWaterDepthAt(float x, float y);
