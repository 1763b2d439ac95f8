#pragma once
// Scene objects of one graphic data entry drawn together with one shader. Until batches
// come none is made: nothing is batchable, and a batch has no members to draw.
#include "base/utils/Types.h"

class NiCamera;
class NiRenderer;

class ShaderBatch
{
public:
    static bool IsBatchable() { return false; }
    // Process-wide: batches build merged geometry (else renderer batches only); the batches
    // changed since the last drawn pass.
    static inline bool s_bFullBatching = true;
    static inline bool s_bBatchesChanged = true;

    // Once per drawn pass, before the batches draw.
    void UpdateShaders(bool /*batchesChanged*/) {}
    // The number of geometries drawn.
    uint32 Draw(NiCamera* /*camera*/, NiRenderer* /*renderer*/) { return 0; }
    void DrawParticleSystems(NiCamera* /*camera*/) {}

    bool m_bHasParticles = false;
};
