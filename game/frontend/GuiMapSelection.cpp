/*
 * Lists the free-play maps, edits the selected map's starting values and starts or resets it.
 * Edits stay in the selected entry of m_entries with a changed flag, and StartSettings turns them
 * into what LevelAccess::StartMap receives. Show registers a timer that runs StepCredits while a
 * credit button is held, and Hide removes it. m_uRepeat carries the direction from the press
 * handlers to the timer and the release handler.
 */
#include "game/frontend/GuiMapSelection.h"

#include <algorithm>

#include "base/gui/GuiHost.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"

namespace
{
constexpr float kCreditRepeatSeconds = 0.25f;
}

GuiMapSelection* GUIMAPSELECTION()
{
    return GuiMapSelection::Instance();
}

void GuiMapSelection::FillEntries()
{
    FillFromLevelAccess(true);
}

NewGameSettings GuiMapSelection::StartSettings(const MapListEntry& e)
{
    NewGameSettings settings;
    // The low four bits of the entry's flags are the four settings. A value of 5 (1 + 4) limits
    // the credit line and lets animals fall ill, but animals do not die and plants stay healthy.
    settings.flags.creditLineIsLimited = (e.flags & 1u) != 0;
    settings.flags.animalsCanDie = (e.flags & 2u) != 0;
    settings.flags.animalsCanGetDiseases = (e.flags & 4u) != 0;
    settings.flags.plantsCanGetDiseases = (e.flags & 8u) != 0;
    settings.flags.globalMarketAnimalsEnabled = false;
    settings.flags.globalMarketStaffEnabled = false;
    settings.flags.disposalEnabled = true;
    settings.writeDeposit = (e.flags & MapListEntry::kDepositChanged) != 0;
    settings.writeParkLevel = (e.flags & MapListEntry::kLevelChanged) != 0;
    // A value the player did not change goes out as -1 with its write flag false.
    settings.deposit = settings.writeDeposit ? e.deposit : -1;
    settings.parkLevel = settings.writeParkLevel ? e.level : -1;
    return settings;
}

void GuiMapSelection::StartSelected()
{
    if (!m_bInitialised || !HasSelection())
        return;
    const MapListEntry& e = m_entries[static_cast<size_t>(m_iSelected)];
    if (LevelAccess::StartMap(SelectedKey(), StartSettings(e), false))
        Close();
    else
        ShowFailure(u"captionnomission", u"textnomission");
}

void GuiMapSelection::RestartSelected()
{
    if (!m_bInitialised || !HasSelection())
        return;
    const String key = SelectedKey();
    LevelAccessEntry* level = LevelAccess::Find(LevelAccess::FreeplayMaps(), key);
    if (!level || !LevelAccess::ResetLevel(level, key))
        ShowFailure(u"nomap", u"Could not find level!");
    // Runs after a failed reset too, so the window shows what the level access holds now.
    FillEntries();
    RebuildRows();
    ShowSelectedDetails();
    // Continue and load depend on the saved games, so an existing main menu looks at them again.
    if (GuiMainMenu::Exists())
        GUIMAINMENU()->UpdateButtons();
}

void GuiMapSelection::OnIncreaseCreditsPressed()
{
    // Only notes the direction; the step itself comes from the next timer call or, if that is too
    // late, from the release.
    if (m_iSelected != -1)
        m_uRepeat = kIncrease | kPending;
}

void GuiMapSelection::OnDecreaseCreditsPressed()
{
    if (m_iSelected != -1)
        m_uRepeat = kDecrease | kPending;
}

void GuiMapSelection::OnIncreaseCreditsReleased()
{
    if (m_iSelected == -1)
        return;
    // Still pending means that no timer call came between press and release. The step is made
    // here, so a short click counts once, while a longer hold gets no extra step on release.
    if (m_uRepeat & kPending)
        StepCredits();
    m_uRepeat = 0;
}

bool GuiMapSelection::UpdateCredits(const EventData& /*event*/)
{
    StepCredits();
    return false;
}

void GuiMapSelection::StepCredits()
{
    if (!m_bInitialised || !IsVisible() || !HasSelection())
        return;
    // Clears the pending bit but keeps the direction, so the next timer calls go on stepping until
    // the release sets the flags to 0.
    m_uRepeat &= static_cast<uint8>(~kPending);
    MapListEntry& e = m_entries[static_cast<size_t>(m_iSelected)];
    int64 deposit = e.deposit;
    // Both ends are held: 50000 less one step of 100000 gives 0, and 9950000 plus one step gives
    // 10000000.
    if (m_uRepeat & kDecrease)
        deposit = std::max<int64>(deposit - kCreditStep, 0);
    else if (m_uRepeat & kIncrease)
    {
        deposit += kCreditStep;
        if (deposit >= kMaxCredits)
            deposit = kMaxCredits;
    }
    // Timer calls with no button held end here, as do steps at a limit, so neither marks the
    // deposit as changed.
    if (deposit == e.deposit)
        return;
    e.deposit = deposit;
    e.flags |= MapListEntry::kDepositChanged;
    ShowSelectedDetails();
}

void GuiMapSelection::OnIncreaseLevel()
{
    if (!HasSelection())
        return;
    // Without a Statistic object the highest level is 5. At the maximum the level stays equal, and
    // SetSelectedLevel then marks nothing.
    const int32 maximum = Statistic::Exists() ? STATISTIC()->m_usMaxParkLevel : 5;
    SetSelectedLevel(std::min(m_entries[static_cast<size_t>(m_iSelected)].level + 1, maximum));
}

void GuiMapSelection::OnDecreaseLevel()
{
    if (!HasSelection())
        return;
    const int32 level = m_entries[static_cast<size_t>(m_iSelected)].level;
    SetSelectedLevel(level >= 2 ? level - 1 : 1);
}

void GuiMapSelection::SetSelectedLevel(int32 level)
{
    // The index is not tested here: the caller must have made sure of a selection, as both level
    // handlers do.
    MapListEntry& e = m_entries[static_cast<size_t>(m_iSelected)];
    if (level == e.level)
        return;
    e.level = level;
    e.flags |= MapListEntry::kLevelChanged;
    ShowSelectedDetails();
}

void GuiMapSelection::Show()
{
    m_uRepeat = 0;
    gui::GuiHost* host = gui::GuiHost::Get();
    using Handler = MethodCallback1Param<GuiMapSelection, bool, const EventData&>;
    const float tick = host->GetTickLength();
    // The repeat time in whole ticks, with the fraction cut off: a tick of 0.1 s gives 2.5 and so
    // 2. A tick length of zero gives 0 instead of a division by zero.
    const uint16 ticks = tick > 0.0f ? static_cast<uint16>(kCreditRepeatSeconds / tick) : 0;
    host->RegisterCallback(kCreditsHandler, NewCallback<Handler>(this, &GuiMapSelection::UpdateCredits), evtTimer, 0,
                           0, ticks, 1);
    GuiBaseMapSelection::Show();
}

void GuiMapSelection::Hide()
{
    // The timer's callback points to this window, so it is taken away under the same name that
    // Show registered.
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kCreditsHandler);
    GuiBaseMapSelection::Hide();
}
