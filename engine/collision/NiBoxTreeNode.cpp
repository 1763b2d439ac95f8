/*
 * Walks two box trees together and turns meeting nodes into contact reports. Each pair test starts
 * with Approach, which brings both boxes up to date under the pair's stamps and prunes the branch
 * if they can't meet. TestCollision descends both sides at once and stops at the first hit, while
 * FindCollisions takes the first tree down to its leaves and lets them walk the second. Contacts
 * end in RunCallbacks, whose code travels back up and decides whether the search goes on.
 */
#include "engine/collision/NiBoxTreeNode.h"

#include <initializer_list>

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiCollisionReport.h"
#include "engine/main/NiAVObject.h"

namespace
{
// The object's own collision data, else its owner's.
NiCollisionData* CollisionOf(NiAVObject* object, NiAVObject* owner)
{
    for (NiAVObject* candidate : {object, owner})
    {
        if (!candidate)
            continue;
        NiCollisionObject* collision = candidate->GetCollisionObject();
        // The first collision object found decides: one of another class yields null, without a
        // look at the owner's.
        if (collision)
            return NiIsOfClass(NiCollisionData::ms_kClassInfo, collision) ? static_cast<NiCollisionData*>(collision)
                                                                           : nullptr;
    }
    return nullptr;
}
} // namespace

NiBoxTreeNode::~NiBoxTreeNode()
{
    delete m_apkChild[0];
    delete m_apkChild[1];
}

void NiBoxTreeNode::UpdateWorld(std::uint32_t stamp, const NiAVObject* owner)
{
    // A fresh node holds stamp 0, so the first test must bring a different stamp, or the world box
    // isn't computed.
    if (stamp == m_uiStamp)
        return;
    m_uiStamp = stamp;
    if (owner)
        m_kBox.UpdateWorld(owner->GetWorldPlacement());
}

bool NiBoxTreeNode::Approach(NiBoxTreeNode& other, const Pair& pair)
{
    UpdateWorld(pair.m_uiStampA, pair.m_pkOwnerA);
    other.UpdateWorld(pair.m_uiStampB, pair.m_pkOwnerB);
    return m_kBox.TestMovingOverlap(other.m_kBox);
}

bool NiBoxTreeNode::TestCollision(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB)
{
    if (!other || !Approach(*other, pair))
        return false;
    if (levelA == 0 || levelB == 0)
        return true;
    // A node lacking a child isn't split further; boxes that can meet count as a hit here.
    if (!m_apkChild[0] || !m_apkChild[1])
        return true;
    // A leaf has no children to pair up, so only this side descends and levelB is kept.
    if (other->IsLeaf())
        return m_apkChild[0]->TestCollision(other, pair, levelA - 1, levelB) ||
               m_apkChild[1]->TestCollision(other, pair, levelA - 1, levelB);
    for (NiBoxTreeNode* child : m_apkChild)
        for (NiBoxTreeNode* theirs : other->m_apkChild)
            if (theirs && child->TestCollision(theirs, pair, levelA - 1, levelB - 1))
                return true;
    return false;
}

int NiBoxTreeNode::FindCollisions(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB)
{
    if (!other || !Approach(*other, pair))
        return 0;
    if (levelA == 0 || levelB == 0 || !m_apkChild[0] || !m_apkChild[1])
        return ReportBoxContact(*other, pair);
    const int code = m_apkChild[0]->FindCollisions(other, pair, levelA - 1, levelB);
    if (code >= 1)
        return code;
    const int second = m_apkChild[1]->FindCollisions(other, pair, levelA - 1, levelB);
    return second < 0 ? 0 : second;
}

int NiBoxTreeNode::PickRay(PickRequest& request)
{
    UpdateWorld(request.m_uiStamp, request.m_pkObject);
    if (!m_kBox.RayHits(request.m_kOrigin, request.m_kDirection))
        return 0;
    for (NiBoxTreeNode* child : m_apkChild)
    {
        if (!child)
            continue;
        const int result = child->PickRay(request);
        if (result > 0)
            return result;
    }
    return 0;
}

int NiBoxTreeNode::ReportBoxContact(const NiBoxTreeNode& other, const Pair& pair) const
{
    NiCollisionReport report;
    const NiBoxTree& treeA = *m_kBox.m_pkOwner;
    const NiBoxTree& treeB = *other.m_kBox.m_pkOwner;
    // Callers have passed Approach, so boxes at rest already overlap, and time 0 with the midpoint
    // is what the sweep would give.
    if (treeA.m_kVelocity == NiPoint3::ZERO && treeB.m_kVelocity == NiPoint3::ZERO)
    {
        report.m_fTime = 0.0f;
        report.m_kPoint = (m_kBox.m_kWorld.m_kCenter + other.m_kBox.m_kWorld.m_kCenter) * 0.5f;
    }
    else if (!m_kBox.FindMovingContact(other.m_kBox, report.m_fTime, report.m_kPoint))
    {
        return 0;
    }
    *pair.m_pbCollided = true;
    report.m_pkObjectA = pair.m_pkObjectA;
    report.m_pkObjectB = pair.m_pkObjectB;
    report.m_pkOwnerA = pair.m_pkOwnerA;
    report.m_pkOwnerB = pair.m_pkOwnerB;
    report.m_kNormalA = m_kBox.GetNormalAt(report.m_kPoint);
    report.m_kNormalB = other.m_kBox.GetNormalAt(report.m_kPoint);
    return RunCallbacks(report);
}

// A's callback gets the report as filled, B's gets it after TurnAbout, so A must come first; B's
// runs even when A's returned 2. A 2 from either side wins, another non-zero code becomes 1, and 0
// from both lets the search go on although m_pbCollided is set. With 1 from A and 2 from B the
// result is 2.
int NiBoxTreeNode::RunCallbacks(NiCollisionReport& report)
{
    int codeA = 0;
    int codeB = 0;
    NiCollisionData* a = CollisionOf(report.m_pkObjectA, report.m_pkOwnerA);
    if (a && a->GetCollisionCallback())
        codeA = a->GetCollisionCallback()(report);
    NiCollisionData* b = CollisionOf(report.m_pkObjectB, report.m_pkOwnerB);
    if (b && b->GetCollisionCallback())
    {
        report.TurnAbout();
        codeB = b->GetCollisionCallback()(report);
    }
    if (codeA == 2 || codeB == 2)
        return 2;
    return codeA != 0 || codeB != 0 ? 1 : 0;
}
