#pragma once
// A graphics system with a scene filled by hand for the per-frame tests: game objects with the
// variables every scene object carries, scene objects with a bare root node, and a camera at
// the origin looking along +x (so an object at (d, 0, 0) is d away).
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/ModelGraphicObject.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace frametest
{
// Scene objects whose graphic data is missing still come into being, unloaded.
class FrameGraphicSystem : public GraphicSystemImpl
{
public:
    GraphicObject* CreateGraphicObject(bool, bool, const WString& name, const WString& folder) override
    {
        ++m_iBuilt;
        auto* object = new (PoolOfKind(GraphicObject::kKindScene).Allocate()) ModelGraphicObject(folder, name);
        object->m_iKind = GraphicObject::kKindScene;
        return object;
    }
    int m_iBuilt = 0;
};

class FrameTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        NiD3DShaderFramework::Startup();
        GetGraphicSettings() = GraphicSettings{};
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
        AITIME()->SetCount(0);
        m_system->m_pIndicationSystem = std::make_unique<IndicationSystem>();
        m_system->ResetDrawList();
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10000.0f, false));
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        m_system.reset();
        m_manager->RemoveAllObjects(false);
        GetGraphicSettings() = GraphicSettings{};
        AITIME()->SetCount(0);
        NiD3DShaderFramework::Shutdown();
        ObjectTest::TearDown();
    }

    // A drawable game object at (x, 0, 0), hide distance 1000.
    GameObjectPtr Make(uint32 id, float x = 100.0f)
    {
        GameObjectPtr object(GameObject::New(u"crate", u"props", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, 0.0f, 0.0f));
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
        object->AddVariable<float>("scale", 1.0f);
        object->AddVariable<float>("timescale", 1.0f);
        object->AddVariable<float>("time", 0.0f);
        object->AddVariable<bool>("actor", false);
        object->m_fHideDistance = 1000.0f;
        object->UpdateBound();
        m_manager->AddObject(object);
        return object;
    }

    // The object's scene object: a bare root, entered into the scene table.
    ModelGraphicObject* Enter(const GameObjectPtr& object, int32 entryId = 1)
    {
        auto* graphic = new (m_system->PoolOfKind(GraphicObject::kKindScene).Allocate())
            ModelGraphicObject(u"props", u"crate");
        graphic->m_iKind = GraphicObject::kKindScene;
        graphic->m_iEntryId = entryId;
        graphic->m_spRoot = new NiNode;
        graphic->m_ulObjectId = object->GetId();
        m_system->RegisterSceneObject(graphic, object);
        return graphic;
    }

    void Frame(uint32 mode = GraphicSystemImpl::kRenderNormal)
    {
        m_system->m_uRenderMode = mode;
        m_system->PrepareFrame();
        m_system->UpdateFrame(m_spCamera, 0.5f, nullptr);
    }

    bool Listed(const GraphicObject* object) const
    {
        for (uint16 i = 0; i < m_system->GetDrawCount(); ++i)
            if (m_system->GetDrawEntries()[i].m_pGraphicObject == object)
                return true;
        return false;
    }

    std::unique_ptr<FrameGraphicSystem> m_system = std::make_unique<FrameGraphicSystem>();
    GameObjectManager* m_manager = nullptr;
    NiRefPtr<NiCamera> m_spCamera;
};
} // namespace frametest
