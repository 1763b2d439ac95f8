/*
 * Drops a leaving object's sprites from the frame's list and names each group's draw in the
 * draw-step trace.
 */
#include "base/graphics/SpriteBatch.h"

#include <algorithm>

#include "base/graphics/DrawStepTrace.h"

void SpriteBatch::RemoveObject(uint32 objectId)
{
    std::erase_if(m_kSprites, [objectId](const BatchSprite& sprite) { return sprite.m_uObjectId == objectId; });
}

void SpriteBatch::Draw(NiCamera* /*camera*/, bool group)
{
    drawsteps::Note(group ? "sprites, first group" : "sprites, second group");
}
