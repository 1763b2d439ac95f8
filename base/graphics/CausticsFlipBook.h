#pragma once
// The light caustics on the ground under water: a numbered series of textures
// ("environment" caust00, caust01, ...) played by game time. The ground viewer loads it
// and lays the current frame into its tiles whenever the frame changes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiSourceTexture;

class CausticsFlipBook : public Singleton<CausticsFlipBook>
{
public:
    CausticsFlipBook() = default;
    ~CausticsFlipBook() override;

    // Replaces the series by count frames, played loops times per second of game time.
    // False (logged) at the first frame that cannot be loaded; those before it stay.
    bool Initialize(int32 count, float loops);
    // Drops every frame and the loads taken for them.
    void Clear();
    // True when the frame of the game time differs from the current one, which it becomes;
    // false without frames.
    bool Update();
    // Null without frames.
    NiSourceTexture* GetCurrentTexture() const;

    uint32 GetFrameCount() const { return static_cast<uint32>(m_Textures.size()); }
    uint32 GetCurrentFrame() const { return m_uCurrentFrame; }

private:
    STDvector<NiRefPtr<NiSourceTexture>> m_Textures;
    float m_fLoopsPerTimeUnit = 1.0f;
    uint32 m_uCurrentFrame = 0;
};

CausticsFlipBook* CAUSTICSFLIPBOOK();
