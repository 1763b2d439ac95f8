#pragma once
// The candidate lists of objects an actor meets (eat, play, doors, ...): each list of ids
// with a value per id and a cursor that walks the list once per rating pass. On each update
// the controller files the objects the object scan left in NEWINTERACTORLIST, prunes the
// lists on one update in ten, and rates a few entries at the cursors, best first, with the
// path searches rationed. The lists live in the actors' own variables; a list the actor's
// template does not define is skipped, never created. Reading the lists and starting a new
// pass are the actor controllers' business.
#include "base/ai/AIController.h"
#include "base/ai/ListRange.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class InteractorListController : public AIController
{
public:
    // The three variables of one list: ids, values (index-parallel) and cursor.
    struct ListKeys
    {
        HashKey list;
        HashKey values;
        HashKey cursor;
    };

    // "maxrange" (default 100), read as every list controller reads it.
    bool Initialize() override;
    // Nothing while the actor is COLLIDING; else files, prunes and rates as the class says.
    void OnUpdate(GameObjectPtr actor) override;

    // The candidate's POSITION lies in the square of half-size maxrange around the actor's
    // position; the squares are taken in 64 bits, so far positions never wrap into range.
    bool IsInRange(GameObjectPtr actor, GameObjectPtr candidate) const;
    float GetMaxRange() const { return m_Range.m_fMaxRange; }

    // The cursor goes back to 0 when it stands at or past the end of the list (a missing list
    // counts as empty); nothing without a cursor.
    static void ResetListCursor(GameObjectPtr actor, HashKey listKey, HashKey cursorKey);

    // Takes NEWINTERACTORLIST empty from its end and files each object it names into the
    // lists it qualifies for; the actor's own id and dead ids are dropped.
    static void ProcessNewInteractors(GameObjectPtr actor);
    // Appends the candidate once with value 0. A positively rated candidate in the actor's
    // influence is the next to rate when the list was fully rated; others wait a pass.
    static void AddListEntry(GameObjectPtr actor, GameObjectPtr candidate, const ListKeys& keys, float rating);
    // Erases entry index of both vectors when it is valid in both.
    static void RemoveListEntry(GameObjectPtr actor, HashKey listKey, HashKey valuesKey, uint32 index);
    // Drops the entries whose objects are gone or out of range, keeping the cursor on the
    // same pending entry.
    void PruneList(GameObjectPtr actor, const ListKeys& keys) const;
    // Re-checks the rated part, then rates the entry at the cursor for the need under the
    // path-search limit (0 forbids searches) and moves it forward by its rating.
    void EvaluateNextEntry(GameObjectPtr actor, const ListKeys& keys, int32 need, int32 limit) const;
    // Rates the entry at the cursor by its nearness within distance (no path search).
    void EvaluateNextEntryByDistance(GameObjectPtr actor, const ListKeys& keys, int32 need, float distance) const;

private:
    // EvaluateNextEntry with the length of the rated part already re-checked or rated in this
    // update: the re-check starts there, and the length is left as far as the step got. False,
    // with nothing touched, when the list has no entry pending: a step again would do the same.
    bool EvaluateEntry(GameObjectPtr actor, const ListKeys& keys, int32 need, int32 limit, uint32& checked) const;

    ListRange m_Range;
};
