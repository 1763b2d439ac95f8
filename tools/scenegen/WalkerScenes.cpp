// The sample character: a two-bone walker in plain orange, its idle, walk and turn clips,
// and its KFM description in the text and the binary form. The engine only reads KFM files,
// so the two forms are written here from one description. The sequences carry the game's
// animation codes, so that an actor of the walker plays its idle when nothing else is asked.
// The sheep stands on the same rig and plays its clips, described in the text form; the people
// have a skeleton and clips of their own (PeopleScenes.cpp), described by the same writer.
#include <charconv>
#include <cstring>
#include <string>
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
// --- the KFM description ---------------------------------------------------------------
struct KfmPair
{
    const char* m_pcSource;
    const char* m_pcDest;
};
struct KfmTransition
{
    std::int32_t m_iDest;
    // "BLEND" 0 or "MORPH" 1: what the text form can say.
    std::uint32_t m_uiType;
    float m_fDuration;
    std::vector<KfmPair> m_kPairs;
};
struct KfmSequence
{
    std::int32_t m_iCode;
    const char* m_pcName;
    const char* m_pcFile;
    std::uint32_t m_uiIndex;
    std::vector<KfmTransition> m_kTransitions;
};
struct KfmLayer
{
    std::int32_t m_iCode;
    std::uint32_t m_uiPriority;
};
struct KfmGroup
{
    std::int32_t m_iID;
    const char* m_pcName;
    std::vector<KfmLayer> m_kLayers;
};
struct KfmDescription
{
    const char* m_pcModel;
    const char* m_pcRoot;
    std::vector<KfmSequence> m_kSequences;
    std::vector<KfmGroup> m_kGroups;
};

// The game's codes: "stand", the code every unknown request falls back to, the two turns
// in place, "walk", and "idle1", which an idle actor may pick and plays the idle clip.
constexpr std::int32_t kIdleCode = 110;
constexpr std::int32_t kTurnLeftCode = 111;
constexpr std::int32_t kTurnRightCode = 112;
constexpr std::int32_t kWalkCode = 114;
constexpr std::int32_t kRunCode = 121;
constexpr std::int32_t kEatMilkCode = 168;
constexpr std::int32_t kEatForageCode = 170;
constexpr std::int32_t kHighEatForageCode = 171;
constexpr std::int32_t kRestCode = 202;
constexpr std::int32_t kWateringCode = 204;
constexpr std::int32_t kShitCode = 205;
constexpr std::int32_t kIdleVariantCode = 440;

const KfmDescription& WalkerDescription()
{
    static const KfmDescription s_description = {
        "walker.nif",
        "Root",
        {
            {kIdleCode, "idle", "walker_idle.kf", 0, {{kWalkCode, 0, 0.3f, {{"end", "start"}}}}},
            {kTurnLeftCode, "turnleft", "walker_turnleft.kf", 0, {}},
            {kTurnRightCode, "turnright", "walker_turnright.kf", 0, {}},
            {kWalkCode, "walk", "walker_walk.kf", 0, {{kIdleCode, 1, 0.25f, {}}}},
            {kIdleVariantCode, "idle1", "walker_idle.kf", 0, {}},
        },
        {{0, "body", {{kWalkCode, 1}}}},
    };
    return s_description;
}

// The sheep moves on the walker's rig, so it plays its clips: standing still
// and the actions on the idle, walking and running on the walk.
KfmDescription RigDescription(const char* model, std::vector<std::pair<std::int32_t, const char*>> actions)
{
    KfmDescription description = {model, "Root", {}, {{0, "body", {{kWalkCode, 1}}}}};
    description.m_kSequences = {
        {kIdleCode, "stand", "walker_idle.kf", 0, {}},
        {kWalkCode, "walk", "walker_walk.kf", 0, {}},
        {kRunCode, "run", "walker_walk.kf", 0, {}},
    };
    for (const auto& [code, name] : actions)
        description.m_kSequences.push_back({code, name, "walker_idle.kf", 0, {}});
    return description;
}

const KfmDescription& SheepDescription()
{
    static const KfmDescription s_description =
        RigDescription("sheep.nif", {{kEatForageCode, "eat"},
                                     {kHighEatForageCode, "higheat"},
                                     {kEatMilkCode, "suckle"},
                                     {kWateringCode, "drink"},
                                     {kRestCode, "rest"},
                                     {kShitCode, "shit"}});
    return s_description;
}

std::string FloatText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class BinaryWriter
{
public:
    explicit BinaryWriter(const std::string& header) : m_kBytes(Bytes(header)) {}

    void Raw(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_kBytes.insert(m_kBytes.end(), bytes, bytes + size);
    }
    void U32(std::uint32_t value) { Raw(&value, 4); }
    void I32(std::int32_t value) { Raw(&value, 4); }
    void F32(float value) { Raw(&value, 4); }
    // A u32 length and the characters; null is length 0.
    void Str(const char* text)
    {
        const std::size_t length = text ? std::strlen(text) : 0;
        U32(static_cast<std::uint32_t>(length));
        Raw(text, length);
    }

    std::vector<std::uint8_t> m_kBytes;
};

// --- the clips -------------------------------------------------------------------------
// One bone's linear keys at 0, 0.5 and 1 s: positions, and turns about an axis.
struct BoneMotion
{
    const char* m_pcBone;
    NiPoint3 m_akPositions[3];
    NiPoint3 m_kAxis;
    float m_afAngles[3];
};
constexpr float kKeyTimes[3] = {0.0f, 0.5f, 1.0f};

template <class Key, class Value>
NiAnimationKey* LinearKeys(NiKeyContent content, const Value (&values)[3])
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(content, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(3);
    for (int i = 0; i < 3; ++i)
    {
        Key& key = static_cast<Key*>(keys)[i];
        key.m_fTime = kKeyTimes[i];
        key.m_kValue = values[i];
    }
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, 3, kind.m_ucKeySize);
    return keys;
}

// A looping 1 s clip of the two bones with the text keys "start", "morph:step", "end".
NiRefPtr<NiControllerSequence> BuildClip(const char* name, const BoneMotion (&bones)[2])
{
    NiRefPtr<NiControllerSequence> sequence = new NiControllerSequence(name, 2, 1);
    NiStringPalette* palette = sequence->GetPalette();
    for (const BoneMotion& bone : bones)
    {
        NiRotQuat rotations[3];
        for (int i = 0; i < 3; ++i)
            rotations[i].FromAngleAxis(bone.m_afAngles[i], bone.m_kAxis);
        auto* data = new NiTransformData;
        data->ReplacePosKeys(LinearKeys<NiPosKey>(KEY_POINT3, bone.m_akPositions), 3, LINKEY);
        data->ReplaceRotKeys(LinearKeys<NiRotKey>(KEY_QUATERNION, rotations), 3, LINKEY);
        NiControllerSequence::IDTag tag;
        tag.m_spPalette = palette;
        tag.m_uiNodeName = palette->AddString(bone.m_pcBone);
        tag.m_uiCtlrType = palette->AddString("NiTransformController");
        sequence->AddInterpolatorRecord(new NiTransformInterpolator(data), tag);
    }
    const NiTextKey marks[3] = {{0.0f, "start"}, {0.5f, "morph:step"}, {1.0f, "end"}};
    auto* textKeys = new NiTextKeyExtraData;
    textKeys->SetKeys(marks, 3);
    sequence->SetTextKeys(textKeys);
    sequence->SetCycleType(NiControllerSequence::LOOP);
    sequence->SetBeginKeyTime(0.0f);
    sequence->SetEndKeyTime(1.0f);
    return sequence;
}

// Turning on the spot: the hip turns about the up axis (by side, one way or the other) and
// back, and dips while the leg lifts at mid-turn.
NiRefPtr<NiControllerSequence> BuildTurnClip(const char* name, float side)
{
    const BoneMotion bones[2] = {
        {"Hip", {{0, 0, 1.0f}, {0, 0, 0.98f}, {0, 0, 1.0f}}, {0, 0, 1}, {0.0f, 0.25f * side, 0.0f}},
        {"Leg", {{0, 0, -0.5f}, {0, 0, -0.5f}, {0, 0, -0.5f}}, {1, 0, 0}, {0.0f, 0.3f, 0.0f}},
    };
    return BuildClip(name, bones);
}

// --- the model -------------------------------------------------------------------------
NiNode* Bone(const char* name, const NiPoint3& translate)
{
    auto* bone = new NiNode;
    bone->SetName(name);
    bone->SetTranslate(translate);
    return bone;
}

// --- the KFM text form -------------------------------------------------------------------
std::vector<std::uint8_t> TextKfm(const KfmDescription& description)
{
    std::string text = ";Dedivivu KFM File Version 1.0\r\n";
    text += "DEFAULTPATHS#0\r\n";
    text += std::string("MODEL#") + description.m_pcModel + "#" + description.m_pcRoot + "\r\n";
    for (const KfmSequence& sequence : description.m_kSequences)
    {
        text += "ANIMATION#EVENTCODE " + std::to_string(sequence.m_iCode) + "#" + sequence.m_pcName + "#" +
                sequence.m_pcFile + "#INDEX " + std::to_string(sequence.m_uiIndex) + "\r\n";
        for (const KfmTransition& transition : sequence.m_kTransitions)
        {
            text += "\tTRANSITION#EVENTCODE " + std::to_string(transition.m_iDest) + "#TYPE " +
                    (transition.m_uiType == 0 ? "BLEND" : "MORPH") + "#DURATION " +
                    FloatText(transition.m_fDuration) + "#INTERMEDIATEANIMS 0#TEXTKEYPAIRS " +
                    std::to_string(transition.m_kPairs.size());
            for (const KfmPair& pair : transition.m_kPairs)
                text += std::string("#") + (pair.m_pcSource ? pair.m_pcSource : "NULL") + "#" +
                        (pair.m_pcDest ? pair.m_pcDest : "NULL");
            text += "\r\n";
        }
    }
    for (const KfmGroup& group : description.m_kGroups)
    {
        text += "LAYERGROUP#GROUPID " + std::to_string(group.m_iID) + "#" + group.m_pcName + "#LAYERS " +
                std::to_string(group.m_kLayers.size());
        for (const KfmLayer& layer : group.m_kLayers)
            text += "#" + std::to_string(layer.m_iCode) + "#" + std::to_string(layer.m_uiPriority);
        text += "\r\n";
    }
    text += "END_KFM_FILE\r\n";
    return Bytes(text);
}

// A skinned shape on the rig "Root" -> "Hip" (z = 1) -> "Leg" (z = 0.5), under "HD" (an
// actor's level geometry and skinning shader are found there), in one matte colour: each
// vertex follows the leg by its weight and the hip by the rest.
struct RigShape
{
    const char* m_pcName;
    std::vector<NiPoint3> m_kPositions;
    std::vector<std::uint16_t> m_kTriangles;
    std::vector<float> m_kLegWeights;
};

NiRefPtr<NiNode> BuildRig(const RigShape& body, const float (&colour)[3])
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Root");
    NiNode* hip = Bone("Hip", NiPoint3(0, 0, 1.0f));
    NiNode* leg = Bone("Leg", NiPoint3(0, 0, -0.5f));
    root->AttachChild(hip);
    hip->AttachChild(leg);

    auto* shape = new NiTriShape(static_cast<std::uint16_t>(body.m_kPositions.size()), NewArray(body.m_kPositions),
                                 nullptr, nullptr, nullptr, 0, 0,
                                 static_cast<std::uint16_t>(body.m_kTriangles.size() / 3), NewArray(body.m_kTriangles));
    shape->SetName(body.m_pcName);
    shape->CalculateNormals();
    shape->AddProperty(MatteMaterial(NiColor(colour[0], colour[1], colour[2])));
    shape->GetModelData()->ClearChangeMarks();
    NiNode* detail = Bone("HD", NiPoint3(0, 0, 0));
    detail->AttachChild(shape);
    root->AttachChild(detail);

    // Each bone's offset undoes its bind placement (hip at z = 1, leg at z = 0.5).
    auto* bones = new NiSkinData::BoneData[2];
    std::vector<NiSkinData::BoneVertData> weights[2];
    for (std::size_t i = 0; i < body.m_kLegWeights.size(); ++i)
    {
        const auto vertex = static_cast<std::uint16_t>(i);
        const float legWeight = body.m_kLegWeights[i];
        if (legWeight < 1.0f)
            weights[0].push_back({vertex, 1.0f - legWeight});
        if (legWeight > 0.0f)
            weights[1].push_back({vertex, legWeight});
    }
    const float bindHeights[2] = {1.0f, 0.5f};
    for (int b = 0; b < 2; ++b)
    {
        bones[b].m_kSkinToBone.m_kTranslate = NiPoint3(0, 0, -bindHeights[b]);
        bones[b].m_kBound = NiBoundSphere(NiPoint3(0, 0, -0.25f), 0.6f);
        bones[b].m_usVerts = static_cast<std::uint16_t>(weights[b].size());
        bones[b].m_pkBoneVertData = NewArray(weights[b]);
    }
    auto* skinData = new NiSkinData(2, bones, NiPlacement());
    NiAVObject* boneObjects[2] = {hip, leg};
    auto* skin = new NiSkinInstance(skinData, root, boneObjects);
    auto* partition = new NiSkinPartition;
    partition->MakePartitions(static_cast<NiTriShapeData*>(shape->GetModelData()), skinData, 4, 4, true);
    skin->SetSkinPartition(partition);
    shape->SetSkinInstance(skin);

    // Level 0 moves both bones, level 1 the hip only; the same skin draws at both.
    auto* lod = new NiBoneLODController;
    lod->SetLevels(2, {{leg}, {hip}}, {{{shape, skin}}, {{shape, skin}}}, {shape});
    lod->SetTarget(root);
    lod->SetLOD(0);
    return root;
}

// A box of edges about centre: its eight corners, six faces wound outwards, its lower corners
// following the leg by lowWeight and its upper ones by highWeight.
void AddRigBox(RigShape& shape, const NiPoint3& centre, const NiPoint3& edges, float lowWeight, float highWeight)
{
    const auto first = static_cast<std::uint16_t>(shape.m_kPositions.size());
    for (int corner = 0; corner < 8; ++corner)
    {
        const NiPoint3 at(centre.x + edges.x * ((corner & 1) ? 0.5f : -0.5f),
                          centre.y + edges.y * ((corner & 2) ? 0.5f : -0.5f),
                          centre.z + edges.z * ((corner & 4) ? 0.5f : -0.5f));
        shape.m_kPositions.push_back(at);
        shape.m_kLegWeights.push_back((corner & 4) ? highWeight : lowWeight);
    }
    // Per axis a the face at each end; corners in the order that winds it outwards.
    for (int axis = 0; axis < 3; ++axis)
    {
        const int u = 1 << ((axis + 1) % 3);
        const int v = 1 << ((axis + 2) % 3);
        for (const int end : {0, 1 << axis})
        {
            int quad[4] = {end, end | u, end | u | v, end | v};
            if (end == 0)
                std::swap(quad[1], quad[3]);
            for (const int i : {0, 1, 2, 0, 2, 3})
                shape.m_kTriangles.push_back(static_cast<std::uint16_t>(first + quad[i]));
        }
    }
}

// A person on the rig, a unit high and facing +x: head, torso and arms on the hip; the legs
// apart from the hip down, the left one swinging wholly with the leg bone, the right one by
// half, so that a stride opens and closes them.
RigShape PersonShape()
{
    RigShape person{"WalkerSkin", {}, {}, {}};
    AddRigBox(person, NiPoint3(0.0f, 0.0f, 0.91f), NiPoint3(0.12f, 0.11f, 0.14f), 0.0f, 0.0f);
    AddRigBox(person, NiPoint3(0.0f, 0.0f, 0.685f), NiPoint3(0.14f, 0.24f, 0.27f), 0.0f, 0.0f);
    for (const float side : {1.0f, -1.0f})
        AddRigBox(person, NiPoint3(0.0f, side * 0.155f, 0.64f), NiPoint3(0.07f, 0.06f, 0.3f), 0.0f, 0.0f);
    // The hips join the legs, so that the figure's middle (half its height) is never a gap.
    AddRigBox(person, NiPoint3(0.0f, 0.0f, 0.51f), NiPoint3(0.12f, 0.21f, 0.14f), 0.0f, 0.0f);
    AddRigBox(person, NiPoint3(0.0f, 0.06f, 0.28f), NiPoint3(0.09f, 0.09f, 0.56f), 1.0f, 0.0f);
    AddRigBox(person, NiPoint3(0.0f, -0.06f, 0.28f), NiPoint3(0.09f, 0.09f, 0.56f), 0.5f, 0.0f);
    return person;
}
} // namespace

NiRefPtr<NiNode> BuildWalker()
{
    return BuildRig(PersonShape(), kWalkerOrange);
}

NiRefPtr<NiNode> BuildSheep()
{
    // The body on four legs, the head at the front (+x) above it, within the box the pen has
    // always used (x -0.5 to 0.75, y +-0.25, z 0.175 to 0.85). The feet swing with the leg
    // bone as the body's lower corners did, the body's belly by half as much.
    RigShape sheep{"SheepSkin", {}, {}, {}};
    AddRigBox(sheep, NiPoint3(0.0f, 0.0f, 0.5375f), NiPoint3(1.0f, 0.5f, 0.375f), 0.25f, 0.0f);
    AddRigBox(sheep, NiPoint3(0.6f, 0.0f, 0.7f), NiPoint3(0.3f, 0.3f, 0.3f), 0.0f, 0.0f);
    for (const float x : {-0.35f, 0.35f})
        for (const float y : {-0.15f, 0.15f})
            AddRigBox(sheep, NiPoint3(x, y, 0.2625f), NiPoint3(0.12f, 0.12f, 0.175f), 0.5f, 0.25f);
    return BuildRig(sheep, kSheepBrown);
}

NiRefPtr<NiControllerSequence> BuildWalkerIdleClip()
{
    // Breathing: the hip rises a little and sways, the leg bends slightly.
    const BoneMotion bones[2] = {
        {"Hip", {{0, 0, 1.0f}, {0, 0, 1.02f}, {0, 0, 1.0f}}, {0, 0, 1}, {0.0f, 0.05f, 0.0f}},
        {"Leg", {{0, 0, -0.5f}, {0, 0, -0.5f}, {0, 0, -0.5f}}, {1, 0, 0}, {0.0f, 0.1f, 0.0f}},
    };
    return BuildClip("idle", bones);
}

NiRefPtr<NiControllerSequence> BuildWalkerWalkClip()
{
    // A stride: the hip dips and swings about y, the leg bends at mid-step.
    const BoneMotion bones[2] = {
        {"Hip", {{0, 0, 1.0f}, {0, 0, 0.95f}, {0, 0, 1.0f}}, {0, 1, 0}, {0.3f, -0.3f, 0.3f}},
        {"Leg", {{0, 0, -0.5f}, {0, 0, -0.5f}, {0, 0, -0.5f}}, {1, 0, 0}, {0.0f, 0.6f, 0.0f}},
    };
    return BuildClip("walk", bones);
}

NiRefPtr<NiControllerSequence> BuildWalkerTurnLeftClip()
{
    return BuildTurnClip("turnleft", 1.0f);
}

NiRefPtr<NiControllerSequence> BuildWalkerTurnRightClip()
{
    return BuildTurnClip("turnright", -1.0f);
}

const std::vector<Clip>& GetClips()
{
    static const std::vector<Clip> s_clips = {
        {"walker_idle.kf", &BuildWalkerIdleClip},
        {"walker_walk.kf", &BuildWalkerWalkClip},
        {"walker_turnleft.kf", &BuildWalkerTurnLeftClip},
        {"walker_turnright.kf", &BuildWalkerTurnRightClip},
    };
    static const std::vector<Clip> s_all = [] {
        std::vector<Clip> all = s_clips;
        const std::vector<Clip>& people = GetPersonClips();
        all.insert(all.end(), people.begin(), people.end());
        return all;
    }();
    return s_all;
}

const std::vector<CharacterFile>& GetCharacterFiles()
{
    static const std::vector<CharacterFile> s_files = {
        {"walker.kfm", &BuildWalkerTextKfm},
        {"walker_b.kfm", &BuildWalkerBinaryKfm},
        {"sheep.kfm", [] { return TextKfm(SheepDescription()); }},
    };
    static const std::vector<CharacterFile> s_all = [] {
        std::vector<CharacterFile> all = s_files;
        const std::vector<CharacterFile>& people = GetPersonCharacterFiles();
        all.insert(all.end(), people.begin(), people.end());
        return all;
    }();
    return s_all;
}

std::vector<std::uint8_t> BuildCharacterKfm(const char* model, const std::vector<CharacterSequence>& sequences)
{
    KfmDescription description = {model, "Root", {}, {{0, "body", {{kWalkCode, 1}}}}};
    for (const CharacterSequence& sequence : sequences)
        description.m_kSequences.push_back({sequence.m_iCode, sequence.m_pcName, sequence.m_pcFile, 0, {}});
    return TextKfm(description);
}


std::vector<std::uint8_t> BuildWalkerTextKfm()
{
    return TextKfm(WalkerDescription());
}

std::vector<std::uint8_t> BuildWalkerBinaryKfm()
{
    const KfmDescription& description = WalkerDescription();
    BinaryWriter out(";Dedivivu KFM File Version 1.2.4b\n");
    out.Str(description.m_pcModel);
    out.Str(description.m_pcRoot);
    // The shared transitions as a new document has them: morph and cross-fade, 0.25 s.
    out.U32(1);
    out.U32(2);
    out.F32(0.25f);
    out.F32(0.25f);
    out.U32(static_cast<std::uint32_t>(description.m_kSequences.size()));
    for (const KfmSequence& sequence : description.m_kSequences)
    {
        out.I32(sequence.m_iCode);
        out.Str(sequence.m_pcName);
        out.Str(sequence.m_pcFile);
        out.U32(sequence.m_uiIndex);
        out.U32(static_cast<std::uint32_t>(sequence.m_kTransitions.size()));
        for (const KfmTransition& transition : sequence.m_kTransitions)
        {
            out.I32(transition.m_iDest);
            out.U32(transition.m_uiType);
            out.F32(transition.m_fDuration);
            out.U32(static_cast<std::uint32_t>(transition.m_kPairs.size()));
            for (const KfmPair& pair : transition.m_kPairs)
            {
                out.Str(pair.m_pcSource);
                out.Str(pair.m_pcDest);
            }
            // No intermediate sequences.
            out.U32(0);
        }
    }
    out.U32(static_cast<std::uint32_t>(description.m_kGroups.size()));
    for (const KfmGroup& group : description.m_kGroups)
    {
        out.I32(group.m_iID);
        out.Str(group.m_pcName);
        out.U32(static_cast<std::uint32_t>(group.m_kLayers.size()));
        for (const KfmLayer& layer : group.m_kLayers)
        {
            out.I32(layer.m_iCode);
            out.U32(layer.m_uiPriority);
            out.F32(1.0f);
            out.F32(0.0f);
            out.F32(0.0f);
            out.I32(-2);
        }
    }
    return out.m_kBytes;
}
} // namespace scenegen
