#include "game/build/TerraformSystem.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

TerraformSystem* TERRAFORMSYSTEM()
{
    return TerraformSystem::Instance();
}

TerraformSystem::TerraformSystem() = default;

TerraformSystem::~TerraformSystem() = default;

bool TerraformSystem::Initialize()
{
    return true;
}

void TerraformSystem::AddTerrainShaper(GameObjectPtr /*object*/) {}

void TerraformSystem::AddGroundLocker(GameObjectPtr /*object*/) {}

void TerraformSystem::RemoveGroundLocker(GameObjectPtr /*object*/) {}
