#pragma once
// The terrain editing tool of build mode: its fixed-step integrator, which the AI module
// runs up to the game time on every timer event and which applies the selected tool once a
// step while the mouse holds it; its pause switch (while it is set, or while its last step
// changed the terrain, the AI tick leaves the terrain clock where it is); and the objects
// that shape or lock the ground, which it takes up only when the tools come. No tool
// operation changes the terrain yet; a step that did would have its changed cells refreshed
// through the build host (BuildHost).
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class TerraformSystem : public Singleton<TerraformSystem>
{
public:
    TerraformSystem();
    ~TerraformSystem() override;

    // Always true.
    bool Initialize();

    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }

    // Each acts only for an object with the flag: TERRAFORMER shapes the terrain,
    // GROUNDLOCKER keeps the ground under it from being changed.
    void AddTerrainShaper(GameObjectPtr object);
    void AddGroundLocker(GameObjectPtr object);
    void RemoveGroundLocker(GameObjectPtr object);
    // What placing asks of the ground under an object: whether it can be levelled, the
    // levelling and locking itself. The ground stays as it is until the tools come.
    bool CheckGroundUnder(GameObjectPtr /*object*/, bool /*strict*/) const { return true; }
    void OnObjectAdded(GameObjectPtr /*object*/) {}
    void LockGroundUnder(GameObjectPtr /*object*/) {}
    void UnlockGroundUnder(GameObjectPtr /*object*/) {}
    void EndStroke() { m_bMouseHeld = false; }

    // The marks of a layer (2: the level editor's cell pick) in the cells' selection weight;
    // RefreshGround redraws the cells whose marks changed since.
    void MarkCell(int32 layer, int32 cell);
    void ClearMarks(int32 layer);
    void RefreshGround(bool overlay, bool heights);
    const std::set<int32>& GetMarkedCells() const { return m_MarkedCells; }

    // Whole steps up to time, each applying the tool when enabled and the mouse is held;
    // then the fraction of the next step. A time that is not a number is ignored.
    void Integrate(float time);
    bool HasChangedInLastStep() const { return m_bChanged; }

    // The refresh of the changed cells after a step of the tool mode that changed them (mode
    // 10 refreshes as mode 9 and then as modes 11 and 12); the set is left as it is.
    void RefreshChangedCells(int32 mode) const;

    float m_fLastStep = 0.0f;
    float m_fInterval = 0.02f;
    float m_fRate = 50.0f;
    float m_fFraction = 0.0f;
    float m_fTime = 0.0f;
    bool m_bEnabled = false;
    // The tools work cell by cell, as the build system's grid snapping says.
    void SetGridBased(bool grid) { m_bGridBased = grid; }
    bool m_bGridBased = false;
    bool m_bMouseHeld = false;
    // The selected terrain tool, 0 to 14 (13 does nothing), and its sub-mode (4 turns the
    // mode-9 tool into mode 10).
    int32 m_iToolMode = 13;
    int32 m_iToolSubMode = 0;
    float m_fToolParameter = 0.0f;
    std::set<int32> m_ChangedCells;

private:
    // The selected tool once; whether the terrain changed.
    bool ApplyTool();
    bool m_bPaused = false;
    bool m_bChanged = false;
    std::set<int32> m_MarkedCells;
    std::set<int32> m_MarkChanged;
};

TerraformSystem* TERRAFORMSYSTEM();
