#include "game/objectwindows/ObjectAction.h"

bool ObjectAction::UsePortal(GameObjectPtr /*portal*/, bool /*testOnly*/)
{
    return false;
}

GameObjectPtr ObjectAction::GetFrontObject(GameObjectPtr /*actor*/, float /*width*/, int32 /*rays*/,
                                           bool /*movingAgents*/, const String& /*collisionType*/, float /*length*/)
{
    return GameObjectPtr();
}
