#pragma once
// The game's terrain as far as its climate grid goes: heat radiators and cooling units
// (HEATRADIATOR, COOLINGUNIT) change the climate values around them. Until the grid
// itself comes, an update is only recorded ("AppTerrain::UpdateClimateInfluence 12",
// "AppTerrain::RemoveClimateInfluence 12").
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"

class AppTerrain : public Singleton<AppTerrain>
{
public:
    // Takes the object's influence into account again, or drops it with remove.
    void UpdateClimateInfluence(GameObjectPtr object, bool remove);
};

AppTerrain* APPTERRAIN();
