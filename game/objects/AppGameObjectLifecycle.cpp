#include "game/objects/AppGameObject.h"

#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"

void AppGameObject::OnObjectActivated(GameObjectPtr object)
{
    if (!object)
        return;
    GRAPHICSYSTEM()->AddObject(object);
    CAMERASYSTEM()->AddCamera(object);
    LIGHTSYSTEM()->AddLight(object);
}
