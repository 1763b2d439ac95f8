#pragma once
// The camera controller that decides how the radar overlay shows the camera's view.
// Without a provider the overlay draws the triangle.
class RadarViewProvider
{
public:
    virtual ~RadarViewProvider() = default;

    // True: the triangle of the view's top edge and the camera; false: the four ground
    // corners of the screen.
    virtual bool UseRadarViewTriangle() const = 0;
};
