#include "game/build/TerraformSystem.h"

TerraformSystem* TERRAFORMSYSTEM()
{
    return TerraformSystem::Instance();
}

TerraformSystem::TerraformSystem() = default;

TerraformSystem::~TerraformSystem() = default;
