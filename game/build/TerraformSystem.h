#pragma once
// The terrain editing tool of build mode. So far only its pause switch: while it is set,
// the AI tick leaves the terrain clock where it is.
#include "base/utils/Singleton.h"

class TerraformSystem : public Singleton<TerraformSystem>
{
public:
    TerraformSystem();
    ~TerraformSystem() override;

    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }

private:
    bool m_bPaused = false;
};

TerraformSystem* TERRAFORMSYSTEM();
