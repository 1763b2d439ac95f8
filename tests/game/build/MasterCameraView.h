#pragma once
// The build tests' master camera: the tests of what the path tools see under the mouse.
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "engine/main/RecordingRenderer.h"
#include "support/MouseAt.h"

namespace buildtest
{
// The master camera at (0, 0, height) looking along +x, pitched 0.5 down (or up), over an
// 800 x 600 view with the mouse in its middle: the middle's ray meets the ground height / tan(0.5)
// ahead.
class MasterCameraView
{
public:
    explicit MasterCameraView(float height, float pitch = -0.5f) : m_mouse(400, 300)
    {
        m_renderer = new RecordingRenderer;
        m_renderer->m_uiWidth = 800;
        m_renderer->m_uiHeight = 600;
        GRAPHICSYSTEM();
        GameObjectPtr camera(GameObject::New(u"cam", u"camera", false));
        camera->SetId(1);
        camera->AddVariable<bool>("camera", true);
        camera->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, height));
        camera->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        camera->AddVariable<NiPoint3>("offset", NiPoint3::ZERO);
        camera->AddVariable<NiPoint3>("heading", NiPoint3(0.0f, pitch, 0.0f));
        camera->AddVariable<float>("nearplane", 1.0f);
        camera->AddVariable<float>("farplane", 1000.0f);
        camera->AddVariable<float>("zoom", 1.0f);
        camera->AddVariable<float>("lodscale", 1.0f);
        GameObjectManager::GetInstance()->AddObject(camera);
        m_camera = camera;
    }
    ~MasterCameraView()
    {
        CAMERASYSTEM()->RemoveAllCameras();
        CAMERASYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveObject(1);
        GRAPHICSYSTEM()->Destroy();
    }
    MasterCameraView(const MasterCameraView&) = delete;
    MasterCameraView& operator=(const MasterCameraView&) = delete;

    bool Look()
    {
        if (!CAMERASYSTEM()->AddCamera(m_camera))
            return false;
        CAMERASYSTEM()->SetMaster(1);
        return true;
    }
    // How far ahead the middle's ray from this height meets the ground.
    static float Ahead(float height) { return height / std::tan(0.5f); }

private:
    const testsupport::MouseAt m_mouse;
    NiRefPtr<RecordingRenderer> m_renderer;
    GameObjectPtr m_camera;
};
} // namespace buildtest
