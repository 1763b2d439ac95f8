#include "game/app/GameObjectModelHost.h"

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectHost.h"
#include "game/objects/AppGameObject.h"

namespace
{
class GameObjectModelHost : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override { return AppGameObject::AddStandardVariables(&object); }

    bool WritePath(const PathEnginePath* path, String& bytes) override
    {
        return CollisionSystemImpl::WritePathText(path, bytes);
    }

    PathEnginePath* ReadPath(const String& bytes) override { return CollisionSystemImpl::ReadPathText(bytes); }

    void OnObjectRemoved(uint32 id) override { AppGameObject::OnObjectRemoved(id); }
};
} // namespace

GameObjectHost* GetGameObjectModelHost()
{
    static GameObjectModelHost s_host;
    return &s_host;
}
