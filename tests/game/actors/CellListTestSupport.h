#pragma once
// The cell lists' ground: issue 57's 65 x 65 collision fixture world with its cell templates
// from data, so that lawn, mud and way cells give their environment objects, an AI system
// with a stand-in actor controller whose need evaluation the test sets, and actors placed
// on cells by grid coordinates.
#include <fstream>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/ai/CellTemplateSupport.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace celllisttest
{
// The sample data's entry of the controller, its "maxrange" replaced by the one given.
inline std::string SampleEntry(const char* name, const std::string& range = std::string())
{
    std::ifstream in(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/controller/" + name + ".ini");
    std::string entry;
    for (std::string line; std::getline(in, line);)
        if (range.empty() || line.rfind("maxrange", 0) != 0)
            entry += line + "\n";
    return entry + range;
}

// The need evaluation answers as set, for every cell object and need.
class RatingActorController : public ActorController
{
public:
    AnimCode EvaluateNeedObject(GameObjectPtr, GameObjectPtr, int32, float& value) override
    {
        limits.push_back(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM()->m_iSettingB : 0);
        value = offer;
        return use;
    }
    AnimCode use = static_cast<AnimCode>(200);
    float offer = 0.5f;
    // The path query limit each rating saw.
    std::vector<int32> limits;
};

class CellWorldTest : public scantest::ScanWorldTest
{
protected:
    void SetUp() override
    {
        ScanWorldTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                       "collisioncontextadd = string_vector\nsize = vec3float\n"
                                       "maxrange = float\nmaxlistsize = ulong\ninteractorfront = bool\n");
        WriteData("environment/cellfrontier.ini",
                  "collisioncontextadd = standard, master\nsize = 100, 100, 0\n");
        for (const char* name : {"cellrockside", "cellwaterside"})
            WriteData(std::string("environment/") + name + ".ini", "collisioncontextadd = standard\n");
        WriteData("environment/cellwayside.ini", "collisioncontextadd = visitor\n");
        // Cells one may stand at to use them: their front side is open.
        for (const char* name : {"cellwater", "cellmud", "celllawn"})
            WriteData(std::string("environment/") + name + ".ini",
                      "size = 100, 100, 0\ninteractorfront = true\n");
        AISYSTEM()->AddController("rating", m_rating = new RatingActorController);
        NeedCodes::InitializeTables();
    }
    void TearDown() override
    {
        NeedCodes::Release();
        AISYSTEM()->Destroy();
        ScanWorldTest::TearDown();
    }
    // The painted world; only the cell templates made while it loads get the template variables.
    void LoadCells(int cellSize)
    {
        bool (*saved)(GameObject*) = ObjectHostDouble::Shared().newObject;
        ObjectHostDouble::Shared().newObject = &celltemplatetest::DeclareCellVariables;
        Load(cellSize, true);
        ObjectHostDouble::Shared().newObject = saved;
    }
    // The controller registered as the game registers it, reading its entry written from data,
    // on the painted world with cells 1000 apart (paths of thousands of units and distances
    // beyond 46,341 fit).
    template <class Controller> Controller* StartController(const char* name, const std::string& data)
    {
        WriteData(std::string("controller/") + name + ".ini", data);
        StartData();
        LoadCells(1000);
        AISYSTEM()->AddController(name, new Controller);
        return static_cast<Controller*>(AISYSTEM()->FindController(name));
    }

    // An animal of the collision world standing on the cell (x, y) with the lists' variables
    // (way sides do not block animals).
    GameObjectPtr PlaceLister(uint32 id, int x, int y, float influence = 1000.0f) const
    {
        GameObjectPtr actor = PlaceActor(id, At(x, y), "animal", {});
        actor->AddVariable<float>("influenceradius", influence);
        actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
        actor->AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>());
        actor->m_sActorControllerName = "rating";
        return actor;
    }

    celltemplatetest::CollisionSurfaceRoles m_fixtureRoles;
    RatingActorController* m_rating = nullptr;
};
} // namespace celllisttest
