// The people of the airports: low-poly human figures (head, torso, arms, legs) on one
// skeleton of nine bones, a look per kind (passengers, visitors, cleaners, pilots, stewards,
// the avatars and the airport manager), and the clips the actors ask for. Each look draws in
// a few skinned shapes, one colour each, so that a figure costs a handful of draw calls; the
// shape of the kind's own colour ("WalkerSkin") is the largest, so pictures still find a kind
// by its colour.
#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// --- the skeleton ----------------------------------------------------------------------
// Unit tall, facing +x (its left at +y), standing on the origin. "head", "lefthand" and
// "righthand" are the names the data attaches hats and carried items to.
enum PersonBoneIndex
{
    kBoneHip,
    kBoneSpine,
    kBoneHead,
    kBoneArmL,
    kBoneArmR,
    kBoneLegL,
    kBoneLegR,
    kBoneKneeL,
    kBoneKneeR,
    kPersonBoneCount
};
struct PersonBone
{
    const char* m_pcName;
    int m_iParent; // -1: the root
    NiPoint3 m_kAt; // bind translation from the parent
};
const PersonBone kPersonBones[kPersonBoneCount] = {
    {"Hip", -1, {0.0f, 0.0f, 0.5f}},
    {"Spine", kBoneHip, {0.0f, 0.0f, 0.08f}},
    {"head", kBoneSpine, {0.0f, 0.0f, 0.25f}},
    {"ArmL", kBoneSpine, {0.0f, 0.165f, 0.2f}},
    {"ArmR", kBoneSpine, {0.0f, -0.165f, 0.2f}},
    {"Leg", kBoneHip, {0.0f, 0.06f, -0.02f}},
    {"LegR", kBoneHip, {0.0f, -0.06f, -0.02f}},
    {"KneeL", kBoneLegL, {0.0f, 0.0f, -0.23f}},
    {"KneeR", kBoneLegR, {0.0f, 0.0f, -0.23f}},
};

NiPoint3 BoneBindPosition(int bone)
{
    NiPoint3 at(0, 0, 0);
    for (int b = bone; b >= 0; b = kPersonBones[b].m_iParent)
        at = at + kPersonBones[b].m_kAt;
    return at;
}

// --- the looks -------------------------------------------------------------------------
// The colour slots, one shape each: the kind's own colour, the bare skin, the trousers, hair
// and shoes, and the trim (a shirt front, a tie, a cap's crown).
enum PersonSlot
{
    kSlotMain,
    kSlotSkin,
    kSlotLower,
    kSlotDark,
    kSlotTrim,
    kPersonSlotCount
};
const char* const kPersonSlotNames[kPersonSlotCount] = {"WalkerSkin", "Face", "Trousers", "Hair", "Trim"};

// A box of the figure at rest: its centre and edges in model space, the bone it follows and
// its colour slot.
struct PersonPart
{
    NiPoint3 m_kCentre;
    NiPoint3 m_kEdges;
    int m_iBone;
    int m_iSlot;
};

// Every figure's body; the legs a little apart so that a stride shows.
const PersonPart kPersonBody[] = {
    {{0.0f, 0.0f, 0.915f}, {0.13f, 0.12f, 0.15f}, kBoneHead, kSlotSkin},
    {{-0.012f, 0.0f, 0.975f}, {0.145f, 0.135f, 0.05f}, kBoneHead, kSlotDark},
    {{0.0f, 0.0f, 0.835f}, {0.06f, 0.06f, 0.04f}, kBoneHead, kSlotSkin},
    {{0.0f, 0.0f, 0.665f}, {0.15f, 0.27f, 0.31f}, kBoneSpine, kSlotMain},
    {{0.0f, 0.0f, 0.465f}, {0.145f, 0.25f, 0.11f}, kBoneHip, kSlotMain},
    {{0.0f, 0.175f, 0.64f}, {0.075f, 0.07f, 0.3f}, kBoneArmL, kSlotMain},
    {{0.0f, -0.175f, 0.64f}, {0.075f, 0.07f, 0.3f}, kBoneArmR, kSlotMain},
    {{0.0f, 0.175f, 0.455f}, {0.06f, 0.055f, 0.07f}, kBoneArmL, kSlotSkin},
    {{0.0f, -0.175f, 0.455f}, {0.06f, 0.055f, 0.07f}, kBoneArmR, kSlotSkin},
    {{0.0f, 0.06f, 0.355f}, {0.1f, 0.095f, 0.25f}, kBoneLegL, kSlotLower},
    {{0.0f, -0.06f, 0.355f}, {0.1f, 0.095f, 0.25f}, kBoneLegR, kSlotLower},
    {{0.0f, 0.06f, 0.15f}, {0.085f, 0.085f, 0.25f}, kBoneKneeL, kSlotLower},
    {{0.0f, -0.06f, 0.15f}, {0.085f, 0.085f, 0.25f}, kBoneKneeR, kSlotLower},
    {{0.02f, 0.06f, 0.015f}, {0.13f, 0.09f, 0.03f}, kBoneKneeL, kSlotDark},
    {{0.02f, -0.06f, 0.015f}, {0.13f, 0.09f, 0.03f}, kBoneKneeR, kSlotDark},
};
// What some looks wear over it.
const PersonPart kShirtFront = {{0.078f, 0.0f, 0.75f}, {0.01f, 0.08f, 0.13f}, kBoneSpine, kSlotTrim};
const PersonPart kTie = {{0.079f, 0.0f, 0.7f}, {0.012f, 0.03f, 0.2f}, kBoneSpine, kSlotDark};
const PersonPart kPeakedCap[] = {
    {{-0.005f, 0.0f, 0.985f}, {0.16f, 0.15f, 0.05f}, kBoneHead, kSlotTrim},
    {{0.0f, 0.0f, 0.975f}, {0.15f, 0.14f, 0.03f}, kBoneHead, kSlotDark},
    {{0.1f, 0.0f, 0.965f}, {0.06f, 0.12f, 0.012f}, kBoneHead, kSlotDark},
};
const PersonPart kWorkCap[] = {
    {{-0.005f, 0.0f, 0.99f}, {0.15f, 0.14f, 0.05f}, kBoneHead, kSlotTrim},
    {{0.09f, 0.0f, 0.97f}, {0.07f, 0.12f, 0.012f}, kBoneHead, kSlotTrim},
};
const PersonPart kScarf = {{0.0f, 0.0f, 0.82f}, {0.17f, 0.17f, 0.04f}, kBoneSpine, kSlotTrim};

struct PersonLook
{
    float m_afColours[kPersonSlotCount][3];
    std::vector<PersonPart> m_kExtras;
};

constexpr float kSkinTone[3] = {0.87f, 0.66f, 0.52f};
constexpr float kBlack[3] = {0.08f, 0.07f, 0.07f};
constexpr float kBrownHair[3] = {0.25f, 0.15f, 0.08f};
constexpr float kWhiteShirt[3] = {0.93f, 0.93f, 0.9f};

PersonLook Look(const float (&main)[3], const float (&lower)[3], const float (&dark)[3],
                const float (&trim)[3], std::vector<PersonPart> extras)
{
    PersonLook look{};
    const float* colours[kPersonSlotCount] = {main, kSkinTone, lower, dark, trim};
    for (int slot = 0; slot < kPersonSlotCount; ++slot)
        std::copy(colours[slot], colours[slot] + 3, look.m_afColours[slot]);
    look.m_kExtras = std::move(extras);
    return look;
}

// --- the model -------------------------------------------------------------------------
// One shape of a slot: the parts' boxes (four vertices a face, so each face keeps its
// normal), each vertex wholly on its part's bone.
struct SlotMesh
{
    std::vector<NiPoint3> m_kPositions;
    std::vector<std::uint16_t> m_kTriangles;
    std::vector<int> m_kBones;
};

void AddPartBox(SlotMesh& mesh, const PersonPart& part)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-0.5f, 0.5f})
        {
            const auto first = static_cast<std::uint16_t>(mesh.m_kPositions.size());
            for (const auto& [su, sv] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
            {
                float at[3];
                at[axis] = side;
                at[u] = su;
                at[v] = sv;
                mesh.m_kPositions.emplace_back(part.m_kCentre.x + at[0] * part.m_kEdges.x,
                                               part.m_kCentre.y + at[1] * part.m_kEdges.y,
                                               part.m_kCentre.z + at[2] * part.m_kEdges.z);
                mesh.m_kBones.push_back(part.m_iBone);
            }
            // (u, v) turns counter-clockwise about +axis: wound outwards at the far side.
            const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
            const std::uint16_t flipped[6] = {0, 2, 1, 0, 3, 2};
            for (const std::uint16_t i : side > 0.0f ? quad : flipped)
                mesh.m_kTriangles.push_back(static_cast<std::uint16_t>(first + i));
        }
    }
}

// The skin of one slot's shape over the bones its parts follow.
NiSkinInstance* SkinSlot(NiTriShape* shape, const SlotMesh& mesh, NiNode* root, NiNode* const (&bones)[kPersonBoneCount])
{
    std::vector<int> used;
    for (const int bone : mesh.m_kBones)
        if (std::find(used.begin(), used.end(), bone) == used.end())
            used.push_back(bone);
    std::sort(used.begin(), used.end());
    auto* boneData = new NiSkinData::BoneData[used.size()];
    std::vector<NiAVObject*> boneObjects;
    for (std::size_t b = 0; b < used.size(); ++b)
    {
        std::vector<NiSkinData::BoneVertData> weights;
        const NiPoint3 bind = BoneBindPosition(used[b]);
        float reach = 0.0f;
        for (std::size_t i = 0; i < mesh.m_kBones.size(); ++i)
        {
            if (mesh.m_kBones[i] != used[b])
                continue;
            weights.push_back({static_cast<std::uint16_t>(i), 1.0f});
            reach = std::max(reach, (mesh.m_kPositions[i] - bind).Length());
        }
        // The offset undoes the bone's bind placement; its bound holds its vertices.
        boneData[b].m_kSkinToBone.m_kTranslate = NiPoint3(0, 0, 0) - bind;
        boneData[b].m_kBound = NiBoundSphere(NiPoint3(0, 0, 0), reach);
        boneData[b].m_usVerts = static_cast<std::uint16_t>(weights.size());
        boneData[b].m_pkBoneVertData = NewArray(weights);
        boneObjects.push_back(bones[used[b]]);
    }
    auto* skinData = new NiSkinData(static_cast<std::uint32_t>(used.size()), boneData, NiPlacement());
    auto* skin = new NiSkinInstance(skinData, root, boneObjects.data());
    auto* partition = new NiSkinPartition;
    partition->MakePartitions(static_cast<NiTriShapeData*>(shape->GetModelData()), skinData, 4, 4, true);
    skin->SetSkinPartition(partition);
    shape->SetSkinInstance(skin);
    return skin;
}

NiRefPtr<NiNode> BuildPerson(const PersonLook& look)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Root");
    NiNode* bones[kPersonBoneCount] = {};
    for (int b = 0; b < kPersonBoneCount; ++b)
    {
        bones[b] = new NiNode;
        bones[b]->SetName(kPersonBones[b].m_pcName);
        bones[b]->SetTranslate(kPersonBones[b].m_kAt);
        NiNode* parent = kPersonBones[b].m_iParent < 0 ? root.Get() : bones[kPersonBones[b].m_iParent];
        parent->AttachChild(bones[b]);
    }
    // Where carried things hang: the hands, at the arms' ends.
    for (const auto& [name, arm] : {std::pair{"lefthand", kBoneArmL}, {"righthand", kBoneArmR}})
    {
        auto* hand = new NiNode;
        hand->SetName(name);
        hand->SetTranslate(NiPoint3(0.0f, 0.0f, -0.33f));
        bones[arm]->AttachChild(hand);
    }

    SlotMesh meshes[kPersonSlotCount];
    for (const PersonPart& part : kPersonBody)
        AddPartBox(meshes[part.m_iSlot], part);
    for (const PersonPart& part : look.m_kExtras)
        AddPartBox(meshes[part.m_iSlot], part);

    auto* detail = new NiNode;
    detail->SetName("HD");
    root->AttachChild(detail);
    std::vector<NiBoneLODController::SkinPair> pairs;
    std::vector<NiGeometry*> shapes;
    for (int slot = 0; slot < kPersonSlotCount; ++slot)
    {
        const SlotMesh& mesh = meshes[slot];
        if (mesh.m_kPositions.empty())
            continue;
        auto* shape = new NiTriShape(static_cast<std::uint16_t>(mesh.m_kPositions.size()), NewArray(mesh.m_kPositions),
                                     nullptr, nullptr, nullptr, 0, 0,
                                     static_cast<std::uint16_t>(mesh.m_kTriangles.size() / 3),
                                     NewArray(mesh.m_kTriangles));
        shape->SetName(kPersonSlotNames[slot]);
        shape->CalculateNormals();
        const float* colour = look.m_afColours[slot];
        shape->AddProperty(MatteMaterial(NiColor(colour[0], colour[1], colour[2])));
        shape->GetModelData()->ClearChangeMarks();
        detail->AttachChild(shape);
        pairs.push_back({shape, SkinSlot(shape, mesh, root, bones)});
        shapes.push_back(shape);
    }

    // Level 0 moves the limbs too, level 1 the body and head only; every shape draws at both.
    auto* lod = new NiBoneLODController;
    lod->SetLevels(2,
                   {{bones[kBoneArmL], bones[kBoneArmR], bones[kBoneLegL], bones[kBoneLegR], bones[kBoneKneeL],
                     bones[kBoneKneeR]},
                    {bones[kBoneHip], bones[kBoneSpine], bones[kBoneHead]}},
                   {pairs, pairs}, shapes);
    lod->SetTarget(root);
    lod->SetLOD(0);
    return root;
}

// --- the clips -------------------------------------------------------------------------
// A bone's turn about an axis at five even steps of the clip (the last equal to the first,
// so that the loop closes), and for the hip its height at the same steps.
struct PersonBoneMotion
{
    int m_iBone;
    NiPoint3 m_kAxis;
    float m_afAngles[5];
};
struct PersonClipDesc
{
    const char* m_pcFile;
    const char* m_pcName;
    float m_fLength;
    // The hip's place at the five steps (x forward, z up).
    float m_afHipX[5];
    float m_afHipZ[5];
    std::vector<PersonBoneMotion> m_kMotions;
};
constexpr int kPersonKeys = 5;

// A forward swing (the limb's lower end towards +x) is a negative turn about y.
const NiPoint3 kSwingAxis(0, 1, 0);
const NiPoint3 kTwistAxis(0, 0, 1);
const NiPoint3 kRollAxis(1, 0, 0);

// A stride of the legs and arms by amplitude, the knees bending as each leg swings back.
std::vector<PersonBoneMotion> Stride(float legs, float arms, float knees, float lean)
{
    return {
        {kBoneLegL, kSwingAxis, {-legs, 0.0f, legs, 0.0f, -legs}},
        {kBoneLegR, kSwingAxis, {legs, 0.0f, -legs, 0.0f, legs}},
        {kBoneKneeL, kSwingAxis, {0.1f * knees, knees, 0.3f * knees, 0.2f * knees, 0.1f * knees}},
        {kBoneKneeR, kSwingAxis, {0.3f * knees, 0.2f * knees, 0.1f * knees, knees, 0.3f * knees}},
        {kBoneArmL, kSwingAxis, {arms, 0.0f, -arms, 0.0f, arms}},
        {kBoneArmR, kSwingAxis, {-arms, 0.0f, arms, 0.0f, -arms}},
        {kBoneSpine, kSwingAxis, {-lean, -lean, -lean, -lean, -lean}},
    };
}

// Seated: the thighs forward, the shins down, the hands on the lap; with what the arms do.
std::vector<PersonBoneMotion> Seated(std::vector<PersonBoneMotion> arms)
{
    std::vector<PersonBoneMotion> motions = {
        {kBoneLegL, kSwingAxis, {-1.5f, -1.5f, -1.5f, -1.5f, -1.5f}},
        {kBoneLegR, kSwingAxis, {-1.5f, -1.5f, -1.5f, -1.5f, -1.5f}},
        {kBoneKneeL, kSwingAxis, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        {kBoneKneeR, kSwingAxis, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
    };
    motions.insert(motions.end(), arms.begin(), arms.end());
    return motions;
}

constexpr float kStandZ[5] = {0.5f, 0.503f, 0.505f, 0.503f, 0.5f};
constexpr float kStill[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
// The hip on a seat: a bench's seat is at 4 of a person's 18.
constexpr float kSeatedZ[5] = {0.3f, 0.302f, 0.303f, 0.302f, 0.3f};
constexpr float kSeatedX[5] = {-0.03f, -0.03f, -0.03f, -0.03f, -0.03f};

#define PERSON_ARRAY5(a) {a[0], a[1], a[2], a[3], a[4]}

const PersonClipDesc kPersonClips[] = {
        {"person_stand.kf", "stand", 2.0f, PERSON_ARRAY5(kStill), PERSON_ARRAY5(kStandZ),
         {{kBoneArmL, kRollAxis, {-0.04f, -0.06f, -0.04f, -0.03f, -0.04f}},
          {kBoneArmR, kRollAxis, {0.04f, 0.03f, 0.04f, 0.06f, 0.04f}},
          {kBoneHead, kTwistAxis, {0.0f, 0.08f, 0.0f, -0.08f, 0.0f}}}},
        // Queueing: the weight from one foot to the other, looking about.
        {"person_wait.kf", "wait", 3.0f, PERSON_ARRAY5(kStill), {0.5f, 0.495f, 0.5f, 0.495f, 0.5f},
         {{kBoneHip, kRollAxis, {0.0f, 0.05f, 0.0f, -0.05f, 0.0f}},
          {kBoneSpine, kRollAxis, {0.0f, -0.05f, 0.0f, 0.05f, 0.0f}},
          {kBoneHead, kTwistAxis, {0.0f, 0.35f, 0.0f, -0.35f, 0.0f}},
          {kBoneKneeL, kSwingAxis, {0.0f, 0.0f, 0.0f, 0.15f, 0.0f}},
          {kBoneKneeR, kSwingAxis, {0.0f, 0.15f, 0.0f, 0.0f, 0.0f}}}},
        {"person_walk.kf", "walk", 1.0f, PERSON_ARRAY5(kStill), {0.5f, 0.49f, 0.5f, 0.49f, 0.5f},
         Stride(0.6f, 0.5f, 0.7f, 0.03f)},
        {"person_trot.kf", "trot", 0.8f, PERSON_ARRAY5(kStill), {0.49f, 0.475f, 0.49f, 0.475f, 0.49f},
         Stride(0.75f, 0.65f, 0.9f, 0.1f)},
        {"person_run.kf", "run", 0.6f, PERSON_ARRAY5(kStill), {0.48f, 0.455f, 0.48f, 0.455f, 0.48f},
         Stride(0.9f, 0.85f, 1.2f, 0.2f)},
        // Turning on the spot: a step with each foot while the body turns.
        {"person_turnleft.kf", "turnleft", 1.0f, PERSON_ARRAY5(kStill), {0.5f, 0.49f, 0.5f, 0.49f, 0.5f},
         {{kBoneSpine, kTwistAxis, {0.0f, 0.12f, 0.2f, 0.12f, 0.0f}},
          {kBoneLegL, kSwingAxis, {0.0f, -0.3f, 0.0f, 0.0f, 0.0f}},
          {kBoneKneeL, kSwingAxis, {0.0f, 0.4f, 0.0f, 0.0f, 0.0f}},
          {kBoneLegR, kSwingAxis, {0.0f, 0.0f, 0.0f, -0.3f, 0.0f}},
          {kBoneKneeR, kSwingAxis, {0.0f, 0.0f, 0.0f, 0.4f, 0.0f}}}},
        {"person_turnright.kf", "turnright", 1.0f, PERSON_ARRAY5(kStill), {0.5f, 0.49f, 0.5f, 0.49f, 0.5f},
         {{kBoneSpine, kTwistAxis, {0.0f, -0.12f, -0.2f, -0.12f, 0.0f}},
          {kBoneLegR, kSwingAxis, {0.0f, -0.3f, 0.0f, 0.0f, 0.0f}},
          {kBoneKneeR, kSwingAxis, {0.0f, 0.4f, 0.0f, 0.0f, 0.0f}},
          {kBoneLegL, kSwingAxis, {0.0f, 0.0f, 0.0f, -0.3f, 0.0f}},
          {kBoneKneeL, kSwingAxis, {0.0f, 0.0f, 0.0f, 0.4f, 0.0f}}}},
        // Talking: the right hand gestures, the head nods.
        {"person_talk.kf", "talk", 2.0f, PERSON_ARRAY5(kStill), PERSON_ARRAY5(kStandZ),
         {{kBoneArmR, kSwingAxis, {-0.5f, -0.9f, -0.4f, -0.8f, -0.5f}},
          {kBoneArmL, kSwingAxis, {-0.1f, -0.2f, -0.1f, -0.15f, -0.1f}},
          {kBoneHead, kSwingAxis, {0.0f, 0.12f, 0.0f, 0.1f, 0.0f}}}},
        // Reading: both hands hold a page before the chest, the head bent to it.
        {"person_read.kf", "read", 3.0f, PERSON_ARRAY5(kStill), PERSON_ARRAY5(kStandZ),
         {{kBoneArmL, kSwingAxis, {-1.1f, -1.15f, -1.1f, -1.05f, -1.1f}},
          {kBoneArmR, kSwingAxis, {-1.1f, -1.05f, -1.1f, -1.15f, -1.1f}},
          {kBoneHead, kSwingAxis, {0.3f, 0.32f, 0.28f, 0.3f, 0.3f}}}},
        // Reaching across a counter: checking in, buying, handing over, throwing away.
        {"person_reach.kf", "reach", 1.5f, PERSON_ARRAY5(kStill), PERSON_ARRAY5(kStandZ),
         {{kBoneArmR, kSwingAxis, {-0.3f, -1.3f, -1.4f, -0.6f, -0.3f}},
          {kBoneSpine, kSwingAxis, {0.0f, -0.1f, -0.12f, -0.04f, 0.0f}},
          {kBoneHead, kSwingAxis, {0.0f, 0.15f, 0.15f, 0.05f, 0.0f}}}},
        {"person_drink.kf", "drink", 2.0f, PERSON_ARRAY5(kStill), PERSON_ARRAY5(kStandZ),
         {{kBoneArmR, kSwingAxis, {-0.6f, -2.4f, -2.5f, -0.8f, -0.6f}},
          {kBoneHead, kSwingAxis, {0.0f, -0.2f, -0.25f, 0.0f, 0.0f}}}},
        {"person_sit.kf", "sit", 3.0f, PERSON_ARRAY5(kSeatedX), PERSON_ARRAY5(kSeatedZ),
         Seated({{kBoneArmL, kSwingAxis, {-0.6f, -0.62f, -0.6f, -0.58f, -0.6f}},
                 {kBoneArmR, kSwingAxis, {-0.6f, -0.58f, -0.6f, -0.62f, -0.6f}},
                 {kBoneHead, kTwistAxis, {0.0f, 0.2f, 0.0f, -0.2f, 0.0f}}})},
        {"person_sitread.kf", "sread", 3.0f, PERSON_ARRAY5(kSeatedX), PERSON_ARRAY5(kSeatedZ),
         Seated({{kBoneArmL, kSwingAxis, {-1.2f, -1.25f, -1.2f, -1.15f, -1.2f}},
                 {kBoneArmR, kSwingAxis, {-1.2f, -1.15f, -1.2f, -1.25f, -1.2f}},
                 {kBoneHead, kSwingAxis, {0.35f, 0.37f, 0.33f, 0.35f, 0.35f}}})},
        {"person_sittalk.kf", "stalk", 2.0f, PERSON_ARRAY5(kSeatedX), PERSON_ARRAY5(kSeatedZ),
         Seated({{kBoneArmL, kSwingAxis, {-0.6f, -0.6f, -0.6f, -0.6f, -0.6f}},
                 {kBoneArmR, kSwingAxis, {-0.8f, -1.2f, -0.7f, -1.1f, -0.8f}},
                 {kBoneHead, kSwingAxis, {0.0f, 0.12f, 0.0f, 0.1f, 0.0f}}})},
};
#undef PERSON_ARRAY5

template <class Key, class Value>
NiAnimationKey* PersonKeys(NiKeyContent content, const Value* values, float length)
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(content, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(kPersonKeys);
    for (int i = 0; i < kPersonKeys; ++i)
    {
        Key& key = static_cast<Key*>(keys)[i];
        key.m_fTime = length * static_cast<float>(i) / (kPersonKeys - 1);
        key.m_kValue = values[i];
    }
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, kPersonKeys, kind.m_ucKeySize);
    return keys;
}

// A looping clip: per bone, linear keys of its bind place (the hip's from the table) and its
// turn; the text keys "start", "morph:step" at the middle and "end".
NiRefPtr<NiControllerSequence> BuildPersonClip(const PersonClipDesc& desc)
{
    // Every clip keys every bone, the still ones at rest: the character's blends are sized by
    // the first clip bound, so a bone one clip leaves out would not move in the others.
    std::vector<PersonBoneMotion> motions;
    for (int bone = 0; bone < kPersonBoneCount; ++bone)
    {
        const auto own = std::find_if(desc.m_kMotions.begin(), desc.m_kMotions.end(),
                                      [bone](const PersonBoneMotion& m) { return m.m_iBone == bone; });
        motions.push_back(own != desc.m_kMotions.end() ? *own
                                                       : PersonBoneMotion{bone, kSwingAxis, {0, 0, 0, 0, 0}});
    }
    auto* sequence = new NiControllerSequence(desc.m_pcName, static_cast<std::uint32_t>(motions.size()), 1);
    NiRefPtr<NiControllerSequence> held = sequence;
    NiStringPalette* palette = sequence->GetPalette();
    for (const PersonBoneMotion& motion : motions)
    {
        NiPoint3 places[kPersonKeys];
        NiRotQuat turns[kPersonKeys];
        for (int i = 0; i < kPersonKeys; ++i)
        {
            places[i] = kPersonBones[motion.m_iBone].m_kAt;
            if (motion.m_iBone == kBoneHip)
                places[i] = NiPoint3(desc.m_afHipX[i], 0.0f, desc.m_afHipZ[i]);
            turns[i].FromAngleAxis(motion.m_afAngles[i], motion.m_kAxis);
        }
        auto* data = new NiTransformData;
        data->ReplacePosKeys(PersonKeys<NiPosKey>(KEY_POINT3, places, desc.m_fLength), kPersonKeys, LINKEY);
        data->ReplaceRotKeys(PersonKeys<NiRotKey>(KEY_QUATERNION, turns, desc.m_fLength), kPersonKeys, LINKEY);
        NiControllerSequence::IDTag tag;
        tag.m_spPalette = palette;
        tag.m_uiNodeName = palette->AddString(kPersonBones[motion.m_iBone].m_pcName);
        tag.m_uiCtlrType = palette->AddString("NiTransformController");
        sequence->AddInterpolatorRecord(new NiTransformInterpolator(data), tag);
    }
    const NiTextKey marks[3] = {{0.0f, "start"}, {0.5f * desc.m_fLength, "morph:step"}, {desc.m_fLength, "end"}};
    auto* textKeys = new NiTextKeyExtraData;
    textKeys->SetKeys(marks, 3);
    sequence->SetTextKeys(textKeys);
    sequence->SetCycleType(NiControllerSequence::LOOP);
    sequence->SetBeginKeyTime(0.0f);
    sequence->SetEndKeyTime(desc.m_fLength);
    return held;
}

template <std::size_t I> NiRefPtr<NiControllerSequence> BuildPersonClipAt()
{
    return BuildPersonClip(kPersonClips[I]);
}

// --- the descriptions ------------------------------------------------------------------
// The game's animation codes a person plays, by the clip that shows each: what is not here
// falls back to "stand".
const std::vector<CharacterSequence>& PersonSequences()
{
    static const std::vector<CharacterSequence> s_sequences = {
        {110, "stand", "person_stand.kf"},     {111, "turnleft", "person_turnleft.kf"},
        {112, "turnright", "person_turnright.kf"}, {113, "wait", "person_wait.kf"},
        {114, "walk", "person_walk.kf"},       {121, "run", "person_run.kf"},
        {129, "sit", "person_sit.kf"},         {165, "stairup", "person_walk.kf"},
        {166, "stairdown", "person_walk.kf"},  {202, "rest", "person_stand.kf"},
        {203, "drink", "person_drink.kf"},     {231, "seat", "person_sit.kf"},
        {234, "sread", "person_sitread.kf"},   {236, "sdrink", "person_sit.kf"},
        {237, "seatsweetie", "person_sit.kf"}, {238, "swatch", "person_sit.kf"},
        {239, "stalk", "person_sittalk.kf"},   {353, "relaxseat", "person_sit.kf"},
        {363, "trot", "person_trot.kf"},       {407, "garbage", "person_reach.kf"},
        {410, "operate", "person_reach.kf"},   {414, "watch", "person_stand.kf"},
        {417, "shopping", "person_reach.kf"},  {434, "talk", "person_talk.kf"},
        {436, "read", "person_read.kf"},       {437, "checkin", "person_reach.kf"},
        {440, "idle1", "person_wait.kf"},
    };
    return s_sequences;
}

// The looks by model file.
struct PersonModel
{
    const char* m_pcModel;
    const char* m_pcCharacter;
    PersonLook (*m_pfnLook)();
};

constexpr float kDenim[3] = {0.2f, 0.24f, 0.38f};
constexpr float kKhaki[3] = {0.55f, 0.5f, 0.38f};
constexpr float kNavy[3] = {0.1f, 0.13f, 0.32f};
constexpr float kDarkNavy[3] = {0.08f, 0.1f, 0.22f};
constexpr float kBurgundy[3] = {0.55f, 0.08f, 0.18f};
constexpr float kGold[3] = {0.85f, 0.62f, 0.18f};
constexpr float kCharcoal[3] = {0.22f, 0.22f, 0.25f};
constexpr float kGreyHair[3] = {0.58f, 0.58f, 0.6f};
constexpr float kWorkGrey[3] = {0.3f, 0.32f, 0.34f};
constexpr float kTieRed[3] = {0.6f, 0.05f, 0.08f};
// The presets' own colours, after their portraits, deep enough that no kind's colour test
// takes them for a passenger's yellow or the avatars' orange.
constexpr float kMorostinOchre[3] = {0.5f, 0.36f, 0.08f};
constexpr float kBrenwickRed[3] = {0.5f, 0.08f, 0.1f};
constexpr float kValdaneBlue[3] = {0.15f, 0.3f, 0.65f};
constexpr float kTarraboGreen[3] = {0.15f, 0.48f, 0.2f};
constexpr float kAuburn[3] = {0.4f, 0.14f, 0.05f};

const PersonModel kPersonModels[] = {
        {"person_passenger.nif", "person_passenger.kfm",
         [] { return Look(kPassengerYellow, kDenim, kBrownHair, kWhiteShirt, {}); }},
        {"person_visitor.nif", "person_visitor.kfm",
         [] { return Look(kVisitorMagenta, kKhaki, kBlack, kWhiteShirt, {}); }},
        // The cleaners and the shop's seller: overalls of the staff's cyan, a grey work cap.
        {"person_staff.nif", "person_staff.kfm",
         [] {
             return Look(kStaffCyan, kStaffCyan, kBlack, kWorkGrey, {kWorkCap[0], kWorkCap[1]});
         }},
        // The cockpit: a navy uniform with a white shirt and the peaked cap.
        {"person_pilot.nif", "person_pilot.kfm",
         [] {
             return Look(kNavy, kDarkNavy, kBlack, kWhiteShirt,
                         {kShirtFront, kTie, kPeakedCap[0], kPeakedCap[1], kPeakedCap[2]});
         }},
        // The cabin: a burgundy jacket, dark trousers, a gold scarf.
        {"person_steward.nif", "person_steward.kfm",
         [] { return Look(kBurgundy, kBlack, kBrownHair, kGold, {kScarf}); }},
        // The avatars in the walker's orange, each preset with trousers and scarf of its own.
        {"person_avatar.nif", "person_avatar.kfm",
         [] { return Look(kWalkerOrange, kDenim, kBrownHair, kWhiteShirt, {}); }},
        {"person_morostin.nif", "person_morostin.kfm",
         [] { return Look(kWalkerOrange, kMorostinOchre, kGreyHair, kMorostinOchre, {kScarf}); }},
        {"person_brenwick.nif", "person_brenwick.kfm",
         [] { return Look(kWalkerOrange, kBrenwickRed, kBlack, kBrenwickRed, {kScarf}); }},
        {"person_valdane.nif", "person_valdane.kfm",
         [] { return Look(kWalkerOrange, kValdaneBlue, kAuburn, kValdaneBlue, {kScarf}); }},
        {"person_tarrabo.nif", "person_tarrabo.kfm",
         [] { return Look(kWalkerOrange, kTarraboGreen, kBrownHair, kTarraboGreen, {kScarf}); }},
        // The airport manager: a charcoal suit, white shirt and red tie, grey hair.
        {"person_manager.nif", "person_manager.kfm",
         [] {
             PersonLook look = Look(kCharcoal, kCharcoal, kGreyHair, kWhiteShirt, {kShirtFront, kTie});
             std::copy(kTieRed, kTieRed + 3, look.m_afColours[kSlotDark]);
             return look;
         }},
};

template <std::size_t I> NiRefPtr<NiNode> BuildPersonModelAt()
{
    return BuildPerson(kPersonModels[I].m_pfnLook());
}
template <std::size_t I> std::vector<std::uint8_t> BuildPersonCharacterAt()
{
    return BuildCharacterKfm(kPersonModels[I].m_pcModel, PersonSequences());
}

template <std::size_t... I> std::vector<Sample> PersonSamplesOf(std::index_sequence<I...>)
{
    return {Sample{kPersonModels[I].m_pcModel, &BuildPersonModelAt<I>}...};
}
template <std::size_t... I> std::vector<CharacterFile> PersonCharactersOf(std::index_sequence<I...>)
{
    return {CharacterFile{kPersonModels[I].m_pcCharacter, &BuildPersonCharacterAt<I>}...};
}
template <std::size_t... I> std::vector<Clip> PersonClipsOf(std::index_sequence<I...>)
{
    return {Clip{kPersonClips[I].m_pcFile, &BuildPersonClipAt<I>}...};
}
constexpr std::size_t kPersonModelCount = std::size(kPersonModels);
constexpr std::size_t kPersonClipCount = std::size(kPersonClips);
} // namespace

NiRefPtr<NiNode> BuildPassengerPerson()
{
    return BuildPersonModelAt<0>();
}

NiRefPtr<NiNode> BuildVisitorPerson()
{
    return BuildPersonModelAt<1>();
}

NiRefPtr<NiNode> BuildStaffPerson()
{
    return BuildPersonModelAt<2>();
}

const std::vector<Sample>& GetPersonSamples()
{
    static const std::vector<Sample> s_samples = PersonSamplesOf(std::make_index_sequence<kPersonModelCount>());
    return s_samples;
}

const std::vector<CharacterFile>& GetPersonCharacterFiles()
{
    static const std::vector<CharacterFile> s_files =
        PersonCharactersOf(std::make_index_sequence<kPersonModelCount>());
    return s_files;
}

const std::vector<Clip>& GetPersonClips()
{
    static const std::vector<Clip> s_clips = PersonClipsOf(std::make_index_sequence<kPersonClipCount>());
    return s_clips;
}

const std::vector<CharacterSequence>& GetPersonSequences()
{
    return PersonSequences();
}
} // namespace scenegen
