#include "base/graphics/SpriteBatch.h"

#include <algorithm>

void SpriteBatch::RemoveObject(uint32 objectId)
{
    std::erase_if(m_kSprites, [objectId](const BatchSprite& sprite) { return sprite.m_uObjectId == objectId; });
}
