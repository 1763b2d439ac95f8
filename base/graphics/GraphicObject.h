#pragma once
// A game object's picture in the scene: placement, state and change flags. The graphic
// data behind it, its textures, attachments and drawing come with the classes derived
// from it; the graphics system keeps it in a pool slot and destroys it through its
// virtual destructor.
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"

class GraphicObject
{
public:
    // Kinds of the graphic data behind the object: 1 to 4 images, 5 scene, 6 actor.
    enum Kind : int32
    {
        kKindNone = 0,
        kKindScene = 5,
        kKindActor = 6,
    };

    // State flags (m_uiFlags).
    static constexpr uint32 kFlagBatched = 0x2;
    static constexpr uint32 kFlagNormalMaps = 0x40;
    static constexpr uint32 kFlagSecondOption = 0x80;
    static constexpr uint32 kFlagDrawnNormal = 0x100;
    static constexpr uint32 kFlagDrawnPreviousNormal = 0x200;
    static constexpr uint32 kFlagPreparingPass = 0x400;
    static constexpr uint32 kFlagDrawnInPass = 0x800;
    static constexpr uint32 kFlagFrameMark = 0x1000;
    static constexpr uint32 kFlagLooping = 0x200000;
    static constexpr uint32 kFlagInBatch = 0x4000000;
    // Change bits (m_uiChangeFlags).
    static constexpr uint32 kChangePlacement = 0x1;
    static constexpr uint32 kChangeDimension = 0x2;
    static constexpr uint32 kChangeLooping = 0x20;
    static constexpr uint32 kChangePush = 0x800;

    GraphicObject(const WString& folder, const WString& name, int32 kind);
    virtual ~GraphicObject();
    GraphicObject(const GraphicObject&) = delete;
    GraphicObject& operator=(const GraphicObject&) = delete;

    int32 GetKind() const { return m_iKind; }

    void SetBatched(bool batched);
    // noPush: the placement changes without being pushed to attached objects.
    void SetPosition(const NiPoint3& position, bool noPush);
    void SetPivotRotation(const NiPoint3& rotation);
    void SetAngles(const NiPoint3& angles);
    void SetRotationMatrix(const NiRotMatrix& rotation);
    void SetDimension(const NiPoint3& dimension);
    void SetLooping(bool looping);
    void SetOptionFlags(bool normalMaps, bool secondOption);
    // The previous normal-pass mark moves to 0x200.
    void SetDrawnInNormalPass(bool drawn);
    // While a mirror or shadow pass is prepared its own mark counts, else the normal one.
    bool IsDrawnInPass() const;

    WString m_sFolder;
    WString m_sName;
    uint32 m_ulObjectId = 0;
    NiPoint3 m_kPosition;
    NiPoint3 m_kPivotRotation;
    NiPoint3 m_kAngles;
    NiRotMatrix m_kRotation;
    NiPoint3 m_kDimension;
    uint32 m_uiFlags = 0;
    uint32 m_uiChangeFlags = 0;

private:
    void SetFlag(uint32 flag, bool on);

    int32 m_iKind;
};
