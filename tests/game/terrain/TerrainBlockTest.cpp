/*
 * Saves a small terrain through the game terrain, loads it back and checks what survives and what
 * is refused. The fixture fills the grid of m_terrain and keeps copies of its cells and heights;
 * SaveTo and LoadFrom go through TERRAIN(), which writes and replaces that same grid. Tests
 * usually resize the terrain or change the global date and id counter between saving and loading,
 * so a value that passes must have come from the file. Damage is applied to the parsed document
 * just before the load, so one saved file serves many cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/XMLFile.h"
#include "game/terrain/AppTerrain.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// A terrain of 2 tiles of 3 vertices (5 x 5 vertices) whose cells all differ, saved into a
// file and loaded back into a terrain sized otherwise.
class TerrainBlock : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(2, 3, 100.0f, 1));
        STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
        STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const float f = static_cast<float>(i);
            // Heights run from -0.01 in cell 0 to 0.014 in cell 24, so both signs are saved.
            heights[i] = 0.001f * f - 0.01f;
            cells[i].m_uBaseSurface = cells[i].m_uShownSurface = static_cast<uint32>(i % 7);
            cells[i].m_fSnow = f / 50.0f;
            // Values such as 1/3 and 1/7 use the full precision of a float, so the exact
            // comparison after the load fails if the file rounds them.
            cells[i].m_fWetness = 1.0f / (f + 3.0f);
            // Every third cell is blocked and the others carry the wet stage, so each cell has
            // exactly one of the two flags to bring back.
            cells[i].m_uFlags = i % 3 == 0 ? SurfaceData::kBlocked : SurfaceData::kWetStage;
            cells[i].m_fDecay = f / 25.0f;
        }
        m_terrain->m_fMinHeight = -300.0f;
        m_terrain->m_fMaxHeight = 900.0f;
        // Both members are copies taken after the filling. They stay as they are when a load or
        // Init replaces the grid.
        m_saved = m_terrain->m_kGroundGrid.Surfaces().GetCells();
        m_heights = heights;
    }
    void TearDown() override
    {
        // The game terrain is destroyed only if a test brought it into being, and before the base
        // fixture takes its own terrain down.
        if (AppTerrain::Exists())
            TERRAIN()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TerrainTest::TearDown();
    }

    bool SaveTo(const char* name, int32 version)
    {
        XMLFile file;
        EXPECT_TRUE(file.Open(Path(name), XMLFile::MODE_WRITE));
        const bool saved = TERRAIN()->Save(file, version);
        // Close comes first in the condition, so the file is closed even when Save refused the
        // terrain.
        return file.Close() && saved;
    }
    // Loads the file, after edit has changed its document (null: unchanged).
    bool LoadFrom(const char* name, const std::function<void(XML&)>& edit = {})
    {
        // The edit works on the document in memory after Open has read it. The file on disk stays
        // undamaged and can be loaded again.
        XMLFile file;
        EXPECT_TRUE(file.Open(Path(name), XMLFile::MODE_READ));
        if (edit)
            edit(file.GetDocument());
        return TERRAIN()->Load(file);
    }

    STDvector<SurfaceData> m_saved;
    STDvector<float> m_heights;
};

XML::Node* Ground(XML& document)
{
    // The callers use the result without checking it, so the document must hold a ground node, as
    // one saved from a terrain with cells does.
    return document.FindNode(nullptr, "ground");
}

TEST_F(TerrainBlock, RoundTripKeepsEveryCellAndWritesTheSameBytes)
{
    // A lock held during the save must not come back: the loop below expects a count of 0 for
    // every cell, this one included.
    m_terrain->m_kLockCounter.Lock(4);
    ASSERT_TRUE(SaveTo("a.xml", 70));
    ASSERT_TRUE(m_terrain->Init(1, 3, 10.0f, 1)); // another size, to be replaced
    ASSERT_TRUE(LoadFrom("a.xml"));

    // Neighbouring tiles share their edge vertices, so the side is 2 * (3 - 1) + 1 = 5 and the
    // world measures 4 * 100 = 400 units.
    ASSERT_EQ(m_terrain->GetSize(), 5);
    EXPECT_EQ(m_terrain->GetWorldSize(), 400.0f);
    EXPECT_EQ(m_terrain->m_kGroundGrid.Heights().GetCells(), m_heights);
    EXPECT_EQ(m_terrain->m_fMinHeight, -300.0f);
    EXPECT_EQ(m_terrain->m_fMaxHeight, 900.0f);
    const STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].m_uBaseSurface, m_saved[i].m_uBaseSurface);
        EXPECT_EQ(cells[i].m_fSnow, m_saved[i].m_fSnow);
        EXPECT_EQ(cells[i].m_fWetness, m_saved[i].m_fWetness);
        EXPECT_EQ(cells[i].m_fDecay, m_saved[i].m_fDecay);
        // Every loaded cell is free; a blocked one shows the full overlay.
        const bool blocked = i % 3 == 0;
        // The border flag is masked out because the fixture never set it; the other flags must
        // match exactly.
        EXPECT_EQ(cells[i].m_uFlags & ~SurfaceData::kBorder,
                  (blocked ? SurfaceData::kBlocked : SurfaceData::kWetStage) | SurfaceData::kFree);
        EXPECT_EQ(cells[i].m_fOverlayValue, blocked ? 1.0f : 0.0f);
        EXPECT_EQ(m_terrain->m_kLockCounter.GetCount(static_cast<int32>(i)), 0);
    }

    // The first file was saved before a load had added the free flags, so it is not the one
    // compared. Both b.xml and c.xml are saved from loaded terrains and must be equal byte for
    // byte.
    ASSERT_TRUE(SaveTo("b.xml", 70));
    ASSERT_TRUE(LoadFrom("b.xml"));
    ASSERT_TRUE(SaveTo("c.xml", 70));
    EXPECT_EQ(testsupport::ReadFile(m_folder + "/b.xml"), testsupport::ReadFile(m_folder + "/c.xml"));
}

TEST_F(TerrainBlock, OldVersionsCarryTheIdCounterAndTheDateIsPacked)
{
    GLOBALDATE()->SetDate(2011, 3, 15);
    GameObjectManager::s_uHighestId = 41234;
    for (const int32 version : {69, 70})
    {
        SCOPED_TRACE(version);
        ASSERT_TRUE(SaveTo("v.xml", version));
        XMLFile file;
        ASSERT_TRUE(file.Open(Path("v.xml"), XMLFile::MODE_READ));
        uint32 date = 0;
        EXPECT_TRUE(file.Read("date", &date));
        // The year sits above bit 16, the month in the next byte and the day in the lowest: 2011,
        // 3 and 15 give 0x07DB030F.
        EXPECT_EQ(date, 2011u * 65536u + 3u * 256u + 15u);
        uint32 maxId = 0;
        const bool hasSection = file.EnterTag("terrain", true);
        // Version 70 is the first without the terrain section, so only the file of version 69
        // still holds the counter.
        EXPECT_EQ(hasSection, version < 70);
        if (hasSection)
        {
            EXPECT_TRUE(file.Read("maxid", &maxId));
            EXPECT_EQ(maxId, 41234u);
        }
    }
    // This date goes into the files saved below. Each load is preceded by another date, so finding
    // 1999 at the end proves that it was read back.
    GLOBALDATE()->SetDate(1999, 1, 1);
    // A newer file's "terrain" element holds its object count: the counter never falls into
    // the location's ids, nor into those given only explicitly.
    const struct
    {
        uint32 stored;
        uint32 loaded;
    } counters[] = {{6, 30001}, {30001, 30001}, {41234, 41234}, {0xFFFFFFFFu, GameObjectManager::kReservedIds - 1}};
    // A stored 6 is raised to 30001, 30001 and 41234 pass unchanged, and the largest 32-bit value
    // is cut to the last id below the reserved ones.
    for (const auto& counter : counters)
    {
        SCOPED_TRACE(counter.stored);
        GameObjectManager::s_uHighestId = counter.stored;
        ASSERT_TRUE(SaveTo("old.xml", 69));
        // None of the expected results is 5, so a load that left the counter alone would fail.
        GameObjectManager::s_uHighestId = 5;
        GLOBALDATE()->SetDate(2011, 3, 15);
        ASSERT_TRUE(LoadFrom("old.xml"));
        EXPECT_EQ(GameObjectManager::s_uHighestId, counter.loaded);
    }
    EXPECT_EQ(GLOBALDATE()->m_iYear, 1999);
    EXPECT_EQ(GLOBALDATE()->m_iMonth, 1);
    EXPECT_EQ(GLOBALDATE()->m_iDay, 1);
}

TEST_F(TerrainBlock, WithoutGroundTheTerrainKeepsItsSize)
{
    ASSERT_TRUE(SaveTo("a.xml", 70));
    ASSERT_TRUE(m_terrain->Init(1, 3, 10.0f, 1));
    // A missing ground node is no error, unlike a damaged one: the load succeeds and the side of 3
    // from Init stays, which gives 3 * 3 = 9 cell objects.
    ASSERT_TRUE(LoadFrom("a.xml", [](XML& document) { document.GetRoot().erase("ground"); }));
    EXPECT_EQ(m_terrain->GetSize(), 3);
    // The game terrain was set up anew for the kept size.
    EXPECT_EQ(TERRAIN()->m_CellObjects.size(), 9u);
}

TEST_F(TerrainBlock, DamagedBlocksFailTheLoad)
{
    ASSERT_TRUE(SaveTo("a.xml", 70));
    struct Case
    {
        const char* what;
        std::function<void(XML&)> edit;
    };
    const auto resize = [](const char* name, std::size_t size)
    {
        // The returned edit captures by copy because it runs after resize has returned. New
        // entries get 0.5, an ordinary number, so the wrong length is the only damage.
        return [=](XML& document)
        {
            XML::Entry& entry = Ground(document)->find(std::string_view(name))->second;
            entry.GetVector<float>()->resize(size, 0.5f);
        };
    };
    // Each entry breaks one rule of a block with 25 cells. 40000 tiles give a side of 80001, whose
    // square is far beyond 2^30. A tile side of 16000 gives 31999, whose square is still below
    // 2^30, so only the comparison with the stored count can refuse it. A cell size of 4194304 is
    // 2^22, and four cells make a world of 2^24.
    const Case cases[] = {
        {"no surface count", [](XML& d) { d.FindNode(nullptr, "idxsurfacetable")->erase("numsurfacelabels"); }},
        {"no tile count", [](XML& d) { Ground(d)->erase("numtiles"); }},
        {"no cell size", [](XML& d) { Ground(d)->erase("cellsize"); }},
        {"no cell count", [](XML& d) { Ground(d)->erase("numcells"); }},
        {"wrong cell count", [](XML& d) { XML::SetValue<int32>(d, "numcells", 24, Ground(d)); }},
        {"lattice beyond 2^30 entries", [](XML& d) { XML::SetValue<int32>(d, "numtiles", 40000, Ground(d)); }},
        // Refused before sizing: the stored count does not fit, and gigabytes are not reserved.
        {"tile side beyond the stored count",
         [](XML& d) { XML::SetValue<int32>(d, "numcellspertileside", 16000, Ground(d)); }},
        // A refused sizing leaves no cells: an empty block must not pass as that terrain.
        {"refused lattice with empty arrays",
         [](XML& d)
         {
             XML::Node* ground = Ground(d);
             XML::SetValue<int32>(d, "numtiles", 40000, ground);
             // The count of 0 agrees with the emptied arrays, so comparing them finds nothing
             // wrong; the load has to fail because the sizing was refused.
             XML::SetValue<int32>(d, "numcells", 0, ground);
             for (auto& [name, entry] : *ground)
                 if (entry.m_bVector)
                     std::visit([](auto& v) { if constexpr (requires { v.clear(); }) v.clear(); }, entry.m_Data);
         }},
        {"cell size not a number", [](XML& d) { XML::SetValue<float>(d, "cellsize", NAN, Ground(d)); }},
        // The AI's cells and rings are 32-bit integers on a mesh of 24-bit coordinates.
        {"cell size 2^32", [](XML& d) { XML::SetValue<float>(d, "cellsize", 4294967296.0f, Ground(d)); }},
        {"world of 2^24 units", [](XML& d) { XML::SetValue<float>(d, "cellsize", 4194304.0f, Ground(d)); }},
        {"cell size 0", [](XML& d) { XML::SetValue<float>(d, "cellsize", 0.0f, Ground(d)); }},
        {"negative cell size", [](XML& d) { XML::SetValue<float>(d, "cellsize", -16.0f, Ground(d)); }},
        {"short heights", resize("gh", 24)},
        {"long snow", resize("sw", 26)},
        {"empty decay", resize("dec", 0)},
        {"height not a number",
         [](XML& d) { (*Ground(d)->find(std::string_view("gh"))->second.GetVector<float>())[7] = NAN; }},
        {"short surfaces",
         [](XML& d) { Ground(d)->find(std::string_view("st"))->second.GetVector<int32>()->pop_back(); }},
        {"short flags",
         [](XML& d) { Ground(d)->find(std::string_view("sflgs"))->second.GetVector<uint32>()->pop_back(); }},
    };
    // A refused block changes nothing: the terrain and the location's objects stay.
    GameObjectPtr kept(new GameObject(u"grass", u"ground", false));
    // The object is registered before the loop, so it also shows whether a refused load cleared
    // the location's objects before it noticed the damage.
    kept->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(kept));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadFrom("a.xml", c.edit));
        EXPECT_EQ(m_terrain->GetSize(), 5);
        // The same terrain goes through all cases without being set up again, so a change left by
        // one refused load would show here or in a later case.
        EXPECT_EQ(m_terrain->m_kGroundGrid.Heights().GetCells(), m_heights);
        GameObjectPtr found;
        EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(kept->GetId(), &found));
    }
    // The undamaged file still loads.
    EXPECT_TRUE(LoadFrom("a.xml"));
}

// A terrain without cells would be written with sizes no load accepts: it is not saved.
TEST_F(TerrainBlock, ATerrainWithoutCellsIsNotSaved)
{
    m_terrain->Reset();
    EXPECT_FALSE(SaveTo("empty.xml", 70));
    // Init accepts a tile side of 0 and reports success, with a size of 1 * (0 - 1) + 1 = 0, so
    // Save itself has to notice that there are no cells.
    ASSERT_TRUE(m_terrain->Init(1, 0, 10.0f, 1));
    EXPECT_EQ(m_terrain->GetSize(), 0);
    EXPECT_FALSE(SaveTo("empty.xml", 70));
}

TEST_F(TerrainBlock, UnknownSurfacesStayInTheirCells)
{
    // The fixture uses the surfaces 0 to 6; 4000 stands for one the game does not know.
    m_terrain->m_kGroundGrid.Surfaces().GetCells()[6].m_uBaseSurface = 4000;
    ASSERT_TRUE(SaveTo("a.xml", 70));
    ASSERT_TRUE(LoadFrom("a.xml"));
    EXPECT_EQ(m_terrain->m_kGroundGrid.Surfaces().GetCells()[6].m_uBaseSurface, 4000u);
    // The number is kept for the next save, but the cell gets no object.
    EXPECT_FALSE(TERRAIN()->m_CellObjects[6]);
}
} // namespace
