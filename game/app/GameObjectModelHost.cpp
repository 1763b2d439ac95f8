#include "game/app/GameObjectModelHost.h"

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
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
};
} // namespace

GameObjectHost* GetGameObjectModelHost()
{
    static GameObjectModelHost s_host;
    return &s_host;
}
