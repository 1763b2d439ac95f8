/*
 * Puts the shared singletons into a known state before a test and gives them back afterwards. A
 * test fills the table of kinds after SetUp, which clears it, and before it makes an object; the
 * object host then calls FillFromKinds, which declares the common variables and lets the kind add
 * its own. Make stops at that point, while Create also runs the creation steps of AppGameObject.
 * Removing an object leads to AppGameObject::OnObjectRemoved for as long as the fixture is set up.
 */
#pragma once
// Shared by the lifecycle tests: objects are made from a table of kinds that the test
// writes (name -> the variables its data would give), the object manager runs the
// deactivation hooks on removal, the object host records its calls, and the network mode is
// chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "support/CallRecord.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objects/RecordingObjectHost.h"

namespace lifecycletest
{
using Kind = std::function<void(GameObject&)>;

// Exists for its network mode, which SetMode changes; the overrides do no work.
class TestApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

// The table is a static inside an inline function, so all test files that include this share one.
// It outlives a test, which is why both SetUp and TearDown clear it.
inline std::map<WString, Kind>& Kinds()
{
    static std::map<WString, Kind> kinds;
    return kinds;
}

// The variables every object of these tests has, as the standard variables would give.
inline void DeclareCommon(GameObject& object)
{
    // Objects start inactive; a test that needs an active one sets the flag or activates it.
    object.AddVariable<bool>("active", false);
    object.AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object.AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object.AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
    // Full extents: the graphic set-up keeps DIMENSION at their half.
    object.AddVariable<NiPoint3>("size", NiPoint3(2.0f, 2.0f, 2.0f));
    object.AddVariable<cPosition>("position", cPosition());
    object.AddVariable<float>("fineposx", 0.0f);
    object.AddVariable<float>("fineposy", 0.0f);
    object.AddVariable<uint32>("parentid", 0u);
    object.AddVariable<uint32>("ownerid", 0u);
    for (const char* list : {"childidlist", "limbidlist", "layeridlist", "linkedobjects"})
        object.AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
}

// Common variables come first, so a kind can already read and change them. A name without a kind
// is no failure: the object just has the common ones.
inline bool FillFromKinds(GameObject* object)
{
    DeclareCommon(*object);
    const auto found = Kinds().find(object->GetName());
    if (found != Kinds().end())
        found->second(*object);
    return true;
}

class LifecycleTest : public objecttest::ObjectTest
{
protected:
    // The order matters: leftovers of earlier tests are removed while the former removal hook is
    // still in place, so they do not run through the deactivation of AppGameObject.
    void SetUp() override
    {
        ObjectTest::SetUp();
        Kinds().clear();
        m_previousApplication = GetBaseApplication();
        SetBaseApplication(&m_application);
        ObjectHostDouble::Shared().dataFill = &FillFromKinds;
        // Clears a hook that another fixture in the same program may have set.
        ObjectHostDouble::Shared().newObject = nullptr;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        m_previousRemoval = ObjectHostDouble::Shared().removal;
        manager->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
        for (const HashKey key : {PORTAL, MULTITARGETPORTAL, LOCATIONENTRANCE, WAY})
            manager->AddIndexKey(key);
        ObjectsHost::Install(&m_objectHost);
        // A fixed seed makes random choices repeat from run to run.
        MTRand::Instance()->Seed(5489u);
        CallRecord::Enable(true);
    }
    void TearDown() override
    {
        // Recording ends before the clean-up, so calls made while removing objects are not
        // recorded.
        CallRecord::Enable(false);
        ObjectsHost::Install(nullptr);
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // Runs with the lifecycle hook still installed; the former one is put back on the next
        // line.
        manager->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = m_previousRemoval;
        SetBaseApplication(m_previousApplication);
        Kinds().clear();
        ObjectTest::TearDown();
    }

    void SetMode(uint32_t mode) { m_application.m_uNetworkMode = mode; }

    // An object of a kind through the object manager alone (no creation steps).
    static GameObjectPtr Make(const WString& name, uint32 id = 0)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->CreateObject(&object, name, u"test", id);
        return object;
    }
    // Places the object at (10, 20, 0), so a test can tell a position set at creation from the
    // zero that DeclareCommon gives.
    static GameObjectPtr Create(const WString& name, uint32 id = 0, float direction = 0.0f,
                                bool activate = false)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, u"test", NiPoint3(10.0f, 20.0f, 0.0f), direction, activate,
                                    0, id, 0);
        return object;
    }
    static GameObjectPtr Find(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    static STDvector<uint32>& Ids(const GameObjectPtr& object, HashKey list)
    {
        return object->GetVariable<STDvector<uint32>>(list);
    }
    // The recorded lines that contain part, in order.
    static std::vector<std::string> Lines(const std::vector<std::string>& record, const std::string& part)
    {
        // An empty result means that no call containing the part was recorded.
        std::vector<std::string> out;
        std::copy_if(record.begin(), record.end(), std::back_inserter(out),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
        return out;
    }

    TestApplication m_application;
    objecthosttest::RecordingObjectHost m_objectHost;

private:
    BaseApplication* m_previousApplication = nullptr;
    decltype(ObjectHostDouble::removal) m_previousRemoval = nullptr;
};
} // namespace lifecycletest
