#pragma once
// The terrain editing tool of build mode. So far its pause switch (while it is set, the AI
// tick leaves the terrain clock where it is) and the objects that shape or lock the
// ground, which it takes up only when the tools come.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"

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

private:
    bool m_bPaused = false;
};

TerraformSystem* TERRAFORMSYSTEM();
