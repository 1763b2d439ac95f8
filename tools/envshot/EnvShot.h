#pragma once
// Pictures of the sample terrain on the OpenGL device, headless: the terrain of the shared
// builder lit by the master light, seen from a camera given by position and target, with
// the render cursor drawn on top where asked. The ground is drawn as one coloured mesh
// until the ground viewer's tiles take its place.
#include <cstdint>
#include <string>

#include "tools/nifshot/NifShot.h"

namespace envshot
{
// The vertex colours of the stand-in ground, by the builder's surface.
extern const std::uint8_t kSurfaceColours[4][3];

struct Options
{
    std::uint32_t width = 320;
    std::uint32_t height = 240;
    float camera[3] = {1600.0f, -900.0f, 1800.0f};
    float target[3] = {1600.0f, 1400.0f, 0.0f};
    // Direction the sunlight travels.
    float sun[3] = {0.4f, 0.6f, -0.7f};
    // A cast folder holding "system\cursor"; empty: no cursor.
    std::string castFolder;
    std::int32_t cursor[2] = {-1, -1};
};

// One picture; false with the reason.
bool Shoot(const Options& options, nifshot::Picture& picture, std::string& error);

// envshot [--size WxH] [--camera X,Y,Z] [--target X,Y,Z] [--sun X,Y,Z] [--cast DIR --cursor X,Y]
// <output.png>; 0 on success, else a message on standard error and a non-zero code.
int Run(int argc, char** argv);
} // namespace envshot
