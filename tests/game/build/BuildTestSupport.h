#pragma once
// The build tests' world: objects of kinds the test writes, the object host's removals
// recorded into the undo history as the game's host does, a fresh build system and undo
// history per test.
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiColorA.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "platform/win32/Win32.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/objects/LifecycleTestSupport.h"
#include "tests/support/TestSupport.h"

namespace buildtest
{
class UndoRecordingHost : public objecthosttest::RecordingObjectHost
{
public:
    void RecordUndo(GameObjectPtr object) override { UNDOSYSTEM()->RecordRemoved(object, true); }
    // As the game's host: an activated fence part takes its length from its ends.
    void UpdateFenceConnectionPoints(GameObjectPtr fence) override { BUILDSYSTEM()->UpdateFenceConnectionPoints(fence); }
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
    // The data scan of the test's root (the terrain's types and settings written first) and a
    // terrain of side x side vertices of 100-unit cells, flat at 10; none when either fails.
    TerrainImpl* StartFlatTerrain(int32 side)
    {
        testsupport::WriteFile(m_folder + "/root/data/datatypes.ini", terraintest::kTerrainTypes);
        testsupport::WriteFile(m_folder + "/root/data/terrain.ini", terraintest::kTerrainSettings);
        WriteData();
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder + "/root"));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        if (!data->Init())
            return nullptr;
        TerrainImpl* terrain = TERRAINIMPL();
        terrain->m_bWaterSimulationRequested = false;
        // Its settings entry is filled from the file, not from the kinds.
        ObjectHostDouble::Shared().dataFill = nullptr;
        const bool made = terrain->Init(1, side, 100.0f, 1, false);
        ObjectHostDouble::Shared().dataFill = &lifecycletest::FillFromKinds;
        if (!made)
            return nullptr;
        for (float& h : terrain->m_kGroundGrid.Heights().GetCells())
            h = 10.0f * terrain->GetInvWorldSize();
        return terrain;
    }
    // The economy blocking construction: below a deposit of 100 once a location's block is
    // loaded, the deposit just under it. EndBlocking lets it go.
    static ::testing::AssertionResult BlockConstruction()
    {
        EcoSimImpl* economy = ECOSIM();
        economy->Configure({"construction"}, {100}, {500});
        const std::string folder = testsupport::MakeTempFolder("buildeco");
        testsupport::WriteFile(folder + "/loc.xml", "<ecosim><deposit.ll>0</deposit.ll></ecosim>");
        XMLFile file;
        if (!file.Open(ToWString16(win32::FromFileSystemPath(folder + "/loc.xml")), XMLFile::MODE_READ) ||
            !economy->Load(file))
            return ::testing::AssertionFailure() << "no economy block loaded";
        file.Close();
        economy->Transaction("construction", 1, 1.0f, true, false);
        if (!economy->IsAccountBlocked("construction"))
            return ::testing::AssertionFailure() << "construction is not blocked";
        return ::testing::AssertionSuccess();
    }
    static void EndBlocking()
    {
        ECOSIM()->Configure({}, {}, {});
        ECOSIM()->Reset();
    }
    // More data entries of a test, written before the data scan.
    virtual void WriteData() {}
    void Write(const std::string& entry, const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/root/data/" + entry, text);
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
