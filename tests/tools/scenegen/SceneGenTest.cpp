#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTargaFileReader.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NifTestSupport.h"
#include "support/DamageSweep.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
std::vector<std::uint8_t> ReadSample(const std::string& name)
{
    std::ifstream file(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ReadSample(const scenegen::Sample& sample)
{
    return ReadSample(sample.m_bCastRoot ? std::string("../") + sample.m_pcFileName : sample.m_pcFileName);
}

// Every geometry below object, depth first.
void CollectGeometry(NiAVObject* object, std::vector<NiGeometry*>& out)
{
    if (NiIsOfClass(NiGeometry::ms_kClassInfo, object))
        out.push_back(static_cast<NiGeometry*>(object));
    if (!NiIsOfClass(NiNode::ms_kClassInfo, object))
        return;
    auto* node = static_cast<NiNode*>(object);
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i)
        CollectGeometry(node->GetAt(i), out);
}

// Cases per sample in the seeded sweep (SKYROUTE_SWEEP_CASES raises it for a long run).
constexpr std::size_t kSceneSweepBudget = 600;

// Updates at time, recomputes normals and skins whatever geometry a loaded file holds. A
// damaged top-level list can name one object many times; it is run once.
void Exercise(NiSceneStream& stream, float time)
{
    std::vector<const NiObject*> done;
    for (std::uint32_t i = 0; i < stream.GetTopLevelObjectCount(); ++i)
    {
        NiObject* top = stream.GetTopLevelObject(i);
        if (!NiIsOfClass(NiAVObject::ms_kClassInfo, top) ||
            std::find(done.begin(), done.end(), top) != done.end())
            continue;
        done.push_back(top);
        auto* root = static_cast<NiAVObject*>(top);
        root->Update(time);
        std::vector<NiGeometry*> geometry;
        CollectGeometry(root, geometry);
        for (NiGeometry* shape : geometry)
        {
            shape->CalculateNormals();
            NiGeometryData* data = shape->GetModelData();
            if (!data || !shape->GetSkinInstance())
                continue;
            std::vector<NiPoint3> out(data->GetVertexCount());
            shape->GetSkinInstance()->Deform(data->GetVertices(), data->GetNormals(), data->GetVertexCount(),
                                             out.data(), nullptr, nullptr, nullptr, sizeof(NiPoint3));
        }
    }
}
} // namespace

TEST(SceneGenTest, EverySampleLoadsAsBuiltAndSavesTheSameBytes)
{
    for (const scenegen::Sample& sample : scenegen::GetSamples())
    {
        SCOPED_TRACE(sample.m_pcFileName);
        const std::vector<std::uint8_t> bytes = ReadSample(sample);
        ASSERT_FALSE(bytes.empty());
        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
        ASSERT_EQ(1u, stream.GetTopLevelObjectCount());
        const NiRefPtr<NiNode> built = sample.m_pfnBuild();
        EXPECT_TRUE(stream.GetTopLevelObject(0)->IsEqual(built));
        EXPECT_EQ(bytes, niftest::SaveToBytes(stream.GetTopLevelObject(0)));
        EXPECT_EQ(bytes, niftest::SaveToBytes(built));
    }

    // The cube is drawn with the checker beside it.
    const std::vector<std::uint8_t> cube = ReadSample("texturedcube.nif");
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(cube.data(), cube.size())) << stream.GetErrorText();
    NiAVObject* shape = static_cast<NiNode*>(stream.GetTopLevelObject(0))->FindByName("Cube");
    ASSERT_NE(nullptr, shape);
    const auto* texturing = static_cast<NiTexturingProperty*>(shape->GetProperty(NiProperty::TEXTURING));
    ASSERT_NE(nullptr, texturing);
    ASSERT_NE(nullptr, texturing->GetBaseMap());
    const NiTexture* texture = texturing->GetBaseMap()->GetTexture();
    ASSERT_TRUE(NiIsExactly(NiSourceTexture::ms_kClassInfo, texture));
    EXPECT_STREQ(scenegen::kCheckerFileName, static_cast<const NiSourceTexture*>(texture)->GetFileName());

    // The shaded cubes name their sample shader, asking for the best implementation; the lit
    // one's light shines along the shader's default direction.
    const struct
    {
        const char* file;
        const char* shader;
    } shaded[] = {
        {"cube_unlit.nif", "UnlitTextured"}, {"cube_lit.nif", "LitTextured"}, {"cube_glow.nif", "Glow"}};
    for (const auto& c : shaded)
    {
        const std::vector<std::uint8_t> bytes = ReadSample(c.file);
        NiSceneStream loaded;
        ASSERT_TRUE(loaded.Load(bytes.data(), bytes.size())) << c.file;
        auto* root = static_cast<NiNode*>(loaded.GetTopLevelObject(0));
        auto* geometry = static_cast<NiGeometry*>(root->FindByName("Cube"));
        ASSERT_NE(geometry, nullptr) << c.file;
        ASSERT_NE(geometry->GetShader(), nullptr) << c.file;
        EXPECT_STREQ(geometry->GetShader()->GetName(), c.shader);
        EXPECT_EQ(geometry->GetShader()->GetImplementation(), scenegen::kBestImplementation) << c.file;
    }
    NiRefPtr<NiNode> lit = scenegen::BuildLitCube();
    lit->Update(0.0f);
    auto* sun = dynamic_cast<NiDirectionalLight*>(lit->FindByName("Sun"));
    ASSERT_NE(sun, nullptr);
    const NiPoint3& direction = sun->GetWorldDirection();
    EXPECT_NEAR(direction.x, scenegen::kSampleLightDirection[0], 1e-6f);
    EXPECT_NEAR(direction.y, scenegen::kSampleLightDirection[1], 1e-6f);
    EXPECT_NEAR(direction.z, scenegen::kSampleLightDirection[2], 1e-6f);
}

TEST(SceneGenTest, TheArmBendsWithItsBonesAndRestsInItsBindPose)
{
    const std::vector<std::uint8_t> bytes = ReadSample("skinnedarm.nif");
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    auto* arm = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    arm->Update(0.0f);
    std::vector<NiGeometry*> geometry;
    CollectGeometry(arm, geometry);
    ASSERT_EQ(1u, geometry.size());
    const NiSkinInstance* skin = geometry[0]->GetSkinInstance();
    ASSERT_NE(nullptr, skin);
    ASSERT_NE(nullptr, skin->GetSkinPartition());
    EXPECT_EQ(1u, skin->GetSkinPartition()->GetPartitionCount());
    const NiGeometryData* data = geometry[0]->GetModelData();
    std::vector<NiPoint3> out(data->GetVertexCount());
    skin->Deform(data->GetVertices(), nullptr, data->GetVertexCount(), out.data(), nullptr, nullptr, nullptr,
                 sizeof(NiPoint3));
    for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        EXPECT_LT((out[v] - data->GetVertices()[v]).Length(), 1e-5f) << v;

    // Bending the elbow a quarter turn moves the hand and leaves the shoulder.
    NiRotMatrix bend;
    bend.SetRotationZ(-1.5707964f);
    arm->FindByName("Forearm")->SetRotate(bend);
    arm->Update(0.0f);
    skin->Deform(data->GetVertices(), nullptr, data->GetVertexCount(), out.data(), nullptr, nullptr, nullptr,
                 sizeof(NiPoint3));
    EXPECT_LT((out[0] - data->GetVertices()[0]).Length(), 1e-5f);
    EXPECT_NEAR(1.0f, out[16].x, 0.25f);
    EXPECT_GT(out[16].y, 0.7f);
}

namespace
{
// The block count of a sample: the word after the header line, the version and the user version.
std::uint32_t BlockCount(const std::vector<std::uint8_t>& bytes)
{
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] != '\n')
        ++at;
    at += 9;
    if (at + 4 > bytes.size())
        return 0;
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// One damaged copy: a truncation must fail with the stream's error; a file that loads is
// updated at four times (controllers and particles under way), saved, loaded and saved
// again (the two saves the same), and everything it made is freed with the stream.
void CheckDamagedScene(const testsupport::DamageCase& damage, const std::vector<std::uint8_t>& bytes)
{
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        NiSceneStream stream;
        const bool loaded = stream.Load(bytes.data(), bytes.size());
        if (!loaded)
        {
            EXPECT_NE(0u, stream.GetErrorCode()) << damage.Describe();
            EXPECT_STRNE("", stream.GetErrorText()) << damage.Describe();
        }
        else
        {
            EXPECT_NE(testsupport::DamageCase::TRUNCATE, damage.kind) << damage.Describe() << " loads";
            for (float time : {0.0f, 0.5f, 1.5f, 4.0f})
                Exercise(stream, time);
            const std::vector<std::uint8_t> saved = niftest::SaveToBytes(stream);
            ASSERT_FALSE(saved.empty()) << damage.Describe();
            NiSceneStream again;
            ASSERT_TRUE(again.Load(saved.data(), saved.size()))
                << damage.Describe() << ": " << again.GetErrorText();
            EXPECT_EQ(saved, niftest::SaveToBytes(again)) << damage.Describe() << ": a second save differs";
        }
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount())
        << damage.Describe() << ": objects left alive";
}
} // namespace

TEST(SceneGenTest, EverySampleSurvivesDamage)
{
    std::uint32_t seed = 0;
    std::size_t cases = 0;
    for (const scenegen::Sample& sample : scenegen::GetSamples())
    {
        SCOPED_TRACE(sample.m_pcFileName);
        const std::vector<std::uint8_t> bytes = ReadSample(sample);
        ASSERT_FALSE(bytes.empty());
        testsupport::DamagePlanOptions options;
        options.seed = ++seed;
        options.budget = testsupport::SweepBudget(kSceneSweepBudget);
        for (std::uint32_t b = 1; b < std::min<std::uint32_t>(BlockCount(bytes), 64); ++b)
            options.indices.push_back(b);
        cases += testsupport::RunDamageSweep(bytes, options, &CheckDamagedScene);
        if (HasFatalFailure())
            return;
    }
    // For the note of a long run.
    std::printf("%zu damaged scene files tried\n", cases);
}

TEST(SceneGenTest, TheTexturesAreTargasTheEngineReads)
{
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> (*make)();
        std::uint32_t edge;
    } cases[] = {{scenegen::kCheckerFileName, &scenegen::MakeCheckerTga, 64},
                 {scenegen::kTarmacFileName, &scenegen::MakeTarmacTga, 16},
                 {scenegen::kRunwayFileName, &scenegen::MakeRunwayTga, 32},
                 {scenegen::kConcreteFileName, &scenegen::MakeConcreteTga, 16},
                 {scenegen::kGlassFileName, &scenegen::MakeGlassTga, 16},
                 {scenegen::kTaxiwayFileName, &scenegen::MakeTaxiwayTga, 16},
                 {scenegen::kCarpetFileName, &scenegen::MakeCarpetTga, 16},
                 {scenegen::kDirtFileName, &scenegen::MakeDirtTga, 16},
                 {scenegen::kRedPaintFileName, &scenegen::MakeRedPaintTga, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = ReadSample(c.name);
        EXPECT_EQ(c.make(), bytes);
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NiTargaFileReader> reader = new NiTargaFileReader;
        NiRefPtr<NiPixelData> image = reader->ReadFile(stream, nullptr);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(c.edge, image->GetWidth());
        EXPECT_EQ(c.edge, image->GetHeight());
    }
}

// The world map's texture is a Targa the engine reads, longitude by latitude, and puts every
// airport marker of the world map (three units a degree) on land, the open oceans on sea and
// the pole in ice: a texture turned or mirrored drowns the airports.
TEST(SceneGenTest, TheWorldMapPutsTheAirportsOnLand)
{
    const std::vector<std::uint8_t> bytes = ReadSample(scenegen::kWorldMapFileName);
    ASSERT_EQ(scenegen::MakeWorldMapTga(), bytes);
    NiMemoryStream stream(bytes.data(), bytes.size());
    NiRefPtr<NiTargaFileReader> reader = new NiTargaFileReader;
    NiRefPtr<NiPixelData> image = reader->ReadFile(stream, nullptr);
    ASSERT_NE(nullptr, image);
    const int width = scenegen::kWorldMapTexture[0], height = scenegen::kWorldMapTexture[1];
    EXPECT_EQ(static_cast<std::uint32_t>(width), image->GetWidth());
    EXPECT_EQ(static_cast<std::uint32_t>(height), image->GetHeight());
    // The texel under a point of the map, its first row the south edge.
    const auto colourAt = [&](float x, float y) {
        const int column = std::clamp(static_cast<int>((x / 3.0f + 180.0f) / 360.0f * width), 0, width - 1);
        const int row = std::clamp(static_cast<int>((y / 3.0f + 90.0f) / 180.0f * height), 0, height - 1);
        const std::size_t at = 18 + 3 * (static_cast<std::size_t>(row) * width + column);
        return std::array<int, 3>{bytes[at + 2], bytes[at + 1], bytes[at]};
    };
    const auto paint = [](const float (&colour)[3]) {
        return std::array<int, 3>{static_cast<int>(colour[0] * 255.0f + 0.5f), static_cast<int>(colour[1] * 255.0f + 0.5f),
                                  static_cast<int>(colour[2] * 255.0f + 0.5f)};
    };
    std::ifstream file(std::string(SKYROUTE_SOURCE_DIR) + "/data/levels/worldmap.loc");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex marker(R"(<name\.st>(\w+)</name\.st>\s*<folder\.st>location\\worldmap\\airport</folder\.st>\s*)"
                            R"(<translation>\s*<x\.f>([-\d.]+)</x\.f>\s*<y\.f>([-\d.]+)</y\.f>)");
    int airports = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it, ++airports)
        EXPECT_EQ(paint(scenegen::kWorldMapLand), colourAt(std::stof((*it)[2]), std::stof((*it)[3]))) << (*it)[1];
    EXPECT_EQ(6, airports);
    // The middle of the Pacific, the Atlantic and the Indian Ocean; the South Pole.
    for (const auto& [x, y] : {std::pair{-450.0f, 0.0f}, {-90.0f, 0.0f}, {240.0f, -60.0f}})
        EXPECT_EQ(paint(scenegen::kWorldMapSea), colourAt(x, y)) << x << ", " << y;
    EXPECT_EQ(paint(scenegen::kWorldMapIce), colourAt(0.0f, -265.0f));
}

TEST(SceneGenTest, TheAirportsTopIsTheGroundAndTheAirlinersStandOnIt)
{
    // World bounds after an update of the named parts (all parts where none are named): the
    // apron's and the runway's tops at z = 0, the airliners on their wheels up to the fin's top.
    const struct
    {
        NiRefPtr<NiNode> (*build)();
        std::vector<std::string> parts;
        float top, bottom;
    } cases[] = {{&scenegen::BuildAirport, {"Apron", "Runway"}, 0.0f, -1.0f},
                 {&scenegen::BuildAirliner, {}, 13.0f, 0.0f},
                 {&scenegen::BuildDamagedAirliner, {}, 13.0f, 0.0f},
                 {&scenegen::BuildWidebody, {}, 13.0f, 0.0f},
                 {&scenegen::BuildTerminal, {"Hall"}, scenegen::kTerminalEdges[2] - 1.0f, 0.0f},
                 // The hall's floor just over the apron, so that the two never fight for depth.
                 {&scenegen::BuildPublicHall, {"HallFloor"}, scenegen::kHallFloorTop, scenegen::kHallFloorTop - 1.0f},
                 {&scenegen::BuildMeetingRoom, {"MeetingFloor"}, scenegen::kMeetingFloorTop,
                  scenegen::kMeetingFloorTop - 1.0f},
                 // A chair on its feet, its back's top the highest point.
                 {&scenegen::BuildMeetingChair, {}, scenegen::kMeetingChairTop, 0.0f},
                 {&scenegen::BuildLounge, {"LoungeFloor", "LoungeApron"}, scenegen::kLoungeFloorTop,
                  scenegen::kLoungeFloorTop - 1.0f},
                 // The lounge's walls and posts stand on the floor up to the beam's top.
                 {&scenegen::BuildLounge, {"LoungeWalls", "LoungeFrames"}, scenegen::kLoungeWallHeight, 0.0f},
                 {&scenegen::BuildOffice, {"OfficeFloor"}, scenegen::kOfficeFloorTop, scenegen::kOfficeFloorTop - 1.0f},
                 // The desk on its feet within its data entry's 9.6, the screen's top the highest.
                 {&scenegen::BuildOfficeDesk, {}, 9.6f, 0.0f},
                 // The studio's floor just over the ground, the mark on it just over the floor:
                 // the avatar standing on the ground sinks into neither.
                 {&scenegen::BuildStudio, {"StudioFloor"}, scenegen::kStudioFloorTop, scenegen::kStudioFloorTop - 1.0f},
                 {&scenegen::BuildStudio, {"StudioMark"}, scenegen::kStudioMarkTop, scenegen::kStudioFloorTop},
                 // The map's sheet just under the markers' feet, the desk round it over the grass.
                 {&scenegen::BuildWorldMapBoard, {"MapSheet"}, scenegen::kWorldMapTop, scenegen::kWorldMapTop},
                 {&scenegen::BuildWorldMapBoard, {"MapDesk"}, scenegen::kWorldMapDeskTop, scenegen::kWorldMapTop - 1.0f}};
    for (const auto& c : cases)
    {
        NiRefPtr<NiNode> root = c.build();
        root->Update(0.0f);
        float low = 1e9f, high = -1e9f;
        for (std::uint32_t i = 0; i < root->GetArrayCount(); ++i)
        {
            auto* part = NiDynamicCast<NiTriShape>(root->GetAt(i));
            if (!part)
                continue;
            if (!c.parts.empty() && std::find(c.parts.begin(), c.parts.end(), part->GetName()) == c.parts.end())
                continue;
            const NiGeometryData* data = part->GetModelData();
            const NiPoint3* vertices = data->GetVertices();
            for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
            {
                const float z = vertices[v].z + part->GetTranslate().z;
                low = std::min(low, z);
                high = std::max(high, z);
            }
        }
        EXPECT_FLOAT_EQ(high, c.top) << root->GetName();
        EXPECT_FLOAT_EQ(low, c.bottom) << root->GetName();
    }
}

// Nothing of the studio but its floor and the mark stands where the avatar does (18 tall, its
// arms within 2.5 of the mark's middle), and the backdrop closes the room behind it.
TEST(SceneGenTest, TheStudioLeavesTheAvatarsPlaceClear)
{
    NiRefPtr<NiNode> root = scenegen::BuildStudio();
    bool backdrop = false;
    for (std::uint32_t i = 0; i < root->GetArrayCount(); ++i)
    {
        auto* part = NiDynamicCast<NiTriShape>(root->GetAt(i));
        ASSERT_TRUE(part);
        const std::string name = part->GetName();
        const bool underfoot = name == "StudioFloor" || name == "StudioMark" || name == "StudioTape";
        const auto* data = static_cast<const NiTriBasedGeomData*>(part->GetModelData());
        for (std::uint16_t t = 0; t < data->GetTriangleCount(); ++t)
        {
            std::uint16_t corner[3];
            data->GetTriangleIndices(t, corner[0], corner[1], corner[2]);
            NiPoint3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
            for (const std::uint16_t c : corner)
            {
                const NiPoint3& p = data->GetVertices()[c];
                low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
                high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
            }
            if (underfoot)
                EXPECT_LE(high.z, scenegen::kStudioMarkTop + 0.02f) << name;
            else
                EXPECT_TRUE(low.x > 2.5f || high.x < -2.5f || low.y > 2.5f || high.y < -2.5f || low.z > 18.0f)
                    << name << " triangle " << t;
            backdrop = backdrop || (name == "StudioBackdrop" && high.x >= scenegen::kStudioBack &&
                                    high.z >= scenegen::kStudioHeight);
        }
    }
    EXPECT_TRUE(backdrop) << "no backdrop up to the walls' top behind the mark";
}

namespace
{
// A part's colour as it shows: its base map's (one of the solid paints the tool writes) over
// its material's; none without a material.
bool ShownColour(const NiAVObject* part, NiColor& colour)
{
    const auto* material = static_cast<const NiMaterialProperty*>(part->GetProperty(NiProperty::MATERIAL));
    if (!material)
        return false;
    colour = material->GetDiffuseColor();
    const auto* texturing = static_cast<const NiTexturingProperty*>(part->GetProperty(NiProperty::TEXTURING));
    const NiTexturingProperty::Map* base = texturing ? texturing->GetBaseMap() : nullptr;
    const auto* file = base ? NiDynamicCast<NiSourceTexture>(base->GetTexture()) : nullptr;
    if (file && file->GetFileName())
    {
        const auto& paints = scenegen::GetPartPaints();
        const auto paint = paints.find(file->GetFileName());
        if (paint == paints.end())
            return false;
        colour = NiColor(colour.r * paint->second[0] / 255.0f, colour.g * paint->second[1] / 255.0f,
                         colour.b * paint->second[2] / 255.0f);
    }
    return true;
}
} // namespace

// The damaged airliner is the airliner with its tail fin black: same parts in the same places,
// the other parts' colours unchanged, the engines' anchor where it was.
TEST(SceneGenTest, TheDamagedAirlinerBlackensTheTailOfTheAirliner)
{
    for (const auto& [build, buildDamaged] : {std::pair{&scenegen::BuildAirliner, &scenegen::BuildDamagedAirliner},
                                              {&scenegen::BuildWidebody, &scenegen::BuildDamagedWidebody}})
    {
        NiRefPtr<NiNode> whole = build();
        NiRefPtr<NiNode> damaged = buildDamaged();
        ASSERT_EQ(whole->GetArrayCount(), damaged->GetArrayCount());
        std::vector<std::string> blackened;
        for (std::uint32_t i = 0; i < whole->GetArrayCount(); ++i)
        {
            NiAVObject* before = whole->GetAt(i);
            NiAVObject* after = damaged->GetAt(i);
            ASSERT_STREQ(before->GetName(), after->GetName());
            EXPECT_EQ(before->GetTranslate(), after->GetTranslate()) << before->GetName();
            NiColor was, colour;
            const bool hadColour = ShownColour(before, was);
            if (!ShownColour(after, colour))
            {
                EXPECT_FALSE(hadColour) << after->GetName();
                continue;
            }
            ASSERT_TRUE(hadColour) << after->GetName();
            if (colour == NiColor(0.0f, 0.0f, 0.0f))
                blackened.push_back(after->GetName());
            else
                EXPECT_EQ(colour, was) << after->GetName();
        }
        EXPECT_EQ(blackened, (std::vector<std::string>{"Tail"}));
    }
}

// The engines are parts of their own: the bodies carry none, only the anchor under the wings'
// middle; each pair hangs from it, one engine under each wing (a nacelle either side, off the
// fuselage, its top at the wing and its bottom above the ground), the uprated pair larger and
// blue, the standard grey. The parked airliner holds the standard pair at its anchor.
TEST(SceneGenTest, TheEnginesHangAtTheBodysAnchorUnderTheWings)
{
    const auto bounds = [](NiAVObject* shape, NiPoint3& low, NiPoint3& high) {
        low = NiPoint3(1e9f, 1e9f, 1e9f);
        high = NiPoint3(-1e9f, -1e9f, -1e9f);
        auto* part = NiDynamicCast<NiTriShape>(shape);
        ASSERT_TRUE(part);
        const NiGeometryData* data = part->GetModelData();
        for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        {
            const NiPoint3 p = data->GetVertices()[v] + part->GetTranslate();
            low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    };
    const auto nacelleColour = [](NiNode* engines)
    {
        NiColor colour(-1.0f, -1.0f, -1.0f);
        ShownColour(engines->FindByName("Nacelles"), colour);
        return colour;
    };
    const struct
    {
        NiRefPtr<NiNode> (*body)();
        NiRefPtr<NiNode> (*standard)();
        NiRefPtr<NiNode> (*uprated)();
    } cases[] = {{&scenegen::BuildAirliner, &scenegen::BuildAirlinerEngines, &scenegen::BuildAirlinerEnginesPlus},
                 {&scenegen::BuildWidebody, &scenegen::BuildWidebodyEngines, &scenegen::BuildWidebodyEnginesPlus}};
    for (const auto& c : cases)
    {
        NiRefPtr<NiNode> body = c.body();
        SCOPED_TRACE(body->GetName());
        NiAVObject* anchor = body->FindByName(scenegen::kEngineAnchor);
        ASSERT_TRUE(anchor && NiDynamicCast<NiNode>(anchor));
        const float wing = anchor->GetTranslate().z;
        NiPoint3 low, high;
        bounds(body->FindByName("Wings"), low, high);
        EXPECT_FLOAT_EQ(low.z, wing);
        EXPECT_EQ(static_cast<NiNode*>(anchor)->GetArrayCount(), 0u);
        for (std::uint32_t i = 0; i < body->GetArrayCount(); ++i)
            if (NiDynamicCast<NiTriShape>(body->GetAt(i)))
                EXPECT_EQ(std::string(body->GetAt(i)->GetName()).find("Engine"), std::string::npos)
                    << body->GetAt(i)->GetName();

        float depth[2] = {};
        NiColor colours[2];
        int k = 0;
        for (auto build : {c.standard, c.uprated})
        {
            NiRefPtr<NiNode> engines = build();
            NiPoint3 nLow, nHigh;
            bounds(engines->FindByName("Nacelles"), nLow, nHigh);
            EXPECT_LT(nLow.y, -6.0f);
            EXPECT_GT(nHigh.y, 6.0f);
            EXPECT_GT(nHigh.z, 0.0f) << "a nacelle reaches the wing";
            EXPECT_GT(nLow.z + wing, 1.0f) << "above the ground";
            depth[k] = nHigh.z - nLow.z;
            colours[k++] = nacelleColour(engines);
            EXPECT_TRUE(engines->FindByName("Fans") && engines->FindByName("Pylons"));
        }
        EXPECT_GT(depth[1], depth[0] * 1.15f);
        EXPECT_NEAR(colours[0].r, colours[0].b, 0.06f) << "grey";
        EXPECT_EQ(colours[1], NiColor(scenegen::kUpratedNacelleBlue[0], scenegen::kUpratedNacelleBlue[1],
                                      scenegen::kUpratedNacelleBlue[2]));
    }
    NiRefPtr<NiNode> parked = scenegen::BuildParkedAirliner();
    auto* anchor = NiDynamicCast<NiNode>(parked->FindByName(scenegen::kEngineAnchor));
    ASSERT_TRUE(anchor);
    ASSERT_EQ(anchor->GetArrayCount(), 1u);
    EXPECT_TRUE(anchor->GetAt(0)->FindByName("Nacelles"));
}

namespace
{
// A part's vertices where it stands in the model.
std::vector<NiPoint3> PartVertices(NiNode* root, const char* name)
{
    std::vector<NiPoint3> out;
    auto* part = NiDynamicCast<NiTriShape>(root->FindByName(name));
    if (!part)
        return out;
    const NiGeometryData* data = part->GetModelData();
    for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        out.push_back(data->GetVertices()[v] + part->GetTranslate());
    return out;
}

struct Extent
{
    NiPoint3 m_kLow{1e9f, 1e9f, 1e9f};
    NiPoint3 m_kHigh{-1e9f, -1e9f, -1e9f};
    void Add(const NiPoint3& p)
    {
        m_kLow = NiPoint3(std::min(m_kLow.x, p.x), std::min(m_kLow.y, p.y), std::min(m_kLow.z, p.z));
        m_kHigh = NiPoint3(std::max(m_kHigh.x, p.x), std::max(m_kHigh.y, p.y), std::max(m_kHigh.z, p.z));
    }
};

// The doors of one side (y's sign), told apart by the gaps along x between them.
std::vector<Extent> DoorsOnSide(const std::vector<NiPoint3>& doors, float side)
{
    std::vector<NiPoint3> ours;
    std::copy_if(doors.begin(), doors.end(), std::back_inserter(ours),
                 [side](const NiPoint3& p) { return side * p.y > 0.0f; });
    std::sort(ours.begin(), ours.end(), [](const NiPoint3& a, const NiPoint3& b) { return a.x < b.x; });
    std::vector<Extent> out;
    for (std::size_t i = 0; i < ours.size(); ++i)
    {
        if (i == 0 || ours[i].x - out.back().m_kHigh.x > 1.0f)
            out.emplace_back();
        out.back().Add(ours[i]);
    }
    return out;
}

// Both sample types, whole and worn out.
const std::pair<const char*, NiRefPtr<NiNode> (*)()> kAirliners[] = {
    {"airliner", &scenegen::BuildAirliner},
    {"damaged airliner", &scenegen::BuildDamagedAirliner},
    {"wide-body", &scenegen::BuildWidebody},
    {"damaged wide-body", &scenegen::BuildDamagedWidebody}};
} // namespace

// Dressed, the airliner keeps the size its data entries rely on: 40 long and 34 across about
// the origin, 13 high from the ground. The cabin's windows run along both sides, the cockpit's
// band round the nose and over its top.
TEST(SceneGenTest, TheAirlinersWindowsRunAlongBothSidesWithinTheirSize)
{
    for (const auto& [model, build] : kAirliners)
    {
        SCOPED_TRACE(model);
        NiRefPtr<NiNode> root = build();
        root->Update(0.0f);
        Extent all;
        for (std::uint32_t i = 0; i < root->GetArrayCount(); ++i)
            for (const NiPoint3& p : PartVertices(root, root->GetAt(i)->GetName()))
                all.Add(p);
        EXPECT_EQ(all.m_kLow, NiPoint3(-20.0f, -17.0f, 0.0f));
        EXPECT_EQ(all.m_kHigh, NiPoint3(20.0f, 17.0f, 13.0f));

        const std::vector<NiPoint3> windows = PartVertices(root, "Windows");
        Extent doors;
        for (const NiPoint3& p : PartVertices(root, "Doors"))
            doors.Add(p);
        const float wall = 0.9f * doors.m_kHigh.y;
        for (const float side : {1.0f, -1.0f})
        {
            int cabin = 0, cockpit = 0;
            for (const NiPoint3& p : windows)
            {
                cabin += side * p.y > wall && p.x > -10.0f && p.x < 13.0f;
                cockpit += side * p.y > 0.3f && p.x > 17.0f;
            }
            EXPECT_GE(cabin, 4 * 20) << "cabin windows on side " << side;
            EXPECT_GE(cockpit, 4 * 2) << "cockpit windows on side " << side;
        }
        // The band's roof facet: a window facing up, neither left nor right.
        const NiGeometryData* glass = NiDynamicCast<NiTriShape>(root->FindByName("Windows"))->GetModelData();
        ASSERT_TRUE(glass->GetNormals());
        bool roof = false;
        for (std::uint16_t v = 0; v < glass->GetVertexCount(); ++v)
        {
            const NiPoint3& n = glass->GetNormals()[v];
            roof = roof || (windows[v].x > 17.0f && std::fabs(n.y) < 0.05f && n.z > 0.5f);
        }
        EXPECT_TRUE(roof) << "the cockpit's band crosses the nose's top";
    }
}

// A front and a rear door each side; on the left, the passengers', each framed by the windows'
// dark on all four sides. The cheat line is broken round every door: no part of it lies on a
// door's face to fight it for the depth.
TEST(SceneGenTest, TheAirlinersLeftDoorsAreFramedAndTheCheatLineClearsEveryDoor)
{
    for (const auto& [model, build] : kAirliners)
    {
        SCOPED_TRACE(model);
        NiRefPtr<NiNode> root = build();
        const std::vector<NiPoint3> windows = PartVertices(root, "Windows");
        const std::vector<NiPoint3> doors = PartVertices(root, "Doors");
        const auto* line = static_cast<const NiTriBasedGeomData*>(
            NiDynamicCast<NiTriShape>(root->FindByName("Cheatline"))->GetModelData());
        for (const float side : {1.0f, -1.0f})
        {
            const std::vector<Extent> ours = DoorsOnSide(doors, side);
            EXPECT_EQ(ours.size(), 2u) << "side " << side;
            for (const Extent& door : ours)
            {
                Extent frame;
                for (const NiPoint3& p : windows)
                    if (side * p.y > 0.0f && std::fabs(p.x - 0.5f * (door.m_kLow.x + door.m_kHigh.x)) < 1.0f &&
                        p.z > door.m_kLow.z - 0.3f && p.z < door.m_kHigh.z + 0.3f)
                        frame.Add(p);
                if (side > 0.0f)
                {
                    EXPECT_TRUE(frame.m_kLow.x < door.m_kLow.x && frame.m_kHigh.x > door.m_kHigh.x &&
                                frame.m_kLow.z < door.m_kLow.z && frame.m_kHigh.z > door.m_kHigh.z)
                        << "the left door at " << door.m_kLow.x << " is not framed";
                }
                for (std::uint16_t t = 0; t < line->GetTriangleCount(); ++t)
                {
                    std::uint16_t corner[3];
                    line->GetTriangleIndices(t, corner[0], corner[1], corner[2]);
                    Extent stripe;
                    for (const std::uint16_t c : corner)
                        stripe.Add(line->GetVertices()[c]);
                    if (side * stripe.m_kLow.y > 0.0f)
                    {
                        EXPECT_TRUE(stripe.m_kHigh.x <= door.m_kLow.x || stripe.m_kLow.x >= door.m_kHigh.x)
                            << "the cheat line from " << stripe.m_kLow.x << " to " << stripe.m_kHigh.x
                            << " over the door at " << door.m_kLow.x;
                    }
                }
            }
        }
    }
}

// A nose leg ahead of the wings and a main leg either side stand on tyres whose treads are at
// the ground (z = 0) and which are round (more heights in their profile than a box's two); each
// leg's strut reaches up into what carries it: the belly over the nose leg, the wing over a main.
TEST(SceneGenTest, TheAirlinersStandOnRoundTyresOnStrutsUpIntoTheBody)
{
    for (const auto& [model, build] : kAirliners)
    {
        SCOPED_TRACE(model);
        NiRefPtr<NiNode> root = build();
        const std::vector<NiPoint3> belly = PartVertices(root, "Belly");
        const std::vector<NiPoint3> wings = PartVertices(root, "Wings");
        std::vector<std::vector<NiPoint3>> legs(3);
        std::vector<float> heights;
        for (const NiPoint3& p : PartVertices(root, "Gear"))
        {
            if (std::find(heights.begin(), heights.end(), p.z) == heights.end())
                heights.push_back(p.z);
            EXPECT_GE(p.z, 0.0f);
            if (p.z == 0.0f)
                legs[p.x > 10.0f ? 0 : p.y > 1.0f ? 1 : p.y < -1.0f ? 2 : 0].push_back(p);
        }
        EXPECT_GE(heights.size(), 4u);
        for (std::size_t leg = 0; leg < legs.size(); ++leg)
        {
            ASSERT_FALSE(legs[leg].empty()) << "leg " << leg << " has no tread at the ground";
            NiPoint3 centre(0.0f, 0.0f, 0.0f);
            for (const NiPoint3& p : legs[leg])
                centre = centre + p * (1.0f / static_cast<float>(legs[leg].size()));
            // The struts share the belly's paint; the nose leg's own stays within 0.2 of the
            // axis, so the belly's skin is what lies farther out.
            float strutTop = -1.0f, carrier = 1e9f;
            for (const NiPoint3& p : belly)
                if (std::fabs(p.x - centre.x) < 0.2f && std::fabs(p.y - centre.y) < 0.2f)
                    strutTop = std::max(strutTop, p.z);
            for (const NiPoint3& p : leg == 0 ? belly : wings)
                if (p.z > 1.5f && (leg != 0 || std::fabs(p.y) > 0.3f))
                    carrier = std::min(carrier, p.z);
            EXPECT_GE(strutTop, carrier) << "leg " << leg;
        }
    }
}

// A folder the tool cannot make, or a file it cannot write there, fails its run and so the
// build, with a message naming what it could not make: a file where the folder's parent should
// be, a folder where a scene's file should be.
TEST(SceneGenTest, WhatItCannotWriteFailsTheRunWithAMessage)
{
    const std::string root = testing::TempDir() + "scenegen_unwritable";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/taken/hall_public.nif");
    std::ofstream(root + "/blocker") << "a file where a folder should be";
    const struct
    {
        std::string folder;
        const char* message;
    } cases[] = {{root + "/blocker/samples", "scenegen: cannot make the folder"},
                 {root + "/taken", "scenegen: cannot write hall_public.nif"}};
    for (const auto& c : cases)
    {
        const std::string command = std::string(SKYROUTE_BINARY_DIR) + "/tools/scenegen '" + c.folder + "' 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        EXPECT_NE(pclose(pipe), 0) << c.folder;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    std::filesystem::remove_all(root);
}
