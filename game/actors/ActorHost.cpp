/*
 * Default host answers: water depth comes from the terrain rule, object sounds from the audio
 * system while one exists.
 */
#include "game/actors/ActorHost.h"

#include "base/application/audio/AudioSystem.h"
#include "base/terrain/WaterDepth.h"

float ActorHost::GetWaterDepthAt(TerrainImpl* terrain, float x, float y, bool flag)
{
    // Without the leading :: the name would find this method, which would then call itself.
    return ::GetWaterDepthAt(terrain, x, y, flag);
}

uint32 ActorHost::FindObjectSound(uint32 objectId, HashKey key)
{
    return AudioSystem::Exists() ? AUDIOSYSTEM()->GetObjectSound(objectId, key) : 0;
}

void ActorHost::PlayObjectSound(GameObjectPtr object, uint32 handle, bool loop)
{
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->PlayObjectSound(object, handle, loop);
}

void ActorHost::ReleaseSound(uint32 handle)
{
    // 0 is what FindObjectSound answers for no sound.
    if (handle != 0 && AudioSystem::Exists())
        AUDIOSYSTEM()->ReleaseSound(handle);
}
