// The things on the debug location's lawn, each moved by the object's animation time alone:
// a white balloon that shrinks away, a clock whose hand turns once, a windsock that waves and a
// trolley whose wheel turns with its speed.
#include <cmath>
#include <vector>

#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
constexpr float kTwoPi = 6.2831853f;

NiNode* LawnNode(NiNode* parent, const char* name, const NiPoint3& at)
{
    auto* node = new NiNode;
    node->SetName(name);
    node->SetTranslate(at);
    parent->AttachChild(node);
    return node;
}

// A box of edges centred at `at` under parent, of one matte colour.
NiTriShape* LawnBox(NiNode* parent, const char* name, const float (&edges)[3], const NiPoint3& at,
                    const float (&colour)[3])
{
    NiTriShape* box = MakeBox(name, edges[0], edges[1], edges[2], false);
    box->SetTranslate(at);
    box->AddProperty(MatteMaterial(NiColor(colour[0], colour[1], colour[2])));
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    box->AddProperty(zbuffer);
    parent->AttachChild(box);
    return box;
}

// Linear turns about axis at evenly spaced times over [0, 1]. A whole turn needs keys between
// its ends: the shortest way from 0 to 2 pi is no turn at all.
NiTransformData* Turns(const NiPoint3& axis, const std::vector<float>& angles)
{
    const auto count = static_cast<std::uint32_t>(angles.size());
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_QUATERNION, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiRotKey& key = static_cast<NiRotKey*>(keys)[i];
        key.m_fTime = static_cast<float>(i) / static_cast<float>(count - 1);
        key.m_kValue.FromAngleAxis(angles[i], axis);
    }
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, count, kind.m_ucKeySize);
    auto* data = new NiTransformData;
    data->ReplaceRotKeys(keys, count, LINKEY);
    return data;
}

std::vector<float> WholeTurn()
{
    std::vector<float> angles;
    for (int i = 0; i <= 12; ++i)
        angles.push_back(kTwoPi * static_cast<float>(i) / 12.0f);
    return angles;
}

// Drives target by the object's animation time over [0, 1].
void DriveByTime(NiNode* target, NiTransformData* data, NiTimeController::CycleType cycle)
{
    auto* controller = new NiTransformController;
    controller->SetInterpolatorAt(new NiTransformInterpolator(data), 0);
    controller->SetCycleType(cycle);
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(1.0f);
    controller->SetTarget(target);
}

constexpr float kPoleGrey[3] = {0.55f, 0.55f, 0.55f};
constexpr float kDarkGrey[3] = {0.2f, 0.2f, 0.2f};
} // namespace

NiRefPtr<NiNode> BuildBalloon()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Balloon");
    // It shrinks about its own centre, held at its size before 0 and gone after 1.
    NiNode* envelope = LawnNode(root, "Envelope", NiPoint3(0.0f, 0.0f, kBalloonEdges[2] * 0.5f));
    LawnBox(envelope, "Skin", kBalloonEdges, NiPoint3(0.0f, 0.0f, 0.0f), kBalloonWhite);
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(2);
    for (int i = 0; i < 2; ++i)
    {
        NiFloatKey& key = static_cast<NiFloatKey*>(keys)[i];
        key.m_fTime = static_cast<float>(i);
        key.m_fValue = 1.0f - static_cast<float>(i);
    }
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, 2, kind.m_ucKeySize);
    auto* data = new NiTransformData;
    data->ReplaceScaleKeys(keys, 2, LINKEY);
    DriveByTime(envelope, data, NiTimeController::CLAMP);
    return root;
}

NiRefPtr<NiNode> BuildClock()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Clock");
    const float centre = kClockDial[2] * 0.5f + kClockPostHeight;
    const float post[3] = {1.0f, 1.0f, kClockPostHeight};
    LawnBox(root, "Post", post, NiPoint3(0.0f, 0.0f, kClockPostHeight * 0.5f), kPoleGrey);
    LawnBox(root, "Dial", kClockDial, NiPoint3(0.0f, 0.0f, centre), kBalloonWhite);
    // Before the dial's face (-y), pointing up at time 0 and clockwise as the face is seen.
    NiNode* hand = LawnNode(root, "Hand", NiPoint3(0.0f, -kClockDial[1] * 0.5f - kClockHand[1], centre));
    LawnBox(hand, "HandBar", kClockHand, NiPoint3(0.0f, 0.0f, kClockHand[2] * 0.5f), kClockBlack);
    DriveByTime(hand, Turns(NiPoint3::UNIT_Y, WholeTurn()), NiTimeController::LOOP);
    return root;
}

NiRefPtr<NiNode> BuildWindsock()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Windsock");
    const float pole[3] = {1.0f, 1.0f, kWindsockPoleHeight};
    LawnBox(root, "Pole", pole, NiPoint3(0.0f, 0.0f, kWindsockPoleHeight * 0.5f), kPoleGrey);
    // The sock hangs out along +x from the pole's top and swings either way about it.
    NiNode* sock = LawnNode(root, "Sock", NiPoint3(0.0f, 0.0f, kWindsockPoleHeight));
    LawnBox(sock, "SockCloth", kWindsockSock, NiPoint3(kWindsockSock[0] * 0.5f, 0.0f, 0.0f), kWindsockPurple);
    DriveByTime(sock, Turns(NiPoint3::UNIT_Z, {-kWindsockSwing, kWindsockSwing, -kWindsockSwing}),
                NiTimeController::LOOP);
    return root;
}

NiRefPtr<NiNode> BuildTrolley()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Trolley");
    const float radius = kTrolleyWheel[2] * 0.5f;
    // The body rides on the wheel, clear of its turn.
    LawnBox(root, "Body", kTrolleyBody, NiPoint3(0.0f, 0.0f, 2.0f * radius + kTrolleyBody[2] * 0.5f), kPoleGrey);
    // One wheel under the body's middle turns about the axle (y) as it rolls forward (+x); the
    // spoke goes through it, so that it shows from either side.
    NiNode* wheel = LawnNode(root, "Wheel", NiPoint3(0.0f, 0.0f, radius));
    LawnBox(wheel, "Rim", kTrolleyWheel, NiPoint3(0.0f, 0.0f, 0.0f), kDarkGrey);
    LawnBox(wheel, "Spoke", kTrolleySpoke, NiPoint3(0.0f, 0.0f, kTrolleySpoke[2] * 0.5f), kTrolleyRed);
    DriveByTime(wheel, Turns(NiPoint3::UNIT_Y, WholeTurn()), NiTimeController::LOOP);
    return root;
}
} // namespace scenegen
