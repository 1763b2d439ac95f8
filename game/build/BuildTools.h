#pragma once
// The build mode's tools: the objects they place and preview, and the collision data they
// make for them. So far the start-up and shutdown, which have nothing to do yet,
// and the build controllers' registry of preview objects (ids).
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;

class BuildTools : public Singleton<BuildTools>
{
public:
    bool Initialize();
    // Frees the tool objects and the collision data made for them.
    void Shutdown();
    void ClearPreviews();

    // The path and terrain tools: a "buildtool" item starts one, mouse moves move its
    // object, the end of a build ends it. None is made yet, so a tool has no object.
    uint32 StartTool(const WString& /*name*/, const WString& /*tool*/, const WString& /*folder*/) { return 0; }
    void MovePlacingObject(uint32 /*id*/, const NiPoint3& /*point*/) {}
    void EndTool() {}
    void StopPathControllers() {}
    // The current terraform, ground or way tool one step larger or smaller.
    void ChangeToolSize(bool /*larger*/) {}
    void Bulldoze() {}
    bool m_bBulldozing = false;

    STDvector<uint32> m_previewIds;
};

BuildTools* BUILDTOOLS();
