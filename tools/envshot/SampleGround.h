#pragma once
// A sample terrain drawn as the game draws its ground: the data's settings, the cast's
// ground surfaces and the data's shaders on the current renderer, the terrain system filled
// from the lattice, the master light, and the ground viewer's tiles with their own shaders;
// with shadows, the shadow map drawn from the light around the view and blurred first.
// Start brings the system singletons up and Stop takes them down: one at a time.
#include <string>

#include "tools/envgen/EnvBuilders.h"

class NiCamera;
class NiDX9Renderer;

namespace nifshot
{
class NifShot;
}

namespace envshot
{
// The ground surface (its place in "groundsurfacemanager") shown by a lattice surface.
extern const unsigned kGroundSurfaces[4];
// The master light's ambient colour; its diffuse colour is white.
extern const float kAmbient[3];

class SampleGround
{
public:
    SampleGround() = default;
    SampleGround(const SampleGround&) = delete;
    SampleGround& operator=(const SampleGround&) = delete;
    ~SampleGround() { Stop(); }

    // dataFolder holds "init", "cast" and "shader"; the sun travels along sun; the shot's
    // renderer draws and takes the shaders (once per shot). The lattice's side must be a
    // whole number of 16-cell tiles plus one. False with the reason.
    bool Start(const std::string& dataFolder, const envgen::SampleTerrain& terrain, const float sun[3], bool shadows,
               nifshot::NifShot& shot, std::string& error);
    // With shadows, the shadow map around the camera's view, drawn and blurred; it leaves
    // the targets and the clear colour changed, so it comes before the frame's clearing.
    bool DrawShadowMap(NiCamera* camera, std::string& error);
    // The tiles seen by the camera into the current target.
    bool Draw(NiCamera* camera, std::string& error);
    void Stop();

private:
    bool StartShaders(nifshot::NifShot& shot, const std::string& dataFolder, std::string& error);

    NiDX9Renderer* m_pRenderer = nullptr;
    bool m_bStarted = false;
    bool m_bShadows = false;
};
} // namespace envshot
