#pragma once
// A walk over the part of a scene its camera sees from the side: subtrees whose bounds lie
// outside a side plane are skipped, planes a subtree lies inside are not tested below it,
// and each triangle left is handed to AddTriangle in world coordinates (translation only).
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiCamera;

class VisibleAreaWalker
{
public:
    VisibleAreaWalker();
    VisibleAreaWalker(const VisibleAreaWalker&) = delete;
    VisibleAreaWalker& operator=(const VisibleAreaWalker&) = delete;
    virtual ~VisibleAreaWalker();

    // Outside a side plane, facing away (when back faces are culled), or off every view
    // ray of the frustum's corners.
    virtual bool IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c);
    virtual void AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) = 0;

    void Walk(NiAVObject* node);
    // Whether all three points lie on the negative side of one of the camera's side planes.
    bool IsOutsideSidePlane(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) const;

    NiRefPtr<NiCamera> m_spWalkerCamera;
    NiRefPtr<NiAVObject> m_spAttached;
    bool m_bCullBackFaces = true;
    // Whether triangle strips are walked too (the ground's tiles are strips).
    bool m_bWalkStrips = false;

private:
    void WalkNode(NiAVObject* node, unsigned planes);
};
