#include "game/app/GameObjectHost.h"

#include "game/objects/AppGameObjectHost.h"
#include "game/terrain/AppTerrain.h"

namespace
{
class GameObjectHost : public AppGameObjectHost
{
public:
    void UpdateClimateInfluence(GameObjectPtr object, bool remove) override
    {
        TERRAIN()->UpdateClimateInfluence(object, remove);
    }
};
} // namespace

AppGameObjectHost* GetGameObjectHost()
{
    static GameObjectHost s_host;
    return &s_host;
}
