#pragma once
// The economic simulation of a location. So far its block of the location file
// ("ecosim"), which carries the start deposit a new game sets.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class EcoSimImpl : public Singleton<EcoSimImpl>
{
public:
    // False when the file has no "ecosim" element; the deposit then stays.
    bool Load(XMLFile& file);
    bool Save(XMLFile& file);

    // Whether the actor may enter the building (settling its fee). So far every actor may.
    bool CheckEntrance(GameObjectPtr actor, GameObjectPtr building);
    // Whether the object draws the actor for the need, and whether it can serve it there. So
    // far every object does and can.
    bool IsAttractiveFor(GameObjectPtr actor, GameObjectPtr object, int32 need, bool flag);
    bool CanServe(GameObjectPtr actor, GameObjectPtr object, int32 need, bool flag);

    int64 m_iDeposit = 0;
    // The money the money display shows; a new game starts it at 0.
    int64 m_iMoney = 0;
};

EcoSimImpl* ECOSIM();
