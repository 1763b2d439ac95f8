// The exterior area: the pieces' geometry and textures around a terrain, the settings that
// change them, the sky colour under the weather, the cloud scrolling, the setters and a
// frame's constants and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "WearerTestSupport.h"
#include "base/ai/AITime.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiWireframeProperty.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/engine/main/RecordingRenderer.h"
#include "tools/scenegen/SceneBuilders.h"

namespace exteriorareatest
{
namespace
{
// Start appends this to the terrain's type list and writes both as datatypes.ini. It gives a value
// type to keys the cases write, such as cloudsizefactor and graphicarray.
const char* const kSkyTypes = "surfaceiterationsperunit = float\ncloudsizefactor = float\nadvancedshader = bool\n"
                              "graphicarray = string_vector\ngraphicsizex = float_vector\n"
                              "singlerocksurface = string\nsnowsurface = string\ndefaultsurface = string\n"
                              "normalsurface = string\nusesinglerocksurface = bool\nusenormalsurface = bool\n"
                              "surface01 = string\nsurface02 = string\nsurface03 = string\n"
                              "obstaclecolor = color4\ngroundcellcolor = color4\nlockedareacolor = color4\n"
                              "influenceareacolor = color4\n";

// The list is a static behind a function because the error listener is a plain function with no
// fixture to write to. It outlives a test, so SetUp empties it, and a case that checks for a
// record clears it first.
std::vector<std::string>& SkyLog()
{
    static std::vector<std::string> records;
    return records;
}
void AddSkyRecord(const WString& record)
{
    SkyLog().push_back(std::string(ToNarrow(record)));
}
// Looks for the text anywhere in a record, so a case names the part it cares about and not the
// whole message.
bool SkyLogged(const std::string& part)
{
    for (const std::string& record : SkyLog())
        if (record.find(part) != std::string::npos)
            return true;
    return false;
}

// The renderer of a frame under test: constants go between its calls.
RecordingRenderer* g_pFrameRenderer = nullptr;

// Every constant set, as "name v0 v1 ..." with values to three decimals.
std::vector<std::string>& SkyTrace()
{
    // Shared by the trace callback and LastConstant in the way SkyLog is shared, and emptied in
    // SetUp.
    static std::vector<std::string> lines;
    return lines;
}
// Installed in SetUp as the graphics system's constant trace. The data is printed as floats
// whatever its real type, so a four-component colour of 16 bytes gives four values and a matrix of
// 64 bytes gives sixteen.
void RecordSkyConstant(const char* name, uint32 size, const void* data)
{
    std::string line = name;
    // Steps in whole floats: a size of 0 leaves the bare name, and bytes left over after the last
    // full four are dropped, so nothing is read past size.
    for (uint32 at = 0; at + 4 <= size; at += 4)
    {
        float value;
        // Copied out byte by byte because the untyped pointer carries no promise of float
        // alignment.
        std::memcpy(&value, static_cast<const char*>(data) + at, 4);
        char text[32];
        // Three decimals keep the text stable against float noise, but they also round: a scroll
        // of 0.0022 appears as 0.002. A number too long for the buffer is cut short.
        std::snprintf(text, sizeof text, " %.3f", value);
        line += text;
    }
    SkyTrace().push_back(line);
    // While a frame is being recorded, the constant also goes into the renderer's own call list.
    // That one list then shows which constants were set before which draw, which two separate
    // lists could not.
    if (g_pFrameRenderer)
        g_pFrameRenderer->m_kCalls.push_back("# constant " + line);
}
std::string LastConstant(const std::string& name)
{
    // Walks from the newest line back, so the value in force is found when a constant was set
    // several times. Comparing with the blank after the name keeps a short name from matching a
    // longer one that begins alike. A constant that was not set gives an empty string.
    for (auto it = SkyTrace().rbegin(); it != SkyTrace().rend(); ++it)
        if (it->compare(0, name.size() + 1, name + " ") == 0)
            return *it;
    return {};
}

NiTexture* MapTexture(NiAVObject* piece, uint32 slot)
{
    // Null stands for three cases alike: no texturing property, a slot past the last shader map,
    // and an empty slot. The count is tested before the slot is read. The piece itself must not be
    // null.
    auto* texturing = static_cast<NiTexturingProperty*>(piece->GetProperty(NiProperty::TEXTURING));
    if (!texturing || slot >= texturing->GetShaderMapCount() || !texturing->GetShaderMap(slot))
        return nullptr;
    return texturing->GetShaderMap(slot)->GetTexture();
}

// A scene of one triangle under a node, its vertices at radius 1 in x and y.
NiNode* UnitScene(const char* name)
{
    // Vertices at distance 1 make the scale that the area gives a scene readable from its world
    // bound: a panorama scaled by 3500 has a bound of radius 3500. The caller gets a plain pointer
    // and hands it on to WriteScene.
    NiNode* root = wearertest::Node(name);
    NiTriShape* shape = wearertest::Shape(name, root);
    shape->GetModelData()->GetVertices()[0] = NiPoint3(-1.0f, 0.0f, 0.0f);
    shape->GetModelData()->GetVertices()[1] = NiPoint3(1.0f, 0.0f, 0.0f);
    shape->GetModelData()->GetVertices()[2] = NiPoint3(0.0f, 1.0f, 0.0f);
    shape->AddProperty(new NiTexturingProperty);
    return root;
}

// A terrain, the sky's data and cast (ground textures with "ice", the cloud textures, the
// dome and panorama scenes), three ground surfaces ("meadow" the default) and shaders for
// the sky's numbers that apply without a device.
class ExteriorArea : public terraintest::TerrainTest
{
protected:
    // Replaces process-wide state: the error listener, the shader registry, the constant trace and
    // the graphics host. TearDown has to undo each of these, or the next test would call into a
    // fixture that is gone.
    void SetUp() override
    {
        TerrainTest::SetUp();
        SkyLog().clear();
        SkyTrace().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddSkyRecord));
        // Read before the test's own setter is installed below, so that TearDown can put the
        // earlier registry back.
        m_previousRegistry = NiShaderRegistry::GetRegistry();
        m_spSetter = new wearertest::ShaderSetter;
        NiShaderRegistry::SetRegistry(m_spSetter);
        // The shaders are put into the system's table by number. The tests can therefore compare a
        // piece's shader with GetShader of that number, and can empty a slot to play a missing
        // shader.
        for (int32 number : {kShaderExtArea, kShaderClouds, kShaderSkydome, kShaderSkydome2, kShaderPanorama,
                             kShaderShadowMapGeneration, kShaderShadowMapGeneration_ExtAreaGround,
                             kShaderShadowMapGeneration_Panorama, kShaderShadowMapGeneration_Clouds})
            SHADERSYSTEM()->m_Shaders[static_cast<std::size_t>(number)] =
                new NiShader(CShaderSystem::GetShaderName(number), 0);
        GraphicSystemImpl::SetConstantTrace(&RecordSkyConstant);
        GraphicsHost::Install(&m_host);
        AITIME()->SetTimeSpeed(1);
    }
    // Each singleton is asked for with Exists first, since its accessor would create a new one
    // just to destroy it. The area goes first, while the host, the shaders and the graphic data it
    // was built with are still in place.
    void TearDown() override
    {
        if (CExteriorAreaImpl::Exists())
            EXTERIORAREA()->Destroy();
        GraphicsHost::Install(nullptr);
        GraphicSystemImpl::SetConstantTrace(nullptr);
        for (bool exists : {GroundViewer::Exists()})
            if (exists)
                GROUNDVIEWER()->Destroy();
        if (GroundSurfaceManager::Exists())
            GROUNDSURFACEMANAGER()->Destroy();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        SHADERSYSTEM()->ReleaseShaders();
        m_spSetter = nullptr;
        NiShaderRegistry::SetRegistry(m_previousRegistry);
        // The scrolling test leaves the speed at 0, and the time object is not destroyed here, so
        // the speed is set back by hand.
        AITIME()->SetTimeSpeed(1);
        ERROR()->SetErrorListener(nullptr);
        TerrainTest::TearDown();
    }

    // The name is relative to the cast folder and has no extension. The files share the same
    // checker image, so the tests tell textures apart by their graphic data entries and not by
    // their pixels.
    void WriteTexture(const std::string& relative) const
    {
        const std::vector<std::uint8_t> bytes = scenegen::MakeCheckerTga();
        testsupport::WriteFile(m_root + "/cast/" + relative + ".tga", std::string(bytes.begin(), bytes.end()));
    }
    // The root is given as a plain pointer and handed to the stream as its top-level object. A
    // failed ASSERT marks the test as failed but returns from this helper alone; the caller goes
    // on.
    void WriteScene(const std::string& relative, NiNode* root) const
    {
        NiSceneStream stream;
        stream.AddTopLevelObject(root);
        testsupport::WriteFile(m_root + "/cast/" + relative + ".nif", "");
        ASSERT_TRUE(stream.Save(ToNarrow(Sys(m_root + "/cast/" + relative + ".nif")).c_str())) << relative;
    }

    // The data with extra objects, the cast less the files named in skip, the graphic data
    // and the surfaces; a terrain of one 17-vertex tile with cells of size / 16.
    void Start(float size, const std::map<std::string, std::string>& objects = {},
               const std::vector<std::string>& skip = {})
    {
        // The order matters from here on: the ini files and the cast are written first, then the
        // data is read, then the graphic data and the surfaces start from it, and the terrain
        // comes last. Start may run several times in one test, and files of an earlier run stay on
        // disk.
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kSkyTypes);
        WriteData("groundviewer.ini", "surfaceiterationsperunit = 1.0\n");
        WriteData("groundsurfacemanager.ini", "surface01 = gras\nsurface02 = meadow\nsurface03 = sand\n"
                                              "defaultsurface = meadow\nsinglerocksurface = sand\nsnowsurface = sand\n"
                                              "usenormalsurface = 0\nusesinglerocksurface = 0\n"
                                              "obstaclecolor = 1, 0, 0, 1\ngroundcellcolor = 0, 1, 0, 1\n"
                                              "lockedareacolor = 0, 0, 1, 1\ninfluenceareacolor = 1, 1, 0, 1\n");
        for (const auto& [name, text] : objects)
            WriteData(name + ".ini", text);
        // Names in skip have the form used in the lists below, folder and name without extension.
        // Skipping means not writing; a file left by an earlier Start has to be removed by the
        // test itself.
        auto skipped = [&skip](const std::string& name) {
            return std::find(skip.begin(), skip.end(), name) != skip.end();
        };
        for (const char* name : {"ground/gras", "ground/meadow", "ground/sand", "ground/ice", "ground/meadow_n",
                                 "environment/cloud1", "environment/cloud2", "environment/cloudmask",
                                 "environment/dunes"})
            if (!skipped(name))
                WriteTexture(name);
        if (!skipped("environment/skydome"))
            WriteScene("environment/skydome", UnitScene("skydome"));
        if (!skipped("environment/panorama"))
            WriteScene("environment/panorama", UnitScene("panorama"));
        // Written in each run, whatever skip holds, for the cases whose graphicarray names it.
        WriteScene("environment/hills", UnitScene("hills"));
        StartData();
        GraphicData& data = *GRAPHICDATA();
        // The test's cast folder replaces whatever folders were set, and this happens before
        // Initialize, so that the graphics come from the files written above.
        data.m_CastFolders = {Sys(m_root + "/cast")};
        data.m_TextureQuality.clear();
        ASSERT_TRUE(data.Initialize(false));
        ASSERT_TRUE(GROUNDSURFACEMANAGER()->Initialize(u"ground"));
        TerrainHost::Install(&m_roles);
        // Size 0 leaves the terrain without Init, which is how a test gets a terrain that has no
        // extent.
        if (size > 0.0f)
        {
            // 17 vertices a side make 16 cells, so a size of 1000 gives cells of 62.5 and a side
            // of 16 × 62.5 = 1000.
            ASSERT_TRUE(m_terrain->Init(1, 17, size / 16.0f, 1));
        }
    }

    // Looks along +x with z up. The far distance of 100000 lies well beyond the largest piece
    // here, a dome of radius 3850. Update at the end brings the world transform up to date with
    // the new position and direction.
    NiRefPtr<NiCamera> Camera(const NiPoint3& at)
    {
        NiRefPtr<NiCamera> camera = new NiCamera;
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100000.0f, false));
        camera->SetTranslate(at);
        camera->LookAtWorldPoint(at + NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        camera->Update(0.0f);
        return camera;
    }

    // Registers the camera, under a node of its own, as number 1 and makes that number the master.
    // The area's Update reads the master camera, so a test that wants the clouds to move calls
    // this first.
    static void MakeMaster(NiCamera* camera)
    {
        NiRefPtr<NiNode> node = new NiNode;
        node->AttachChild(camera);
        CAMERASYSTEM()->m_kCameras.SetAt(1, node);
        CAMERASYSTEM()->m_uiMasterId = 1;
    }

    graphicdatatest::RecordingHost m_host;
    NiShaderRegistry* m_previousRegistry = nullptr;
    NiRefPtr<wearertest::ShaderSetter> m_spSetter;
};

// The sky colour in fine weather; the weather test expects exactly these values back at weather 0.
const float kSky[4] = {0.3f, 0.5f, 0.8f, 1.0f};

// Half the length of the cross product of two edges in x and y; z plays no part. The absolute
// value makes the winding irrelevant, so overlapping triangles add up instead of cancelling. t
// points at the three vertex indices of one triangle.
float TriangleArea(const NiPoint3* v, const uint16* t)
{
    const NiPoint3 a = v[t[1]] - v[t[0]];
    const NiPoint3 b = v[t[2]] - v[t[0]];
    return 0.5f * std::fabs(a.x * b.y - a.y * b.x);
}

// --- geometry --------------------------------------------------------------------------------

// s = 1000: ring 2000 .. 3500 around (500, 500), 40 vertices and 58 triangles that tile the
// outer 18-gon around the terrain exactly; the sky 3500; the cloud plane -3500 .. 4500 at 2000 and, placed above
// the camera, -3000 .. 5000 in the world, 4000 above a camera at 2000.
TEST_F(ExteriorArea, PiecesAreSizedFromTheTerrain)
{
    // The expected numbers are multiples of the side s = 1000: the ring runs from 2 s to 3.5 s,
    // the sky radius is 3.5 s, and the cloud plane reaches 4 s to either side of the centre at
    // 500.
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Initialize(kSky));
    CExteriorAreaImpl& area = *EXTERIORAREA();
    EXPECT_TRUE(area.IsReady());
    EXPECT_FLOAT_EQ(area.m_fSkyRadius, 3500.0f);

    auto* ring = static_cast<NiTriShapeData*>(area.GetGround()->GetModelData());
    // The 40 vertices are 4 terrain corners, then 18 on the inner circle from index 4 and 18 on
    // the outer circle from index 22. The band between the circles takes 2 × 18 = 36 triangles,
    // and joining the square to the inner circle takes 18 + 4 = 22, together 58.
    ASSERT_EQ(ring->GetVertexCount(), 40u);
    ASSERT_EQ(ring->GetTriangleCount(), 58u);
    const NiPoint3* v = ring->GetVertices();
    for (int k = 0; k < 18; ++k)
    {
        const float a = static_cast<float>(k) * 20.0f * 3.14159265f / 180.0f;
        EXPECT_NEAR(v[4 + k].x, 500.0f + 2000.0f * std::cos(a), 0.05f) << k;
        EXPECT_NEAR(v[22 + k].y, 500.0f + 3500.0f * std::sin(a), 0.05f) << k;
        // The ring is opaque at the inner circle and fades to nothing at the outer one.
        EXPECT_FLOAT_EQ(ring->GetColors()[22 + k].a, 0.0f);
        EXPECT_FLOAT_EQ(ring->GetColors()[4 + k].a, 1.0f);
    }
    float area18 = 0.0f;
    for (uint32 t = 0; t < 58; ++t)
    {
        const uint16* triangle = ring->GetTriList() + 3 * t;
        for (int c = 0; c < 3; ++c)
            ASSERT_LT(triangle[c], 40u);
        // Areas are added without sign, so an overlap makes the sum too large and a gap makes it
        // too small. The expected value is about 37707721 - 1000000 = 36707721, where neighbouring
        // floats are 4 apart, hence the tolerance of 50.
        area18 += TriangleArea(v, triangle);
    }
    // The ring tiles the outer 18-gon less the terrain's square, without overlap.
    EXPECT_NEAR(area18, 0.5f * 18.0f * 3500.0f * 3500.0f * std::sin(20.0f * 3.14159265f / 180.0f) - 1000.0f * 1000.0f,
                50.0f);

    NiTriStrips* clouds = area.GetClouds();
    EXPECT_STREQ(clouds->GetName(), "CloudPlane");
    const NiPoint3* c = clouds->GetModelData()->GetVertices();
    EXPECT_FLOAT_EQ(c[0].x, 4500.0f);
    EXPECT_FLOAT_EQ(c[1].x, -3500.0f);
    EXPECT_FLOAT_EQ(c[3].y, 4500.0f);
    EXPECT_FLOAT_EQ(c[0].z, 2000.0f);
    // Texture repeats: surface iterations × h × 2 × 0.04 × cloud size factor.
    EXPECT_FLOAT_EQ(clouds->GetModelData()->GetTextures()[3].u, 320.0f);
    // The second texture set spans the plane once, while the first one repeats 1 × 4000 × 2 × 0.04
    // × 1 = 320 times.
    EXPECT_FLOAT_EQ(clouds->GetModelData()->GetUVSet(1)[3].u, 1.0f);

    NiRefPtr<NiCamera> camera = Camera(NiPoint3(500.0f, 500.0f, 2000.0f));
    MakeMaster(camera);
    // Update shifts the cloud plane to the camera. With the camera at x = 500 the edges move from
    // -3500 and 4500 to -3000 and 5000, while the vertices themselves stay as they were.
    EXPECT_FALSE(area.Update(EventData{}));
    EXPECT_FLOAT_EQ(clouds->GetWorldTranslate().z + c[0].z, 2000.0f + 4000.0f);
    EXPECT_FLOAT_EQ(clouds->GetWorldTranslate().x + c[1].x, -3000.0f);
    EXPECT_FLOAT_EQ(clouds->GetWorldTranslate().x + c[0].x, 5000.0f);

    // The dome reaches 1.1 × the sky radius, the panorama the sky radius; both on the centre.
    EXPECT_NEAR(area.GetSkydome()->GetWorldBound().m_fRadius, 3850.0f, 0.5f);
    EXPECT_NEAR(area.GetPanorama()->GetWorldBound().m_fRadius, 3500.0f, 0.5f);
    EXPECT_EQ(area.GetSkydome()->GetTranslate(), NiPoint3(500.0f, 500.0f, 0.0f));
    // A successful Initialize registers the per-tick Update with the host, and does so once.
    EXPECT_EQ(m_host.registered, std::vector<std::string>{"CExteriorAreaImpl::Update/1"});
}

// The ring's texture extent continues the ground tiles' tiling: d at vertex 1 = (0, s).
TEST_F(ExteriorArea, RingTextureExtentFollowsTheGroundTiles)
{
    struct Case
    {
        float size;
        int32 terrainVertices; // 0: no ground tiles
        float extent;
    };
    // 257 vertices: tiles of 17 vertices, 16 a side: floor(1000 × 17 / 256 + 0.5) × 16 = 66 × 16;
    // 129 vertices: 8 a side, 133 × 8.
    const Case cases[] = {{1000.0f, 257, 1056.0f}, {1000.0f, 129, 1064.0f}, {1024.0f, 257, 1088.0f},
                          {1000.0f, 0, 1000.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.terrainVertices);
        // The terrain itself has 17 vertices in each of the cases; only the count given to the
        // ground viewer below changes, and the extent is derived from that.
        Start(c.size);
        if (c.terrainVertices)
            GROUNDVIEWER()->ComputeSetupData(c.terrainVertices);
        ASSERT_TRUE(EXTERIORAREA()->Rebuild());
        // The first four vertices are the terrain's corners. Vertex 1 has the full extent in both
        // directions, while vertex 3 has no u and vertex 2 no v. The third case gives 1024 × 17 /
        // 256 = 68 without rounding, times 16 = 1088.
        const NiFloatPair* uv = EXTERIORAREA()->GetGround()->GetModelData()->GetTextures();
        EXPECT_FLOAT_EQ(uv[1].u, c.extent);
        EXPECT_FLOAT_EQ(uv[1].v, c.extent);
        EXPECT_FLOAT_EQ(uv[3].u, 0.0f);
        EXPECT_FLOAT_EQ(uv[2].v, 0.0f);
        EXTERIORAREA()->Destroy();
        // The last case checks the extent without ground tiles, which falls back to the side of
        // 1000. The viewer of the case before must be gone by then, and in that last case there
        // may be none to destroy.
        if (GroundViewer::Exists())
            GROUNDVIEWER()->Destroy();
    }
}

// --- failures and settings -------------------------------------------------------------------

TEST_F(ExteriorArea, MissingPiecesFailTheRebuildAndNothingIsDrawn)
{
    // The fields are the file left out, whether the area can still be built, and a part of the
    // expected error. A null there means that the log is not checked, not that it must be empty.
    struct Case
    {
        const char* missing;
        bool built;
        const char* logged;
    };
    // A missing normal map is the one loss the build survives, since the neutral map takes its
    // place. The other textures and both scenes are required.
    const Case cases[] = {
        {"ground/ice", false, nullptr},
        {"environment/cloudmask", false, nullptr},
        {"environment/skydome", false, "load graphic data (environment/skydome) failed"},
        {"environment/panorama", false, "load graphic data (environment/panorama) failed"},
        {"ground/meadow_n", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.missing);
        // The case does not say whether it names a texture or a scene, so both endings are tried;
        // removing a file that is not there merely returns an error, which is ignored. Without
        // this the file written for the case before would still be found.
        std::remove((m_root + "/cast/" + c.missing + ".tga").c_str());
        std::remove((m_root + "/cast/" + c.missing + ".nif").c_str());
        SkyLog().clear();
        m_host.registered.clear();
        Start(1000.0f, {}, {c.missing});
        EXPECT_EQ(EXTERIORAREA()->Rebuild(), c.built);
        EXPECT_EQ(EXTERIORAREA()->IsReady(), c.built);
        // A failed build must not leave an update registered for an area that is not ready.
        EXPECT_EQ(m_host.registered.empty(), !c.built);
        if (c.logged)
        {
            EXPECT_TRUE(SkyLogged(c.logged));
        }
        EXTERIORAREA()->Destroy();
    }
    // A terrain of size 0 builds nothing and succeeds.
    TERRAINIMPL()->Destroy();
    // The old pointer refers to the destroyed terrain, so the member takes the new one before
    // Start uses it.
    m_terrain = TERRAINIMPL();
    Start(0.0f);
    EXPECT_TRUE(EXTERIORAREA()->Rebuild());
    EXPECT_EQ(EXTERIORAREA()->GetGround(), nullptr);
}

TEST_F(ExteriorArea, ExtAreaSettingsChoosePanoramasAndTheSkyShader)
{
    // The number of panoramas is compared as none or some, because entries that share a root need
    // not appear once for each name.
    struct Case
    {
        const char* extarea; // null: no object
        std::size_t panoramas;
        bool standard;
        int32 skyShader;
    };
    // The second object has two graphics but one size, so its list is dropped and the standard
    // panorama stands in, as it does for the unknown graphic of the last object. advancedshader =
    // 0 selects the plain dome shader; without the key the dome gets kShaderSkydome2.
    const Case cases[] = {
        {nullptr, 0, true, kShaderSkydome2},
        {"graphicarray = hills, hills\ngraphicsizex = 2000, 4000\n", 1, false, kShaderSkydome2},
        {"graphicarray = hills, hills\ngraphicsizex = 2000\nadvancedshader = 0\n", 0, true, kShaderSkydome},
        {"graphicarray = nothing\ngraphicsizex = 100\n", 0, true, kShaderSkydome2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extarea ? c.extarea : "none");
        // The data folder is kept from case to case, so the object is removed to let a case
        // without one really start without one.
        std::remove((m_root + "/data/environment/extarea.ini").c_str());
        std::map<std::string, std::string> objects;
        if (c.extarea)
            objects["environment/extarea"] = c.extarea;
        Start(1000.0f, objects);
        ASSERT_TRUE(EXTERIORAREA()->Rebuild());
        CExteriorAreaImpl& area = *EXTERIORAREA();
        // Entries naming one graphic twice share its root: the list holds what was placed.
        EXPECT_EQ(area.GetPanoramas().empty(), c.panoramas == 0);
        EXPECT_EQ(area.GetPanorama() != nullptr, c.standard);
        EXPECT_EQ(area.HasGroundPieces(), c.panoramas > 0);
        // Shaders sit on geometry and not on nodes. The dome's root is the node made by UnitScene,
        // with its triangle as the first child, and the casts rely on that shape.
        auto* dome = static_cast<NiGeometry*>(static_cast<NiNode*>(area.GetSkydome())->GetAt(0));
        EXPECT_EQ(dome->GetShader(), SHADERSYSTEM()->GetShader(c.skyShader));
        if (c.panoramas)
        {
            // Both entries place the same root, so the later size of 4000 holds and not the 2000
            // given first.
            EXPECT_NEAR(area.GetPanoramas().back()->GetWorldBound().m_fRadius, 4000.0f, 0.5f);
        }
        area.Destroy();
    }
}

// --- sky colour, clouds and setters ------------------------------------------------------------

TEST_F(ExteriorArea, WeatherDarkensTheSkyAndSpeedsTheClouds)
{
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Initialize(kSky));
    CExteriorAreaImpl& area = *EXTERIORAREA();
    struct Case
    {
        float weather;
        NiColorA sky;
    };
    // The colour is scaled by 1 - weather / 2 and alpha is left alone. At weather 0.5 the factor
    // is 0.75, so red becomes 0.3 × 0.75 = 0.225.
    const Case cases[] = {{0.0f, {0.3f, 0.5f, 0.8f, 1.0f}}, {1.0f, {0.15f, 0.25f, 0.4f, 1.0f}},
                          {0.5f, {0.225f, 0.375f, 0.6f, 1.0f}}};
    for (const Case& c : cases)
    {
        area.SetWeather(c.weather);
        EXPECT_FLOAT_EQ(area.m_kWeatherSkyColor.r, c.sky.r) << c.weather;
        EXPECT_FLOAT_EQ(area.m_kWeatherSkyColor.g, c.sky.g) << c.weather;
        EXPECT_FLOAT_EQ(area.m_kWeatherSkyColor.b, c.sky.b) << c.weather;
        EXPECT_FLOAT_EQ(area.m_kWeatherSkyColor.a, 1.0f) << c.weather;
    }
    // Hidden sky: the weather is kept, the colour not.
    area.m_bSkyVisible = false;
    area.SetWeather(0.0f);
    // Still the red from weather 0.5, the last case above; with a visible sky, weather 0 would
    // have brought back 0.3.
    EXPECT_FLOAT_EQ(area.m_kWeatherSkyColor.r, 0.225f);

    // Scrolling: weather × 0.0005 × speed + 0.0002 per tick; nothing at speed 0 or without camera.
    area.SetWeather(1.0f);
    // No master camera has been set yet, so this tick must leave the offset at 0.
    area.Update(EventData{});
    EXPECT_FLOAT_EQ(area.GetCloudOffset(), 0.0f);
    NiRefPtr<NiCamera> camera = Camera(NiPoint3(0.0f, 0.0f, 0.0f));
    MakeMaster(camera);
    AITIME()->SetTimeSpeed(4);
    area.Update(EventData{});
    // 1 × 0.0005 × 4 + 0.0002 = 0.0022.
    EXPECT_FLOAT_EQ(area.GetCloudOffset(), 0.0022f);
    // The two cloud layers drift in different directions: the first matrix carries its shift in
    // the ninth value, along u, and the second in the tenth, along v, and by a larger amount.
    EXPECT_EQ(LastConstant("TEX1_TRANSFORM"),
              "TEX1_TRANSFORM 1.000 0.000 0.000 0.000 0.000 1.000 0.000 0.000 0.002 0.000 1.000 0.000 0.000 0.000 "
              "0.000 1.000");
    EXPECT_EQ(LastConstant("TEX2_TRANSFORM"),
              "TEX2_TRANSFORM 1.000 0.000 0.000 0.000 0.000 1.000 0.000 0.000 0.000 0.003 1.000 0.000 0.000 0.000 "
              "0.000 1.000");
    // At speed 0 the formula alone would still add 0.0002; the clouds have to stand still with the
    // game.
    AITIME()->SetTimeSpeed(0);
    area.Update(EventData{});
    EXPECT_FLOAT_EQ(area.GetCloudOffset(), 0.0022f);
}

TEST_F(ExteriorArea, GroundTextureFollowsTheSurfacesUntilOneIsSet)
{
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Initialize(kSky));
    CExteriorAreaImpl& area = *EXTERIORAREA();
    // The surface manager's default; its normal map where it has one, the neutral map else.
    EXPECT_EQ(area.m_sGroundTexture, u"meadow");
    // Slot 0 holds the ground texture, slot 1 the ice, slot 2 the normal map found under the
    // ground's name with "_n", and slot 3 the neutral map.
    EXPECT_EQ(MapTexture(area.GetGround(), 0), GRAPHICDATA()->FindEntry(u"ground", u"meadow")->m_Texture.Get());
    EXPECT_EQ(MapTexture(area.GetGround(), 1), GRAPHICDATA()->FindEntry(u"ground", u"ice")->m_Texture.Get());
    EXPECT_EQ(MapTexture(area.GetGround(), 2), GRAPHICDATA()->FindEntry(u"ground", u"meadow_n")->m_Texture.Get());
    EXPECT_EQ(MapTexture(area.GetGround(), 3), GRAPHICDATA()->GetTexture(4).Get());

    // False for the name already in use and for an empty name; neither replaces the texture.
    EXPECT_FALSE(area.SetGroundTexture(u"meadow", u""));
    EXPECT_FALSE(area.SetGroundTexture(u"", u""));
    EXPECT_TRUE(area.SetGroundTexture(u"sand", u""));
    EXPECT_EQ(MapTexture(area.GetGround(), 0), GRAPHICDATA()->FindEntry(u"ground", u"sand")->m_Texture.Get());
    // There is no "sand_n" in the cast, so the slot falls back to the neutral map instead of
    // keeping the one for meadow.
    EXPECT_EQ(MapTexture(area.GetGround(), 2), GRAPHICDATA()->GetTexture(4).Get());
    // Normal surfaces off: the default glossiness.
    EXPECT_FLOAT_EQ(area.m_fGlossiness, 10.0f);
    EXPECT_FALSE(area.SetGroundTexture(u"missing", u""));

    // Once set, the next rebuild takes "gras", not the surfaces' default.
    ASSERT_TRUE(area.Rebuild());
    // The texture set by hand does not survive a rebuild either: "sand" was in use just before.
    EXPECT_EQ(area.m_sGroundTexture, u"gras");
    EXPECT_EQ(MapTexture(area.GetGround(), 0), GRAPHICDATA()->FindEntry(u"ground", u"gras")->m_Texture.Get());
}

TEST_F(ExteriorArea, EnableSettersReleaseAndRebuildTheirPiece)
{
    Start(1000.0f);
    CExteriorAreaImpl& area = *EXTERIORAREA();
    // Before the area is ready a switch only keeps its value.
    area.SetCloudsEnabled(false);
    // Initialize respects the switch and leaves the clouds out. Turning them on afterwards builds
    // them at once, without another Initialize.
    ASSERT_TRUE(area.Initialize(kSky));
    EXPECT_EQ(area.GetClouds(), nullptr);
    area.SetCloudsEnabled(true);
    ASSERT_NE(area.GetClouds(), nullptr);

    // Turning clouds off and on again rebuilds them with the current size factor.
    WriteData("weather.ini", "cloudsizefactor = 2\n");
    // Reads the data again so that the new weather file counts. The clouds already built keep
    // their old repeats until they are rebuilt, which then gives 320 × 2 = 640.
    StartData();
    area.SetCloudsEnabled(false);
    EXPECT_EQ(area.GetClouds(), nullptr);
    area.SetCloudsEnabled(true);
    EXPECT_FLOAT_EQ(area.GetClouds()->GetModelData()->GetTextures()[3].u, 640.0f);

    // Pairs a switch with the getter of its piece. Captureless lambdas turn into plain function
    // pointers if their return type matches exactly, which is why the one for the ground, whose
    // getter returns a derived type, spells it out.
    struct Case
    {
        void (CExteriorAreaImpl::*setter)(bool);
        NiAVObject* (*piece)(CExteriorAreaImpl&);
    };
    const Case cases[] = {
        {&CExteriorAreaImpl::SetGroundEnabled, [](CExteriorAreaImpl& a) -> NiAVObject* { return a.GetGround(); }},
        {&CExteriorAreaImpl::SetPanoramaEnabled, [](CExteriorAreaImpl& a) { return a.GetPanorama(); }},
        {&CExteriorAreaImpl::SetSkydomeEnabled, [](CExteriorAreaImpl& a) { return a.GetSkydome(); }},
    };
    for (const Case& c : cases)
    {
        (area.*c.setter)(false);
        EXPECT_EQ(c.piece(area), nullptr);
        (area.*c.setter)(true);
        EXPECT_NE(c.piece(area), nullptr);
    }
    EXPECT_TRUE(area.DrawsSkyAndGround());
    // One missing piece is enough to turn the answer to false, even though dome, panorama and
    // clouds are back.
    area.SetGroundEnabled(false);
    EXPECT_FALSE(area.DrawsSkyAndGround());
}

TEST_F(ExteriorArea, ShadowShadersAndWireframeReachEveryPiece)
{
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Initialize(kSky));
    CExteriorAreaImpl& area = *EXTERIORAREA();
    // The dome and the panorama are nodes with their geometry as first child, while the ground and
    // the clouds are geometry themselves; this finds the shader in both forms.
    auto shaderOf = [](NiAVObject* piece) {
        auto* node = NiDynamicCast<NiNode>(piece);
        auto* geometry = static_cast<NiGeometry*>(node ? node->GetAt(0) : piece);
        return geometry->GetShader();
    };
    ASSERT_TRUE(area.SetShadowMapShaders(true));
    EXPECT_EQ(shaderOf(area.GetGround()), SHADERSYSTEM()->GetShader(kShaderShadowMapGeneration_ExtAreaGround));
    EXPECT_EQ(shaderOf(area.GetClouds()), SHADERSYSTEM()->GetShader(kShaderShadowMapGeneration_Clouds));
    EXPECT_EQ(shaderOf(area.GetPanorama()), SHADERSYSTEM()->GetShader(kShaderShadowMapGeneration_Panorama));
    EXPECT_EQ(shaderOf(area.GetSkydome()), SHADERSYSTEM()->GetShader(kShaderShadowMapGeneration));
    // Asking for the state already reached counts as success.
    EXPECT_TRUE(area.SetShadowMapShaders(true));
    ASSERT_TRUE(area.SetShadowMapShaders(false));
    EXPECT_EQ(shaderOf(area.GetGround()), SHADERSYSTEM()->GetShader(kShaderExtArea));
    EXPECT_EQ(shaderOf(area.GetSkydome()), SHADERSYSTEM()->GetShader(kShaderSkydome2));

    // A missing shadow shader leaves the switch off.
    SHADERSYSTEM()->m_Shaders[kShaderShadowMapGeneration_Clouds] = nullptr;
    // The switch fails as a whole if one piece has no shadow shader, and the flag stays off. The
    // normal shaders can then still be applied, until the cloud shader is taken away as well.
    EXPECT_FALSE(area.SetShadowMapShaders(true));
    EXPECT_FALSE(area.m_bShadowShaders);
    EXPECT_TRUE(area.ApplyShaders());
    SHADERSYSTEM()->m_Shaders[kShaderClouds] = nullptr;
    EXPECT_FALSE(area.ApplyShaders());

    area.SetWireframe(true);
    ASSERT_NE(area.m_spWireframe, nullptr);
    EXPECT_TRUE(area.m_spWireframe->GetWireframe());
    // The pieces share one property object, so the pointers are compared and not just the setting.
    EXPECT_EQ(area.GetClouds()->GetProperty(NiProperty::WIREFRAME), area.m_spWireframe.Get());
    EXPECT_EQ(area.GetSkydome()->GetProperty(NiProperty::WIREFRAME), area.m_spWireframe.Get());
}

// A frame of sky dome, clouds, ring and panorama as the graphics system draws it: the clouds
// scrolled by a tick, then the sky's draw and the ground's, each piece after its constants.
TEST_F(ExteriorArea, FrameOfTheSkyMatchesItsTranscript)
{
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Initialize(kSky));
    CExteriorAreaImpl& area = *EXTERIORAREA();
    LightSystemImpl& lights = *LIGHTSYSTEM();
    // Fixed light values make the transcript repeatable. The light colour is ambient plus diffuse,
    // capped at 1: 0.2 + 0.6 = 0.8, 0.2 + 0.8 = 1.0, and 0.2 + 1.0 = 1.2 becomes 1.0. The
    // direction has length 1.
    lights.m_uiColorSet = 0;
    lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT] = NiColor(0.2f, 0.2f, 0.2f);
    lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE] = NiColor(0.6f, 0.8f, 1.0f);
    lights.m_fDimmer = 1.0f;
    lights.m_kMasterDirection = NiPoint3(0.0f, 0.6f, -0.8f);
    area.SetWeather(1.0f);
    NiRefPtr<NiCamera> camera = Camera(NiPoint3(500.0f, 500.0f, 100.0f));
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    camera->SetRenderer(renderer);
    MakeMaster(camera);
    // Set after the setup and cleared right after the draws, so that the list holds the constants
    // of the frame and not those of building the area.
    g_pFrameRenderer = renderer;
    // Speed 1 and weather 1 scroll the clouds by 0.0005 + 0.0002 = 0.0007 before they are drawn.
    area.Update(EventData{});
    area.Draw(camera, true, false, true, false);
    area.Draw(camera, false, true, false, true);
    g_pFrameRenderer = nullptr;
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "sky_frame.txt", renderer->m_kCalls));

    // Nothing but the light without the sky's switches; the ring alone after the terrain.
    renderer->m_kCalls.clear();
    g_pFrameRenderer = renderer;
    area.m_bSkyVisible = area.m_bCloudsVisible = area.m_bPanoramaVisible = false;
    area.Draw(camera, true, true, true, false);
    area.DrawGroundPieces(camera);
    g_pFrameRenderer = nullptr;
    // Stops here on an empty list, since front and back below need at least one entry.
    ASSERT_FALSE(renderer->m_kCalls.empty());
    EXPECT_EQ(renderer->m_kCalls.front(), "# constant LIGHT_COLOR 0.800 1.000 1.000 1.000");
    // rfind at position 0 tests for a prefix: the last call must be a draw, which comes from the
    // ring.
    EXPECT_EQ(renderer->m_kCalls.back().rfind("DrawShape", 0), 0u) << renderer->m_kCalls.back();
}

// A location's file may name a dome the graphic data lacks: one console record, no error,
// and the sky without a dome until another is set, however often the dome is switched.
TEST_F(ExteriorArea, AnUnknownSkydomeIsOneRecordAndTheSkyGoesWithout)
{
    Start(1000.0f);
    ASSERT_TRUE(EXTERIORAREA()->Rebuild());
    ASSERT_NE(EXTERIORAREA()->GetSkydome(), nullptr);
    SkyLog().clear();
    // The capture begins after the first build and a cleared log, so the records counted below
    // come from the unknown dome alone.
    objecttest::LogCapture log;
    EXPECT_FALSE(EXTERIORAREA()->SetSkydome(u"nosuchdome", u""));
    EXTERIORAREA()->SetSkydomeEnabled(false);
    // Switching the dome on tries the unknown name again, and this second attempt must stay
    // silent.
    EXTERIORAREA()->SetSkydomeEnabled(true);
    EXPECT_TRUE(EXTERIORAREA()->ApplyShaders());
    // The text after the check is evaluated on failure alone, when the log has at least one
    // record, so front is not called on an empty list.
    EXPECT_TRUE(SkyLog().empty()) << SkyLog().front();
    const auto& console = objecttest::LogCapture::Console();
    const auto unknown = [](const WString& record) {
        const std::string text = objecttest::LogCapture::Narrow(record);
        return text.find("skydome (environment/nosuchdome) unknown") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(console.begin(), console.end(), unknown), 1);
    EXPECT_EQ(EXTERIORAREA()->GetSkydome(), nullptr);
    EXPECT_EQ(EXTERIORAREA()->m_sSkydomeName, u"nosuchdome") << "kept for the location's save";

    // A known name ends the state without a dome, and again no error is reported.
    EXPECT_TRUE(EXTERIORAREA()->SetSkydome(u"skydome", u""));
    EXPECT_NE(EXTERIORAREA()->GetSkydome(), nullptr);
    EXPECT_TRUE(SkyLog().empty());
}
} // namespace
} // namespace exteriorareatest
