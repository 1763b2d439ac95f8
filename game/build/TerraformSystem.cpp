#include "game/build/TerraformSystem.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"

TerraformSystem* TERRAFORMSYSTEM()
{
    return TerraformSystem::Instance();
}

TerraformSystem::TerraformSystem() = default;

TerraformSystem::~TerraformSystem() = default;

bool TerraformSystem::Initialize()
{
    CallRecord::Add("TerraformSystem::Initialize");
    return true;
}

void TerraformSystem::AddTerrainShaper(GameObjectPtr object)
{
    if (object && object->GetBoolVariable(TERRAFORMER))
        CallRecord::Add("TerraformSystem::AddTerrainShaper", object->GetId());
}

void TerraformSystem::AddGroundLocker(GameObjectPtr object)
{
    if (object && object->GetBoolVariable(GROUNDLOCKER))
        CallRecord::Add("TerraformSystem::AddGroundLocker", object->GetId());
}

void TerraformSystem::RemoveGroundLocker(GameObjectPtr object)
{
    if (object && object->GetBoolVariable(GROUNDLOCKER))
        CallRecord::Add("TerraformSystem::RemoveGroundLocker", object->GetId());
}
