#pragma once
// The build tests' world: objects of kinds the test writes, the object host's removals
// recorded into the undo history as the game's host does, a fresh build system and undo
// history per test.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiColorA.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "tests/game/objects/LifecycleTestSupport.h"

namespace buildtest
{
class UndoRecordingHost : public objecthosttest::RecordingObjectHost
{
public:
    void RecordUndo(GameObjectPtr object) override { UNDOSYSTEM()->RecordRemoved(object, true); }
};

class BuildTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        ObjectsHost::Install(&m_undoHost);
        Reset();
        // A crate: an obstacle that is coloured by the placement mark.
        Kinds()[u"crate"] = [](GameObject& o) {
            o.AddVariable<bool>("obstacle", true);
            o.AddVariable<NiColorA>("colorfortexset0", NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
            o.AddVariable<int32, VAR_INT>("cell", -1);
        };
    }
    void TearDown() override
    {
        Reset();
        ObjectsHost::Install(nullptr);
        LifecycleTest::TearDown();
    }
    static void Reset()
    {
        UNDOSYSTEM()->Clear();
        BuildSystemImpl* build = BUILDSYSTEM();
        build->m_uiBuildObjectId = 0;
        build->m_uiHeldActorId = 0;
        build->m_bMovingExisting = false;
        build->m_bGridBased = false;
        build->m_iMode = 0;
        build->m_fHeightOffset = 0.0f;
    }
    static std::map<WString, lifecycletest::Kind>& Kinds() { return lifecycletest::Kinds(); }
    static bool Exists(uint32 id) { return static_cast<bool>(Find(id)); }
    static std::size_t Count(const WString& name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"test", name);
        return ids.size();
    }

    UndoRecordingHost m_undoHost;
};
} // namespace buildtest
