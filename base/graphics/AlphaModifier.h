#pragma once
// Fades a weather particle out during its last second of life. The first particle emitted
// into a system without colours gives the system white colours that the fade can change.
// Shared by every weather effect that asks for it; keeps the engine modifier's type record.
#include "engine/particles/NiPSysModifier.h"

class AlphaModifier : public NiPSysModifier
{
public:
    AlphaModifier();

    void Update(float time, NiPSysData* data) override;
    void InitializeNewParticle(NiPSysData* data, std::uint16_t index) override;
    void SetActive(bool active) override;
};
