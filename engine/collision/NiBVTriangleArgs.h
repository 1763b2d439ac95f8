#pragma once
// The arguments a union's triangle routines hand on to each child.
class NiPoint3;

struct NiBVTriangleArgs
{
    float dt;
    const NiPoint3& velocity;
    const NiPoint3& v0;
    const NiPoint3& v1;
    const NiPoint3& v2;
    const NiPoint3& triangleVelocity;
};
