/*
 * Handles the bottom of a tree walk, where the first side has come down to a single triangle. A
 * leaf can't descend, so TestCollision and FindCollisions walk only the other tree and pass levelA
 * on unchanged. Once both sides are leaves, FindCollisions reports a triangle or a box contact
 * through RunCallbacks, while TestCollision answers from the boxes alone.
 */
#include "engine/collision/NiBoxTreeLeaf.h"

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiCollisionReport.h"
#include "engine/collision/NiMovingTriangles.h"
#include "engine/collision/NiPicker.h"
#include "engine/collision/NiShapeIntersect.h"

bool NiBoxTreeLeaf::TestCollision(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB)
{
    if (!other || !Approach(*other, pair))
        return false;
    if (levelA == 0 || levelB == 0 || other->IsLeaf() || (!other->m_apkChild[0] && !other->m_apkChild[1]))
        return true;
    for (NiBoxTreeNode* theirs : other->m_apkChild)
        if (theirs && TestCollision(theirs, pair, levelA, levelB - 1))
            return true;
    return false;
}

int NiBoxTreeLeaf::FindCollisions(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB)
{
    if (!other || !Approach(*other, pair))
        return 0;
    if (other->IsLeaf())
    {
        // Triangles are compared only when neither side had a level limit: a negative level stays
        // negative on the way down, while a limit of 5 with the leaf 3 levels down arrives as 2
        // and gives a box contact.
        return levelA < 0 && levelB < 0 ? ReportTriangleContact(static_cast<const NiBoxTreeLeaf&>(*other), pair)
                                        : ReportBoxContact(*other, pair);
    }
    if (levelB == 0 || (!other->m_apkChild[0] && !other->m_apkChild[1]))
        return ReportBoxContact(*other, pair);
    const int code = other->m_apkChild[0] ? FindCollisions(other->m_apkChild[0], pair, levelA, levelB - 1) : 0;
    // A code of 0 can also come from callbacks that returned 0 for a contact; the second child is
    // then still tried.
    if (code >= 1)
        return code;
    return other->m_apkChild[1] ? FindCollisions(other->m_apkChild[1], pair, levelA, levelB - 1) : 0;
}

int NiBoxTreeLeaf::PickRay(PickRequest& request)
{
    UpdateWorld(request.m_uiStamp, request.m_pkObject);
    NiPicker& picker = *request.m_pkPicker;
    NiPoint3 point;
    float t, u, v;
    if (!NiShapeIntersect::RayTriangle(request.m_kOrigin, request.m_kDirection, *m_apkVertex[0], *m_apkVertex[1],
                                       *m_apkVertex[2], picker.m_bFrontFacesOnly, point, t, u, v))
        return 0;
    request.m_bHit = true;
    NiPickHit* hit = picker.AddHit(request.m_pkObject);
    hit->m_kPoint = point;
    hit->m_fDistance = t;
    if (picker.m_bWantNormal)
    {
        // Vertex order decides the side: (0,0,0), (1,0,0), (0,1,0) gives +z.
        hit->m_kNormal = (*m_apkVertex[1] - *m_apkVertex[0]).Cross(*m_apkVertex[2] - *m_apkVertex[0]);
        hit->m_kNormal.Normalize();
    }
    return 0;
}

int NiBoxTreeLeaf::ReportTriangleContact(const NiBoxTreeLeaf& other, const Pair& pair) const
{
    NiCollisionReport report;
    if (!NiMovingTriangles::FindContact(*this, other, report.m_fTime, report.m_kPoint))
        return 0;
    *pair.m_pbCollided = true;
    report.m_pkObjectA = pair.m_pkObjectA;
    report.m_pkObjectB = pair.m_pkObjectB;
    report.m_pkOwnerA = pair.m_pkOwnerA;
    report.m_pkOwnerB = pair.m_pkOwnerB;
    for (int i = 0; i < 3; ++i)
    {
        // The report refers to the live world vertices, whose values change with the next vertex
        // update.
        report.m_apkTriangleA[i] = m_apkVertex[i];
        report.m_apkTriangleB[i] = other.m_apkVertex[i];
    }
    // Both normals come from the leaf boxes; a flat box gives its flat axis, whichever way the
    // triangle winds.
    report.m_kNormalA = m_kBox.GetNormalAt(report.m_kPoint);
    report.m_kNormalB = other.m_kBox.GetNormalAt(report.m_kPoint);
    return RunCallbacks(report);
}
