#pragma once
// Pictures of NIF files: a headless OpenGL renderer, a camera that frames a scene's bound
// (and a light along the view when asked), the frame buffer read back and written as PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiBoundSphere;
class NiCamera;
class NiDX9Renderer;
class NiDirectionalLight;
class NiNode;

namespace nifshot
{
// Rows top first, three bytes (red, green, blue) per pixel.
struct Picture
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* At(std::uint32_t x, std::uint32_t y) const { return &rgb[(y * width + x) * 3]; }
};

// The game's frame step: one timer tick, 50 to a second of game time.
inline constexpr float kFrameStep = 0.02f;

// The camera looks along this direction (x forward, y left, z up, not normalised): the
// front, left and top faces of a box around the bound's centre show, and the centre ray
// meets the front face at three quarters of the way across less half a sixteenth.
extern const float kViewDirection[3];

class NifShot
{
public:
    NifShot() = default;
    NifShot(const NifShot&) = delete;
    NifShot& operator=(const NifShot&) = delete;
    ~NifShot();

    // Starts the engine and a headless OpenGL renderer of that size; false with the reason.
    bool Open(std::uint32_t width, std::uint32_t height, std::string& error);
    NiDX9Renderer* GetRenderer() const;

    // The shaders of a shader folder (".nsf" texts and their GLSL programs) through the
    // start-up's shader set-up, on copies in a temporary folder that receives the compiled
    // ".NSB" files; false with the reason when none loads. After Open, before Load: a
    // scene's shapes find their shaders by name as they load.
    bool LoadShaders(const std::string& folder, std::string& error);
    // The first scene object of a NIF file; textures are looked up beside the file.
    NiRefPtr<NiAVObject> Load(const std::string& path, std::string& error);
    // One frame of the scene at time through a camera framing its bound (with the drawn
    // volumes when asked), cleared to the renderer's clear colour; a directional light
    // shines along the view when asked. Volumes: every collision volume of the scene drawn
    // as a wireframe in kVolumeColour.
    bool Draw(NiAVObject* scene, bool light, std::string& error, float time = 0.0f, bool volumes = false);
    // The frame buffer as it was last drawn.
    bool Capture(Picture& picture, std::string& error);

private:
    NiRefPtr<NiDX9Renderer> m_spRenderer;
    bool m_bEngineStarted = false;
    std::filesystem::path m_kSceneFolder;
    std::filesystem::path m_kShaderFolder;
};

// Updates the scene from 0 up to seconds in the game's frame steps, so that controllers,
// sequences and particles run as they do in the game; the last update is at seconds.
void Play(NiAVObject& scene, float seconds);

// The emissive colour of drawn collision volumes.
extern const float kVolumeColour[3];

// The camera Draw takes for a scene of that world bound and a picture of that aspect
// (width / height), updated at time.
NiRefPtr<NiCamera> FramingCamera(const NiBoundSphere& bound, float aspect, float time);

bool WritePng(const std::string& path, const Picture& picture, std::string& error);
bool ReadPng(const std::string& path, Picture& picture, std::string& error);

// A white directional light shining along the camera's view on everything under root.
NiDirectionalLight* AddLightAlongView(NiNode& root, const NiCamera& camera);

// The tool: nifshot [--light] [--volumes] [--time SECONDS] [--size WxH] [--shaders DIR]
// <input.nif> <output.png>; 0 on success, else a message on standard error and a non-zero
// code.
int Run(int argc, char** argv);
} // namespace nifshot
