/*
 * Answers questions about staff and airplanes, and passes calls from other windows on to the staff
 * list, the staff info window and the drag entry. Staff and airplanes are read through their
 * object links and the staffvars variables, so nothing is cached here. A drag starts with
 * BeginStaffDrag, which loads and opens the one drag entry that the other drag functions then
 * address.
 */
#include "game/management/StaffWindows.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/management/GuiStaffInfo.h"
#include "game/management/GuiStaffList.h"
#include "game/management/GuiStaffListEntry.h"
#include "game/people/StaffVariables.h"
#include "game/users/UserManager.h"

namespace staffwindows
{
GameObjectPtr ObjectOf(uint32 id)
{
    return staffvars::ObjectOf(id);
}

uint32 AirplaneIdOf(const GameObjectPtr& staff)
{
    return staff ? ObjectLinkManager::GetInstance()->FindLinkedObject(staff, AIRPLANE, 0) : 0;
}

bool HasFreePlace(const GameObjectPtr& airplane, const String& kind)
{
    // A kind that is no crew kind comes back negative and has no list or maximum to read.
    const int32 crewKind = staffvars::CrewKindOf(kind);
    if (!airplane || crewKind < 0)
        return false;
    // With two ids in the crew list and a maximum of three there is a place; with three ids there
    // is none. The size is cast so that both sides compare as signed numbers.
    return static_cast<int32>(staffvars::ReadIds(airplane, staffvars::CrewListKey(crewKind)).size()) <
           staffvars::ReadCount(airplane, staffvars::CrewMaxKey(crewKind));
}

bool IsFlying(const GameObjectPtr& airplane)
{
    return airplane && AirplaneController::IsFlying(airplane);
}

GameObjectPtr SelectedAirplane(bool onlyWhenOpen)
{
    if (!GuiAirplaneList::Exists())
        return GameObjectPtr();
    const GuiAirplaneList* list = GUIAIRPLANELIST();
    // A list that exists but is not yet initialised counts as having no selection. A closed but
    // built list still gives its selected airplane unless the caller insists on an open one.
    if (!list->m_bInitialised || (onlyWhenOpen && !list->IsOpen()))
        return GameObjectPtr();
    const GuiObjectListEntry* entry = list->GetSelectedEntry();
    // An entry with object id 0 stands for no airplane, so it is treated like no entry at all.
    return entry && entry->GetObjectId() != 0 ? ObjectOf(entry->GetObjectId()) : GameObjectPtr();
}

String KindOf(const GameObjectPtr& staff)
{
    const String* kind = staffvars::Find<String>(staff, KIND);
    return kind ? *kind : String();
}

int32 CurrentPlayer()
{
    // Both a missing user manager and a missing avatar give -1, which keeps them apart from player
    // 0.
    if (!UserManager::Exists())
        return -1;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar ? staffvars::PlayerOf(avatar) : -1;
}

void RefreshStaffListKeepingIndex()
{
    GUISTAFFLIST()->RefreshKeepingIndex();
}

void SetStaffListFilter(int32 flags)
{
    GUISTAFFLIST()->SetFilter(flags);
}

void SelectStaffInList(uint32 staffId)
{
    GUISTAFFLIST()->SelectEntryByObject(staffId, true);
}

uint32 GetSelectedStaffId()
{
    if (!GuiStaffList::Exists())
        return 0;
    const GuiObjectListEntry* entry = GUISTAFFLIST()->GetSelectedEntry();
    return entry ? entry->GetObjectId() : 0;
}

void UnassignSelectedStaff()
{
    // Only once the window has been built.
    if (GuiStaffInfo::Exists() && GUISTAFFINFO()->m_bInitialised)
        GUISTAFFINFO()->OnUnassignAirplane();
}

bool IsStaffDragging()
{
    return GUISTAFFLISTENTRY()->IsCarrying();
}

bool BeginStaffDrag(uint32 staffId, int32 x, int32 y)
{
    // Loading must succeed before the entry is fetched and opened; on failure no drag begins and
    // the caller gets false.
    if (!GuiStaffListEntry::LoadDragEntry())
        return false;
    GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    drag->Open();
    // The result is that of BeginDrag, so the entry has already been opened even when this returns
    // false.
    return drag->BeginDrag(staffId, x, y, false);
}

void CancelStaffDrag()
{
    GuiStaffListEntry::CancelDrag(GUISTAFFLISTENTRY());
}

void SetStaffDragTarget(int32 x, int32 y, bool quick)
{
    GUISTAFFLISTENTRY()->SetDragTarget(x, y, quick);
}

void GetStaffDragSize(int32& width, int32& height)
{
    const GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    width = drag->GetPixelWidth();
    height = drag->GetPixelHeight();
}
} // namespace staffwindows
