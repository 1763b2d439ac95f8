#pragma once
// The game's terrain as far as its climate grid goes: heat radiators and cooling units
// (HEATRADIATOR, COOLINGUNIT) change the climate values around them. Until the grid
// itself comes, an update is only recorded ("AppTerrain::UpdateClimateInfluence 12",
// "AppTerrain::RemoveClimateInfluence 12").
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class AppTerrain : public Singleton<AppTerrain>
{
public:
    // Takes the object's influence into account again, or drops it with remove.
    void UpdateClimateInfluence(GameObjectPtr object, bool remove);

    // The terrain's block of a location file. Until the block comes, nothing is stored;
    // a load sets the cell partition and the collision world up over the terrain as it
    // stands.
    bool Load(XMLFile& file);
    bool Save(XMLFile& file, int32 version);
};

AppTerrain* APPTERRAIN();
