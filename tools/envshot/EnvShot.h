#pragma once
// Pictures of the sample terrain on the OpenGL device, headless: the terrain of the shared
// builder drawn by the ground viewer's tiles with the data's shaders, lit by the master
// light and, when asked, shadowed through the shadow map; seen from a camera given by
// position and target, with the render cursor drawn on top where asked.
#include <cstdint>
#include <string>

#include "tools/nifshot/NifShot.h"

namespace envshot
{
struct Options
{
    std::uint32_t width = 320;
    std::uint32_t height = 240;
    float camera[3] = {1600.0f, -900.0f, 1800.0f};
    float target[3] = {1600.0f, 1400.0f, 0.0f};
    // Direction the sunlight travels.
    float sun[3] = {0.4f, 0.6f, -0.7f};
    // The data: "init", "cast" (with "system\cursor" for the cursor) and "shader".
    std::string dataFolder;
    bool shadows = false;
    // Where the cursor's hot spot is; negative: no cursor.
    std::int32_t cursor[2] = {-1, -1};
    // The sky around the terrain: dome, ring, and the clouds and panorama when on; the
    // weather darkens it; the clouds scroll for the given seconds of game time first.
    bool sky = false;
    bool clouds = true;
    bool panorama = true;
    float weather = 0.0f;
    float seconds = 0.0f;
    // The sun's lens flare over the picture.
    bool flare = false;
    // The weather's rain at the options' weather, falling for the given seconds of game
    // time before it is drawn over the picture.
    bool rain = false;
    // The node grass of the data's "decals" on the ground, still (no sway), up to its hide
    // distance from the camera.
    bool grass = false;
    // The cast's "environment"/"lightray" standing on the target as the billboard batch draws
    // a light ray (LightRayWidth wide, LightRayHeight along the light, alpha 1, no shader).
    bool lightRay = false;
    // A white square (BloomSquare) cleared over the picture: -1 none, 0 the square alone,
    // 1 the square with the post-process chain's bloom over the frame.
    int bloom = -1;
    // How the picture leaves the frame buffer: read directly, or written as PNG by the
    // game's screenshot writer now (SaveSurface) or on its worker (QueueSave, its gate
    // opened at once) and read back from the file.
    enum class Writer
    {
        None,
        SaveSurface,
        QueueSave,
    };
    Writer writer = Writer::None;
    // A cube (OutlineCubeSide wide) standing on the target: -1 none, 0 the cube alone, 1 the
    // cube focused, with the selection outline over the frame.
    int outline = -1;
};

// Side of the outline pictures' cube.
inline constexpr float kOutlineCubeSide = 200.0f;
// The light ray's quad.
inline constexpr float kLightRayWidth = 80.0f;
inline constexpr float kLightRayHeight = 600.0f;

// The white square of the bloom pictures, in pixels from the top left: left, top, right,
// bottom (exclusive), a tenth of the height wide, centred below the middle.
void BloomSquare(const Options& options, std::uint32_t square[4]);

// The sky colours the pictures start from.
inline constexpr float kSkyColor[4] = {0.3f, 0.5f, 0.8f, 1.0f};

// The pixel (from the top left) a world point is seen at; false outside the picture.
bool Project(const Options& options, const float world[3], std::uint32_t& x, std::uint32_t& y);

// One picture; false with the reason.
bool Shoot(const Options& options, nifshot::Picture& picture, std::string& error);

// envshot --data DIR [--size WxH] [--camera X,Y,Z] [--target X,Y,Z] [--sun X,Y,Z]
// [--shadows on|off] [--cursor X,Y] [--sky on|off] [--clouds on|off] [--panorama on|off]
// [--weather W] [--time S] [--flare on|off] [--rain on|off] [--grass on|off] [--bloom on|off] [--outline on|off] <output.png>; 0 on success, else a message on standard error and a non-zero code.
int Run(int argc, char** argv);
} // namespace envshot
