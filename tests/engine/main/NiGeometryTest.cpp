/*
 * Runs geometry objects and the shader registry through their contracts: argument checks, error
 * reports, shader names across save and load, cloning, consistency flags, baked placements and
 * triangle lookup. The geometry tests start from a four-vertex quad, and a registry double and a
 * host callback append to one static log that tests compare as a whole. Creating a registry object
 * makes it the current one and dropping its last reference removes it, so the order of those steps
 * decides what the static registry calls do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "StubShaderRegistry.h"
#include "engine/main/EngineHost.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace nigeometrytest
{
using geomtest::MakeTriangles;
using geomtest::Near;
using geomtest::NewArray;

namespace
{
// The corners run counter-clockwise seen from +z, so triangles 0 1 2 and 0 2 3 both have the
// normal (0, 0, 1), which the placement test counts on.
const std::vector<NiPoint3> kQuad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// A registry that records what reaches it and what it reports.
class TestRegistry : public testsupport::StubShaderRegistry
{
public:

    // Static because Report is passed to the host as a plain function with no object behind it.
    // The log outlives each registry, so a test clears it before reading it.
    static std::vector<std::string> s_kCalls;
    // The flag is logged as "r" or "-". The return value 7 is arbitrary but not zero, so a test
    // can tell that ReportError hands back the callback's own answer.
    static int Report(const char* message, std::uint32_t code, bool recoverable)
    {
        s_kCalls.push_back("report " + std::to_string(code) + (recoverable ? " r " : " - ") + message);
        return 7;
    }

    bool ApplyShaderToGeometry(NiGeometry*, NiShader* shader) override
    {
        s_kCalls.push_back(std::string("apply ") + (shader->GetName() ? shader->GetName() : "?"));
        return true;
    }
    // Answers true without touching the geometry, so a shader found on a loaded shape was put
    // there by the loading code and not by this double.
    bool ApplyShaderByNameToGeometry(NiGeometry*, const char* name, std::uint32_t implementation) override
    {
        s_kCalls.push_back(std::string("by name ") + (name ? name : "?") + " " +
                           std::to_string(implementation));
        return true;
    }
};
std::vector<std::string> TestRegistry::s_kCalls;

// New arrays are made on each call, so baking a placement into one shape leaves the other shapes
// and kQuad as they were.
NiRefPtr<NiTriShape> Quad()
{
    return new NiTriShape(4, NewArray(kQuad), nullptr, nullptr, nullptr, 0, 0, 2,
                          NewArray<std::uint16_t>({0, 1, 2, 0, 2, 3}));
}
} // namespace

TEST(NiShaderRegistryTest, StaticCallsCheckTheirArgumentsAndReportThroughTheHost)
{
    NiRefPtr<NiTriShape> shape = Quad();
    NiRefPtr<NiShader> shader = new NiShader("Water", 2);
    // Without a registry nothing happens.
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(shape, shader));
    EXPECT_EQ(0u, NiShaderRegistry::RunShaderParser("parser", "dir", true));
    EXPECT_EQ(0, NiShaderRegistry::ReportError(1, false, "x"));

    TestRegistry::s_kCalls.clear();
    // Construction alone installs the registry; no separate call is needed.
    NiRefPtr<TestRegistry> registry = new TestRegistry;
    // Null arguments are refused before the registry is asked, which is why the log is still empty
    // afterwards.
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(shape, nullptr));
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(nullptr, shader));
    EXPECT_TRUE(TestRegistry::s_kCalls.empty());
    EXPECT_TRUE(NiShaderRegistry::ApplyShader(shape, shader));
    // A registry without a host is not enough to report: the result is 0 and the message never
    // reaches the log compared below.
    EXPECT_EQ(0, NiShaderRegistry::ReportError(1, false, "no host yet"));

    // The default host makes no library and runs no parser, each reported.
    testsupport::ReportingEngineHost<> host(&TestRegistry::Report);
    EXPECT_EQ(0u, NiShaderRegistry::RunShaderParser("parser", "dir", true));
    EXPECT_FALSE(NiShaderRegistry::LoadAndRegisterShaderLibrary("lib", 0, nullptr, true));
    const std::string longText(3000, 'a');
    // The formatted text is cut at 2047 characters, so 953 of the 3000 are dropped, and the
    // callback's 7 comes back as the result.
    EXPECT_EQ(7, NiShaderRegistry::ReportError(256, true, "%s", longText.c_str()));
    // Comparing the whole log checks order and absence too: the refused ApplyShader calls and the
    // report made without a host must leave no entry.
    const std::vector<std::string> expected = {
        "apply Water", "report 1 - LoadAndRegisterShaderLibrary: No valid RunParser call\n",
        "report 1 - LoadAndRegisterShaderLibrary: No valid ClassCreate call\n",
        "report 256 r " + std::string(2047, 'a')};
    EXPECT_EQ(expected, TestRegistry::s_kCalls);

    struct ParserHost final : EngineHost
    {
        std::uint32_t RunShaderParser(const char*, NiRenderer*, const char*, bool) override { return 5; }
    } parsers;
    EngineHost::Install(&parsers);
    EXPECT_EQ(5u, NiShaderRegistry::RunShaderParser("parser", "dir", true));
    // The host is a local object, so it is taken out before it goes out of scope; later static
    // calls must not reach it.
    EngineHost::Install(nullptr);

    NiRefPtr<NiShader> unnamed = new NiShader;
    unnamed->SetName("");
    EXPECT_EQ(nullptr, unnamed->GetName());
    // This was the last reference, so the current registry becomes null with it and the next test
    // starts without one.
    registry = nullptr;
    EXPECT_EQ(nullptr, NiShaderRegistry::GetRegistry());
}

TEST(NiGeometryTest, ShadersTravelByNameAndResolveThroughTheRegistry)
{
    NiRefPtr<NiTriShape> named = Quad();
    named->SetShader(new NiShader("Water", 2));
    NiRefPtr<NiTriShape> unnamed = Quad();
    unnamed->SetShader(new NiShader);
    // Both shaders are written while no registry exists; what is stored must therefore be enough
    // to find the shader again by name and technique number.
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes({named, unnamed});

    TestRegistry::s_kCalls.clear();
    NiRefPtr<TestRegistry> registry = new TestRegistry;
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size()));
    const auto* loaded = static_cast<NiTriShape*>(stream.GetTopLevelObject(0));
    // Since the double assigns nothing, this is the placeholder that loading built from the stored
    // name and technique.
    ASSERT_NE(nullptr, loaded->GetShader());
    EXPECT_STREQ("Water", loaded->GetShader()->GetName());
    EXPECT_EQ(2u, loaded->GetShader()->GetTechnique());
    // A shader without a name cannot be looked up: it loads as none, and the log holds only the
    // request for "Water".
    EXPECT_EQ(nullptr, static_cast<NiTriShape*>(stream.GetTopLevelObject(1))->GetShader());
    EXPECT_EQ(std::vector<std::string>{"by name Water 2"}, TestRegistry::s_kCalls);
    // Without the registry the placeholder is written again as it came.
    registry = nullptr;
    NiSceneStream again;
    ASSERT_TRUE(again.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, niftest::SaveToBytes({again.GetTopLevelObject(0), again.GetTopLevelObject(1)}));
}

TEST(NiGeometryTest, ClonesShareTheirDataAndCopyTheirShader)
{
    NiRefPtr<NiTriShape> shape = Quad();
    shape->SetShader(new NiShader("Glass", 1));
    NiRefPtr<NiTriShape> clone = static_cast<NiTriShape*>(shape->Clone());
    EXPECT_EQ(shape->GetModelData(), clone->GetModelData());
    // One reference belongs to the shape and one to the clone; the raw pointers compared above do
    // not count.
    EXPECT_EQ(2u, shape->GetModelData()->GetRefCount());
    ASSERT_NE(nullptr, clone->GetShader());
    EXPECT_NE(shape->GetShader(), clone->GetShader());
    EXPECT_STREQ("Glass", clone->GetShader()->GetName());
    // Equality goes by content, as the two shader pointers differ.
    EXPECT_TRUE(clone->IsEqual(shape));

    // Null data is ignored.
    clone->SetMeshData(nullptr);
    EXPECT_EQ(shape->GetModelData(), clone->GetModelData());
}

TEST(NiGeometryTest, ConsistencyFollowsControllersAndSkinning)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiTriShape> shape = Quad();
    NiGeometryData* data = shape->GetModelData();
    shape->UpdateConsistency(false);
    EXPECT_EQ(NiGeometryData::STATIC, data->GetConsistency());

    NiRefPtr<NiNode> bone = new NiNode;
    NiAVObject* bones[1] = {bone};
    shape->SetSkinInstance(new NiSkinInstance(geomtest::MakeSkin(1, {{0, 0, 1.0f}}), bone, bones));
    for (const bool hardware : {false, true})
    {
        // Reset on each pass, so that VOLATILE must come from this call and not from the pass
        // before.
        data->SetConsistency(NiGeometryData::STATIC);
        shape->UpdateConsistency(hardware);
        EXPECT_EQ(NiGeometryData::VOLATILE, data->GetConsistency()) << hardware;
    }
    // With a partition the argument decides: software skinning keeps the data VOLATILE, hardware
    // skinning lets it be STATIC again.
    shape->GetSkinInstance()->SetSkinPartition(new NiSkinPartition);
    shape->UpdateConsistency(false);
    EXPECT_EQ(NiGeometryData::VOLATILE, data->GetConsistency());
    shape->UpdateConsistency(true);
    EXPECT_EQ(NiGeometryData::STATIC, data->GetConsistency());

    // A skinned geometry updates selectively and never rigidly.
    bool selective = false;
    bool rigid = true;
    shape->SetUpdateFlags(selective, false, rigid);
    EXPECT_TRUE(selective);
    EXPECT_FALSE(rigid);
    EXPECT_TRUE(shape->GetSelectiveUpdateTransforms());
}

TEST(NiGeometryTest, PlacementsBakeIntoTheModelData)
{
    NiRefPtr<NiTriShape> shape = Quad();
    shape->SetScale(2.0f);
    shape->SetTranslate(NiPoint3(1, 0, 0));
    // The offset is undone through the scale of 2, so vertex (1, 1, 0) becomes (1.5, 1, 0). In the
    // parent's frame that moves it from x = 3 to x = 4, exactly the placement, while the object's
    // own translation stays.
    shape->ApplyPlacement(NiRotMatrix::IDENTITY, NiPoint3(1, 0, 0), true);
    for (std::size_t i = 0; i < kQuad.size(); ++i)
        EXPECT_TRUE(Near(kQuad[i] + NiPoint3(0.5f, 0, 0), shape->GetModelData()->GetVertices()[i])) << i;
    EXPECT_EQ(NiPoint3(1, 0, 0), shape->GetTranslate());

    // In the object's own frame a rotation turns positions and normals alike.
    NiRefPtr<NiTriShape> turned = Quad();
    // The quad is built without normals, so they must exist before the placement can turn them.
    turned->CalculateNormals();
    NiRotMatrix quarter;
    quarter.SetRotationX(kNiHalfPi);
    turned->ApplyPlacement(quarter, NiPoint3::ZERO, false);
    EXPECT_TRUE(Near(quarter * NiPoint3(0, 0, 1), turned->GetModelData()->GetNormals()[0]));
    EXPECT_TRUE(Near(quarter * kQuad[2], turned->GetModelData()->GetVertices()[2]));
}

TEST(NiGeometryTest, TrianglePointsComeFromListsAndStrips)
{
    NiRefPtr<NiTriShape> shape = Quad();
    NiRefPtr<NiTriStrips> strips =
        new NiTriStrips(4, NewArray(kQuad), nullptr, nullptr, nullptr, 0, 0, 2, 1,
                        NewArray<std::uint16_t>({4}), NewArray<std::uint16_t>({0, 1, 3, 2}));
    NiPoint3* p[3] = {};
    shape->GetTrianglePoints(1, p[0], p[1], p[2]);
    EXPECT_EQ(shape->GetModelData()->GetVertices() + 3, p[2]);
    // The second window of strip 0 1 3 2 is 1 3 2. Odd triangles swap their first two points,
    // giving 3 1 2, so that both triangles face the same way.
    strips->GetTrianglePoints(1, p[0], p[1], p[2]);
    EXPECT_EQ(kQuad[3], *p[0]);
    EXPECT_EQ(kQuad[1], *p[1]);
    EXPECT_EQ(kQuad[2], *p[2]);
    // Four strip indices make two triangles, so index 2 is past the end and the pointer is cleared
    // instead of keeping its old value.
    strips->GetTrianglePoints(2, p[0], p[1], p[2]);
    EXPECT_EQ(nullptr, p[0]);
}
} // namespace nigeometrytest
