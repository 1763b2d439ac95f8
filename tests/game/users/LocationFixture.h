#pragma once
// A location the user tests load and save: a data tree with a plane and a camera, a small
// terrain, a date, and objects made with a placement beside their data.
#include <string>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LoadSaveImpl.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace userstest
{
// Objects as the game makes them: a placement beside their data.
inline bool AddPlacement(GameObject* object)
{
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<bool>("active", false);
    object->AddVariable<bool>("nosave", false);
    object->AddVariable<int32, VAR_INT>("cell", 7);
    object->AddVariable<uint32>("parentid", 0);
    object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>());
    return true;
}

class LocationFixture : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteLocationData();
        StartData();
        // A location file carries its ground, which loads only into a terrain of some size.
        TERRAINIMPL()->m_bWaterSimulationRequested = false;
        TERRAIN()->NewTerrain(1, 5, 100.0f);
        GLOBALDATE()->SetDate(2011, 1, 1);
        m_previousNewObject = ObjectHostDouble::Shared().newObject;
        ObjectHostDouble::Shared().newObject = NewObjectVariables();
        CAMERASYSTEM()->SetMaster(0);
        GameObjectManager* manager = GameObjectManager::GetInstance();
        m_previousRemoval = ObjectHostDouble::Shared().removal;
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
        manager->RemoveAllObjects(false);
    }
    // The data the location's objects need; a fixture of the sample data writes its own.
    virtual void WriteLocationData()
    {
        WriteData("datatypes.ini", std::string("graphic = bool\n") + terraintest::kTerrainTypes);
        WriteData("terrain.ini", terraintest::kTerrainSettings);
        WriteData("plane/airliner.ini", "graphic = 1\n");
        WriteData("camera/master.ini", "graphic = 1\n");
    }
    // What every new object gets beside its data.
    virtual decltype(ObjectHostDouble::newObject) NewObjectVariables() const { return &AddPlacement; }

    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = m_previousRemoval;
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        if (LoadSaveImpl::Exists())
            LOADSAVE()->Destroy();
        if (AppTerrain::Exists())
            TERRAIN()->Destroy();
        TERRAINIMPL()->Destroy();
        CAMERASYSTEM()->SetMaster(0);
        DataTreeTest::TearDown();
    }

    void WriteLocation(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/levels/" + name, text);
    }
    WString Levels() const { return Sys(m_folder + "/levels"); }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }

    void (*m_previousRemoval)(uint32) = nullptr;
    decltype(ObjectHostDouble::newObject) m_previousNewObject = nullptr;
};
} // namespace userstest
