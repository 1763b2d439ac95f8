#pragma once
// Grass and plants of a location: whether a plant renderer exists and of which kind, the
// plants' wind strength, and the renderer handed to its users. Every user skips the plants
// while there is no renderer.
#include <memory>

#include "base/graphics/PlantRenderer.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiCamera;

class PlantSystemImpl : public Singleton<PlantSystemImpl>
{
public:
    ~PlantSystemImpl() override;

    // A renderer is made when plants are shown; false when it cannot be.
    bool Initialize();
    // Deletes the renderer and marks the system uninitialised.
    void Shutdown();
    // After a terrain is created or loaded: shown plants get a renderer sized to it (the one
    // made before knew another terrain, or none).
    bool ResetTerrain();
    // Before initialisation only the choice is kept; after it each change remakes or
    // deletes the renderer.
    void SetShowPlants(bool show);
    // The start-up's choice: shown plants get their renderer from the first terrain created
    // or loaded, or at their first use before one, as the menus draw none.
    void ShowPlantsLater(bool show);
    // Shows the plants with a renderer of the new kind, even when they were hidden.
    void SetAlphaBlended(bool alpha);
    void DrawPlants(NiCamera* camera, bool flag);
    // The renderer registers or forgets the object; nothing without a renderer.
    void AddObject(uint32 objectId);
    void RemoveObject(uint32 objectId);
    // The animation switch, kept and copied into the renderer.
    void SetAnimated(bool on);
    // Changed terrain cells (kind 0 surfaces, 1 heights, 4 overlay and snow) reach the grass.
    void UpdateCells(int32 kind, const CellSet& cells);
    // True without a renderer.
    bool ReloadShaders();
    // The depth-map pass's switch, to the renderer.
    void SetDepthMapMode(bool depth);
    // The weather's wind, which bends the grass.
    void SetWindStrength(float strength) { m_fWindStrength = strength; }

    float m_fWindStrength = 0.0f;
    bool m_bInitialized = false;
    std::unique_ptr<PlantRenderer> m_pRenderer;
    bool m_bShowPlants = true;
    bool m_bAnimated = false;
    bool m_bAlphaBlended = false;

private:
    bool MakeRenderer();
    // The renderer, made first when its making waits for the first use.
    PlantRenderer* Renderer();

    // Shown plants wait for their renderer (ShowPlantsLater).
    bool m_bRendererPending = false;
};

PlantSystemImpl* PLANTSYSTEM();
