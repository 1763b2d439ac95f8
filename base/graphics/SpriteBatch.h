#pragma once
// The camera-facing sprites of a frame (indication sprites over objects), collected until
// the batch that draws them in sets from the sprite atlases comes; each frame starts empty.
// Icons and far billboards will join them here. Its draws are named to the draw-step trace.
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"

class NiCamera;

struct BatchSprite
{
    uint32 m_uObjectId = 0;
    uint32 m_uSpriteId = 0;
    NiPoint3 m_kPosition;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    NiColorA m_kColour;
    // The point the sprite faces, unless it lies along the master light's direction.
    NiPoint3 m_kFacing;
    bool m_bAlongLight = false;
};

class SpriteBatch
{
public:
    void BeginFrame() { m_kSprites.clear(); }
    void AddSprite(const BatchSprite& sprite) { m_kSprites.push_back(sprite); }
    // The object's sprites leave the frame.
    void RemoveObject(uint32 objectId);
    // The sprite sets of one group: group true, the first (drawn with the scene's alpha
    // stage), false the second (after the alpha plants and with the water).
    void Draw(NiCamera* camera, bool group);
    // An estimate for the memory statistics: no sprite is registered and no atlas group
    // made yet, so only the fixed part.
    uint32 GetMemorySize() const { return 56; }

    STDvector<BatchSprite> m_kSprites;
};
