#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTriShape.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
std::string PeopleSample(const std::string& name)
{
    return std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + name;
}

// The shapes under "HD" with their triangles' area seen from the side (y-z) and the front
// (x-z), and their colours.
struct ShapeSummary
{
    std::string m_kName;
    float m_fArea = 0.0f;
    NiColor m_kColour;
    std::uint32_t m_uiPartitions = 0;
    std::uint32_t m_uiMostBones = 0;
};

std::vector<ShapeSummary> Shapes(NiNode* root, float& lowest, float& highest)
{
    std::vector<ShapeSummary> shapes;
    auto* detail = NiDynamicCast<NiNode>(root->FindByName("HD"));
    if (!detail)
        return shapes;
    lowest = 1e9f, highest = -1e9f;
    for (std::uint32_t i = 0; i < detail->GetArrayCount(); ++i)
    {
        auto* shape = NiDynamicCast<NiTriShape>(detail->GetAt(i));
        if (!shape)
            continue;
        ShapeSummary summary;
        summary.m_kName = shape->GetName();
        const NiGeometryData* data = shape->GetModelData();
        for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        {
            lowest = std::min(lowest, data->GetVertices()[v].z);
            highest = std::max(highest, data->GetVertices()[v].z);
        }
        // Every box face is two triangles of four vertices: its area is the quad's.
        for (std::uint16_t v = 0; v + 3 < data->GetVertexCount(); v += 4)
        {
            const NiPoint3* q = data->GetVertices() + v;
            summary.m_fArea += (q[1] - q[0]).Cross(q[3] - q[0]).Length();
        }
        if (const auto* material = static_cast<const NiMaterialProperty*>(shape->GetProperty(NiProperty::MATERIAL)))
            summary.m_kColour = material->GetDiffuseColor();
        if (NiSkinInstance* skin = shape->GetSkinInstance())
            if (NiSkinPartition* partition = skin->GetSkinPartition())
            {
                summary.m_uiPartitions = partition->GetPartitionCount();
                for (std::uint32_t p = 0; p < partition->GetPartitionCount(); ++p)
                    summary.m_uiMostBones = std::max<std::uint32_t>(summary.m_uiMostBones,
                                                                    partition->GetPartitions()[p].m_usBones);
            }
        shapes.push_back(summary);
    }
    return shapes;
}
} // namespace

// Every figure: the nodes the data names, a unit tall on the origin, a few shapes of one
// partition each, the kind's colour the largest.
TEST(PeopleScenesTest, FiguresKeepTheirNodesSizeAndKindColour)
{
    const std::map<std::string, const float*> kinds = {{"person_passenger.nif", scenegen::kPassengerYellow},
                                                      {"person_visitor.nif", scenegen::kVisitorMagenta},
                                                      {"person_staff.nif", scenegen::kStaffCyan},
                                                      {"person_avatar.nif", scenegen::kWalkerOrange}};
    std::set<std::vector<float>> looks;
    for (const scenegen::Sample& sample : scenegen::GetPersonSamples())
    {
        SCOPED_TRACE(sample.m_pcFileName);
        NiRefPtr<NiNode> root = sample.m_pfnBuild();
        for (const char* name : {"Root", "Hip", "Leg", "head", "lefthand", "righthand", "HD"})
            EXPECT_NE(nullptr, root->FindByName(name)) << name;
        float lowest = 0.0f, highest = 0.0f;
        const std::vector<ShapeSummary> shapes = Shapes(root, lowest, highest);
        ASSERT_GE(shapes.size(), 4u);
        EXPECT_LE(shapes.size(), 5u);
        EXPECT_NEAR(0.0f, lowest, 1e-4f);
        EXPECT_NEAR(1.0f, highest, 0.02f);
        std::vector<float> look;
        for (const ShapeSummary& shape : shapes)
        {
            EXPECT_EQ(1u, shape.m_uiPartitions) << shape.m_kName;
            EXPECT_LE(shape.m_uiMostBones, 4u) << shape.m_kName;
            look.insert(look.end(), {shape.m_kColour.r, shape.m_kColour.g, shape.m_kColour.b});
        }
        looks.insert(look);
        EXPECT_EQ("WalkerSkin", shapes[0].m_kName);
        for (std::size_t i = 1; i < shapes.size(); ++i)
            EXPECT_GT(shapes[0].m_fArea, shapes[i].m_fArea) << shapes[i].m_kName;
        if (const auto kind = kinds.find(sample.m_pcFileName); kind != kinds.end())
            EXPECT_EQ(NiColor(kind->second[0], kind->second[1], kind->second[2]), shapes[0].m_kColour);
    }
    // No two figures dress alike.
    EXPECT_EQ(scenegen::GetPersonSamples().size(), looks.size());
}

namespace
{
// The world places of a figure's bones at the times of a sequence it plays from 0.
std::map<std::string, NiPoint3> PosesAt(const char* kfm, std::int32_t code, float time)
{
    std::map<std::string, NiPoint3> places;
    NiRefPtr<NiCharacterAnimator> animator =
        NiCharacterAnimator::Create(PeopleSample(kfm).c_str(), false, true, nullptr);
    EXPECT_NE(nullptr, animator);
    if (!animator)
        return places;
    NiAVObject* root = animator->GetModelRoot();
    EXPECT_TRUE(animator->SetTargetSequence(code));
    for (float t = 0.0f; t < time; t += 0.05f)
    {
        animator->Update(t);
        root->Update(t);
    }
    animator->Update(time);
    root->Update(time);
    for (const char* bone : {"Hip", "head", "ArmR", "KneeL", "KneeR", "lefthand", "righthand"})
        if (NiAVObject* node = root->FindByName(bone))
            places[bone] = node->GetWorldTranslate();
    return places;
}
} // namespace

// Every code of the descriptions has its clip written; the walk swings the legs and arms, and
// sitting puts the hip on a seat with the knees forward.
TEST(PeopleScenesTest, ThePeoplesClipsMoveTheirBones)
{
    NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
    ASSERT_EQ(NiKfmDocument::SUCCESS, document->LoadFile(PeopleSample("person_passenger.kfm").c_str()));
    EXPECT_EQ(document->GetBasePath() + "person_passenger.nif", document->GetModelFilePath());
    for (const scenegen::CharacterSequence& sequence : scenegen::GetPersonSequences())
        EXPECT_TRUE(std::ifstream(PeopleSample(sequence.m_pcFile)).good()) << sequence.m_pcFile;
    for (const std::int32_t code : {110, 113, 114, 121, 129, 363, 434, 436, 437})
        EXPECT_NE(nullptr, document->GetSequence(code)) << code;

    // Half a stride apart, the knees have changed sides along the heading.
    const auto early = PosesAt("person_passenger.kfm", 114, 0.1f);
    const auto later = PosesAt("person_passenger.kfm", 114, 0.6f);
    ASSERT_EQ(7u, early.size());
    ASSERT_EQ(7u, later.size());
    const float swing = early.at("KneeL").x - early.at("KneeR").x;
    EXPECT_GT(std::abs(swing), 0.08f);
    EXPECT_LT(swing * (later.at("KneeL").x - later.at("KneeR").x), 0.0f);
    EXPECT_GT(std::abs(early.at("righthand").x - later.at("righthand").x), 0.08f);

    // Seated on a bench's seat (4 of 18), the thighs level and ahead of the hip, the head up.
    const auto seated = PosesAt("person_visitor.kfm", 129, 1.0f);
    ASSERT_EQ(7u, seated.size());
    EXPECT_NEAR(0.3f, seated.at("Hip").z, 0.01f);
    EXPECT_GT(seated.at("KneeL").x, seated.at("Hip").x + 0.18f);
    EXPECT_NEAR(seated.at("Hip").z, seated.at("KneeL").z, 0.05f);
    EXPECT_GT(seated.at("head").z, 0.6f);

    // Checking in, the right hand reaches out over the desk.
    const auto standing = PosesAt("person_passenger.kfm", 110, 0.5f);
    const auto reaching = PosesAt("person_passenger.kfm", 437, 0.75f);
    ASSERT_EQ(7u, reaching.size());
    EXPECT_GT(reaching.at("righthand").x, standing.at("righthand").x + 0.2f);
}
