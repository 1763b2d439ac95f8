#pragma once
// What the staff list, its rows and the staff info window share: their staff member's airplane,
// the free places of an airplane and the airplane list's choice.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

namespace staffwindows
{
GameObjectPtr ObjectOf(uint32 id);
// The id of the member's airplane link; 0 without one.
uint32 AirplaneIdOf(const GameObjectPtr& staff);
// A place for another member of that kind: pilots and stewards only.
bool HasFreePlace(const GameObjectPtr& airplane, const String& kind);
bool IsFlying(const GameObjectPtr& airplane);
// The airplane list's selected airplane when the list is open (or only built); empty without.
GameObjectPtr SelectedAirplane(bool onlyWhenOpen);
// The member's KIND; empty without one.
String KindOf(const GameObjectPtr& staff);
// The player number of the current user's avatar; -1 without one.
int32 CurrentPlayer();
// The staff list rebuilds and refreshes its rows and selects its selected index again.
void RefreshStaffListKeepingIndex();

// The answers the game's airplane windows host gives the crew tab.
void SetStaffListFilter(int32 flags);
void SelectStaffInList(uint32 staffId);
uint32 GetSelectedStaffId();
void UnassignSelectedStaff();
bool IsStaffDragging();
// Opens the drag entry (loading it the first time) and starts a drag off an airplane.
bool BeginStaffDrag(uint32 staffId, int32 x, int32 y);
void CancelStaffDrag();
void SetStaffDragTarget(int32 x, int32 y, bool quick);
void GetStaffDragSize(int32& width, int32& height);
} // namespace staffwindows
