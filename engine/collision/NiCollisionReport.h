#pragma once
// What the collision callbacks are told about one contact: the two objects the test is
// about, the objects whose meshes the trees were built from, when and where the contact
// happens, each side's surface normal, and the triangles (null for box-level contacts).
#include "engine/main/NiPoint3.h"

class NiAVObject;

class NiCollisionReport
{
public:
    NiAVObject* m_pkObjectA = nullptr;
    NiAVObject* m_pkObjectB = nullptr;
    NiAVObject* m_pkOwnerA = nullptr;
    NiAVObject* m_pkOwnerB = nullptr;
    float m_fTime = 0.0f;
    NiPoint3 m_kPoint;
    NiPoint3 m_kNormalA;
    NiPoint3 m_kNormalB;
    const NiPoint3* m_apkTriangleA[3] = {};
    const NiPoint3* m_apkTriangleB[3] = {};

    // Exchanges the two objects and the two normals, so the other side reads itself as A.
    void TurnAbout();
};
