#pragma once
// The base of the controllers that lay path-like constructions with the mouse (ways, fences,
// bridges, catwalks, rails). While its tool is active it keeps a start position; on every
// mouse move it finds a path from there to the ground point under the cursor, stores it on
// the tool object and lets the subclass preview along it; a click commits the preview and
// the next segment starts where it ended. The subclasses build and commit the objects; a
// controller whose class has not come yet keeps the base's answers (its Begin fails).
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "platform/pathengine/cPosition.h"

class NiPoint3;

class CPathBuildController
{
public:
    explicit CPathBuildController(float searchRange = 2000.0f) : m_fSearchRange(searchRange) {}
    virtual ~CPathBuildController() = default;

    virtual bool IsHeightDragActive() { return false; }
    virtual void EndHeightDrag() {}
    virtual bool IsEndOpen() { return false; }
    virtual bool Begin(GameObjectPtr /*tool*/) { return false; }
    // The preview along the tool's current path; nothing in the base.
    virtual bool Update(GameObjectPtr /*tool*/) { return false; }
    virtual bool Commit(GameObjectPtr /*tool*/) { return false; }
    virtual void End() {}
    virtual void TakeStartFromTool(GameObjectPtr tool);
    virtual bool DragHeight(GameObjectPtr /*tool*/) { return true; }
    virtual bool GetCursorPoint(GameObjectPtr tool, NiPoint3& point);
    virtual void MarkBlocked(GameObjectPtr tool);
    virtual void MarkClear(GameObjectPtr tool);
    virtual void SnapTargetPoint(GameObjectPtr tool, NiPoint3& point);

    // False when already active; else true, active as Begin says.
    bool Start(GameObjectPtr tool);
    bool MouseMove(GameObjectPtr tool);
    bool FindPath(GameObjectPtr tool);
    // The click: a failed commit keeps the start position.
    bool Place(GameObjectPtr tool);
    bool RefreshMarks(GameObjectPtr tool);

    // Farther targets are pulled back to this distance from the start along the same line.
    static constexpr float kMostTargetDistance = 2000.0f;
    // How far an obstructed target may move to a free place.
    static constexpr float kFreePlaceReach = 500.0f;

    cPosition m_kStart;
    float m_fSearchRange;
    float m_fCursorX = 0.0f;
    float m_fCursorY = 0.0f;
    bool m_bActive = false;
    bool m_bUpdatePending = false;
    bool m_bTargetValid = false;
    // 1: the tool's COLLISIONTYPE, 2: m_sCollisionType, else none.
    int32 m_iCollisionTypeSource = 1;
    String m_sCollisionType;

protected:
    String GetCollisionType(const GameObjectPtr& tool) const;
};
