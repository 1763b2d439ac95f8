#include "game/app/GameObjectModelHost.h"

#include <unordered_map>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/actors/NavigatorController.h"
#include "game/app/ActorInfluenceAdapter.h"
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

    // Only actor controllers name themselves in an object. The controller is looked up anew
    // each time and its adapter bound to it again: no adapter answers for a controller the AI
    // system has let go.
    GameObjectController* FindController(const String& controllerName) override
    {
        if (controllerName.empty() || !AISystemImpl::Exists())
            return nullptr;
        auto* actors = AISYSTEM()->FindControllerAs<NavigatorController>(controllerName);
        if (!actors)
            return nullptr;
        return &m_adapters.insert_or_assign(actors, ActorInfluenceAdapter(*actors)).first->second;
    }

    // A node child goes through the collision system as every placed object does: its mesh
    // position, fine offsets and partition cell follow, and an obstacle's shape turns with it.
    // Off the mesh (or with no mesh loaded) the child still stands exactly at the point.
    bool MoveObjectTo(GameObjectPtr object, const NiPoint3& position) override
    {
        if (!CollisionSystemImpl::Exists())
            return GameObjectHost::MoveObjectTo(object, position);
        return COLLISIONSYSTEM()->MoveObjectTo(object, position);
    }
    void SetObjectRotation(GameObjectPtr object, float heading) override
    {
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->SetObjectRotation(object, heading);
        else
            GameObjectHost::SetObjectRotation(object, heading);
    }

    void OnObjectRemoved(uint32 id) override { AppGameObject::OnObjectRemoved(id); }

    // The node's place in the model (loaded for the question when it is not).
    bool GetNodeTransform(const WString& model, const WString& folder, NiPlacement& transform,
                          const String& node) override
    {
        return GraphicData::Exists() && GRAPHICDATA()->GetNodeWorldTransform(folder, model, node.c_str(), transform);
    }
    // The scene shows the parent's rebuilt graphic once it is taken out and added again.
    void RefreshInScene(GameObjectPtr object) override
    {
        if (!object || !GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->IsObjectAdded(object))
            return;
        GRAPHICSYSTEM()->RemoveObject(object->GetId());
        GRAPHICSYSTEM()->AddObject(object);
    }

private:
    std::unordered_map<NavigatorController*, ActorInfluenceAdapter> m_adapters;
};
} // namespace

GameObjectHost* GetGameObjectModelHost()
{
    static GameObjectModelHost s_host;
    return &s_host;
}
