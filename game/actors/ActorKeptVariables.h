#pragma once
// The variables an actor's step reads and marks many times a tick (its move, blend and
// animation times, its place and rotation, animation codes, the replicated variables and
// their change marks), found by key once and then reached through kept pointers. A variable's
// entry never moves while it exists, so a kept pointer stays good while no variable has been
// erased and no object destroyed since it was found (VariableRemovals); the pointers of an
// object are kept in a small table by id and dropped at once when that count moves or another
// object takes its row. A variable the object lacks is not kept: it is asked of the object
// again at every use, so that a miss writes its record as before and a variable added later
// is found.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/VariableRemovals.h"

namespace actorkept
{
// One kept variable: its place in an object's row and its key; the type is the table's.
template <class T>
struct Slot
{
    uint32 index;
    HashKey key;
};

#define SKYROUTE_ACTOR_KEPT_VARIABLES(X) \
    X(float, kMoveTime, MOVETIME) \
    X(float, kBlendTime, BLENDTIME) \
    X(float, kAnimTime, ANIMTIME) \
    X(int16, kMoveInterpolation, MOVEINTERPOLATION) \
    X(NiPoint3, kLastMoveTranslation, LASTMOVETRANSLATION) \
    X(NiPoint3, kMoveTranslation, MOVETRANSLATION) \
    X(NiPoint3, kLastMoveRotation, LASTMOVEROTATION) \
    X(NiPoint3, kMoveRotation, MOVEROTATION) \
    X(NiPoint3, kRotation, ROTATION) \
    X(NiPoint3, kTranslation, TRANSLATION) \
    X(AnimCode, kAnimation, ANIMATION) \
    X(AnimCode, kTargetAnim, TARGETANIM) \
    X(cPosition, kPosition, POSITION) \
    X(cPosition, kTargetPos, TARGETPOS) \
    X(float, kTargetDir, TARGETDIR) \
    X(bool, kCamera, CAMERA) \
    X(bool, kActor, ACTOR) \
    X(float, kCurveRadius, CURVERADIUS) \
    X(NiPoint3, kTargetMoveTranslation, TARGETMOVETRANSLATION) \
    X(NiPoint3, kTargetMoveRotation, TARGETMOVEROTATION) \
    X(float, kFinePosX, FINEPOSX) \
    X(float, kFinePosY, FINEPOSY) \
    X(uint32, kInteractorId, INTERACTORID) \
    X(cPosition, kInteractorPos, INTERACTORPOS) \
    X(float, kInteractorDir, INTERACTORDIR) \
    X(int32, kInteractorDiff, INTERACTORDIFF) \
    X(String, kInteractorNodeName, INTERACTORNODENAME) \
    X(AnimCode, kOnActionAnim, ONACTIONANIM) \
    X(uint32, kWalkAnimation, WALKANIMATION) \
    X(bool, kGravityMode, GRAVITYMODE) \
    X(bool, kFlyMode, FLYMODE) \
    X(uint16, kSmoothMode, SMOOTHMODE) \
    X(bool, kSlideMode, SLIDEMODE) \
    X(bool, kWayMode, WAYMODE) \
    X(bool, kWaterMode, WATERMODE) \
    X(bool, kDiveMode, DIVEMODE)

namespace slotindex
{
#define SKYROUTE_ACTOR_KEPT_INDEX(type, name, key) name,
enum : uint32
{
    SKYROUTE_ACTOR_KEPT_VARIABLES(SKYROUTE_ACTOR_KEPT_INDEX) kCount
};
#undef SKYROUTE_ACTOR_KEPT_INDEX
} // namespace slotindex

#define SKYROUTE_ACTOR_KEPT_SLOT(type, name, key) inline constexpr Slot<type> name{slotindex::name, key};
SKYROUTE_ACTOR_KEPT_VARIABLES(SKYROUTE_ACTOR_KEPT_SLOT)
#undef SKYROUTE_ACTOR_KEPT_SLOT
inline constexpr uint32 kSlotCount = slotindex::kCount;

// The kept entries of one object: each its GameVariable<T> of the slot, null while not found.
// Taken once by a function that reads several of them, which then costs a load each; good
// only until a call that may remove a variable or keep another object's variables.
struct Row
{
    const GameObject* owner = nullptr;
    uint64 stamp = 0;
    void* entries[kSlotCount] = {};
};

// Rows by a hash of the id: a walker's tick goes through a handful of objects, and two that
// share a row only find their variables again. Ids are handed out in strides, which a plain
// modulo folds onto a few rows.
inline constexpr uint32 kRowBits = 7;
inline constexpr uint32 kRows = 1u << kRowBits;
inline Row g_Rows[kRows];

inline uint32 RowIndex(uint32 id)
{
    return (id * 0x9E3779B1u) >> (32 - kRowBits);
}

// A row made over for the object, nothing kept yet.
void Claim(Row& row, const GameObject& object, uint64 stamp);
// The object's entry of the key in the table of V, kept in *kept when found; null when the
// object has none.
template <VariableType V>
[[gnu::noinline]] void* FindEntry(const GameObject& object, HashKey key, void*& kept)
{
    auto& table = const_cast<GameObject&>(object).GetTable<V>();
    const auto found = table.find(key);
    if (found == table.end())
        return nullptr;
    kept = &found->second;
    return kept;
}

// The object's row, made over when another object had it or a variable has gone since. An
// object destroyed counts as gone, so that a new one at its address finds nothing kept.
inline Row& RowOf(const GameObject& object)
{
    Row& row = g_Rows[RowIndex(object.GetId())];
    const uint64 stamp = VariableRemovals::Count();
    if (row.owner != &object || row.stamp != stamp) [[unlikely]]
        Claim(row, object, stamp);
    return row;
}

// The row's entry of the slot (the value and its change mark), or null when the object has
// none; no record either way. row is the object's own, from RowOf.
template <class T>
GameVariable<T>* EntryOf(Row& row, const GameObject& object, Slot<T> slot)
{
    void*& kept = row.entries[slot.index];
    void* entry = kept ? kept : FindEntry<VariableTypeOf<T>()>(object, slot.key, kept);
    return static_cast<GameVariable<T>*>(entry);
}

// The variable as GameObject::GetVariable answers it: a miss is recorded and answers the
// type's default.
template <class T>
T& Get(Row& row, GameObject& object, Slot<T> slot)
{
    if (GameVariable<T>* entry = EntryOf(row, object, slot)) [[likely]]
        return entry->m_Value;
    return object.GetVariable<T>(slot.key);
}

// As GameObject::GetBoolVariable: false for a missing variable, without a record.
inline bool GetBool(Row& row, const GameObject& object, Slot<bool> slot)
{
    const GameVariable<bool>* entry = EntryOf(row, object, slot);
    return entry && entry->m_Value;
}
} // namespace actorkept
