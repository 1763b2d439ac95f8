/*
 * Fills a fixed set of layout blocks with the standing of the ranked airlines. BuildControls looks
 * up the parts of each block by numbered names and keeps the pointers, which the later methods use
 * without looking them up again. Each Show runs Refresh, which takes the player numbers from the
 * user manager's ranking, sets the visibility of every block and hands the shown ones to
 * FillBlock. FillBlock gathers the figures and texts of one airline and writes its statistic rows
 * through SetStatisticRow. Nothing is written before the window is initialised.
 */
#include "game/frontend/GuiMountFlymore.h"

#include <algorithm>
#include <cmath>

#include "base/QuestSystem/Objective.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

GuiMountFlymore* GUIMOUNTFLYMORE()
{
    return GuiMountFlymore::Instance();
}

namespace
{
constexpr const char16_t* kFlymoreHyphens = u"------";

WString FlymoreEntry(const char16_t* folder, const WString& label)
{
    // The folder is set on the language object that LANGUAGE() hands out and stays set afterwards,
    // so each lookup names its own folder first.
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(label).textual;
}

void SetBlockText(gui::Text* text, const WString& value)
{
    if (text)
        text->SetText(value, true);
}

// A text of the block, brought to the front at its pixel size; a missing one is reported and
// stands in blank.
gui::Text* BlockText(gui::Container* window, const WString& name)
{
    auto* text = static_cast<gui::Text*>(window->Find(name, gui::Text::TYPE, true, true));
    if (text)
    {
        window->BringToFront(text);
        text->m_bRelativeSizeRules = false;
    }
    return text;
}
} // namespace

GuiMountFlymore::GuiMountFlymore()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"mountflymore")
{
}

WString GuiMountFlymore::PercentText(float fraction)
{
    // NaN is replaced before the clamp because std::clamp would let it through, and converting NaN
    // to an integer is undefined. For example 0.125 gives 12.5, plus 0.5 is 13, so "13 %"; 1.7 is
    // clamped to 1 and gives "100 %".
    const float clamped = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    return ToWString(static_cast<unsigned long long>(std::floor(clamped * 100.0f + 0.5f))) + u" %";
}

bool GuiMountFlymore::BuildControls()
{
    if (m_bInitialised)
        return true;
    for (int i = 0; i < kBlockCount; ++i)
        if (!BuildBlock(m_Blocks[i], i + 1))
            return false;
    return true;
}

// True has to mean that every pointer of the block is set, since Refresh uses them unchecked; the
// first part that fails ends the build.
bool GuiMountFlymore::BuildBlock(AirlineBlock& block, int number)
{
    // The layout counts blocks and rows from 1, the arrays from 0: m_Blocks[1] gets the suffix
    // "_2", and its first row is "textentry_01_2" with "valueentry_01_2".
    const WString suffix = u"_" + ToWString(static_cast<long long>(number));
    if (!(block.airlineName = BlockText(this, u"airlinename" + suffix)) ||
        !(block.questText = BlockText(this, u"questtext_2lines" + suffix)))
        return false;
    if (!GetGuiComponent(u"status" + suffix, this, block.status) ||
        !GetGuiComponent(u"value" + suffix, this, block.value))
        return false;
    if (!GetGuiComponent(u"unsolved" + suffix, this, block.unsolved) ||
        !GetGuiComponent(u"solved" + suffix, this, block.solved))
        return false;
    block.unsolved->SetVisible(false);
    block.solved->SetVisible(false);
    for (int row = 0; row < kRowCount; ++row)
    {
        const WString number_ = ToWString(static_cast<long long>(row + 1));
        if (!GetGuiComponent(u"textentry_0" + number_ + suffix, this, block.rowLabels[row]) ||
            !GetGuiComponent(u"valueentry_0" + number_ + suffix, this, block.rowValues[row]))
            return false;
    }
    return true;
}

void GuiMountFlymore::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    Refresh();
}

void GuiMountFlymore::Refresh()
{
    if (!m_bInitialised)
        return;
    UserManager* users = USERMANAGER();
    STDvector<int32> ranking;
    users->GetPlayerRanking(ranking);
    for (int k = 0; k < kBlockCount; ++k)
    {
        AirlineBlock& block = m_Blocks[k];
        // With the ranking {3, 1}, player 3 fills the first block, player 1 the second, and the
        // last two are hidden. Airlines ranked after the fourth are not displayed.
        const bool shown = static_cast<size_t>(k) < ranking.size();
        gui::Component* parts[] = {block.airlineName, block.questText, block.status,
                                   block.value,       block.solved,    block.unsolved};
        // Visibility is set before FillBlock, which may hide single parts again; the other way
        // round those parts would reappear.
        for (gui::Component* part : parts)
            part->SetVisible(shown);
        for (int row = 0; row < kRowCount; ++row)
        {
            block.rowLabels[row]->SetVisible(shown);
            block.rowValues[row]->SetVisible(shown);
        }
        if (!shown)
            continue;
        const int32 player = ranking[static_cast<size_t>(k)];
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        FillBlock(users->GetMissionObjective(player), block, avatar.Get());
    }
}

// Writes nothing without an avatar that has AVATAR set. A null objective is allowed and means that
// the player has no mission state to show.
void GuiMountFlymore::FillBlock(const Objective* objective, AirlineBlock& block, GameObject* avatar)
{
    if (!m_bInitialised || !avatar || !avatar->GetBoolVariable(AVATAR))
        return;
    SetBlockText(block.airlineName, FlymoreEntry(u"avatarcreate", u"airlinename_" + avatar->GetName()));
    const GameObjectPtr owner(avatar);
    const bool bankrupt = PlayerController::IsBankrupt(owner);
    const int32 player =
        avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    // The salaries are brought up to date on the way, also for a bankrupt airline.
    int32 crew = 0;
    // Stays 0 if the call does not write it; the null arguments are figures this window does not
    // need.
    float quality = 0.0f;
    StaffAIController::GetStaffStatistics(player, crew, nullptr, nullptr, &quality, nullptr, nullptr, nullptr,
                                          true);
    // Values and labels are paired by index, so a new row needs an entry at the same place in both
    // arrays and a higher kRowCount. Without crew the quality row shows "0 %".
    const float values[kRowCount] = {PlayerController::GetAirlineImage(owner),
                                     AirplaneCtrl::GetAverageMaintenanceCondition(player),
                                     crew > 0 ? quality : 0.0f};
    const char16_t* const labels[kRowCount] = {u"image", u"avgmaintenance", u"avgemployeequality"};
    // A bankrupt airline keeps its row labels, but hyphens take the place of the percentages.
    for (int row = 0; row < kRowCount; ++row)
        SetStatisticRow(FlymoreEntry(u"statistic_compare", labels[row]), block, row,
                        bankrupt ? WString(kFlymoreHyphens) : PercentText(values[row]));

    // Bankruptcy outranks the objective: its text and progress appear only while the airline is
    // solvent.
    if (objective && !bankrupt)
    {
        SetBlockText(block.questText, objective->GetText());
        SetBlockText(block.value, objective->GetProgressText());
        // One picture of the pair is left visible here, after Refresh has switched on both.
        const bool fulfilled = objective->GetFulfilled();
        block.solved->SetVisible(fulfilled);
        block.unsolved->SetVisible(!fulfilled);
        SetBlockText(block.status, FlymoreEntry(u"objectivelist", u"status"));
    }
    else if (objective)
    {
        SetBlockText(block.questText, FlymoreEntry(u"global", u"bankrupt"));
        SetBlockText(block.value, kFlymoreHyphens);
        SetBlockText(block.status, FlymoreEntry(u"objectivelist", u"status"));
    }
    else if (bankrupt)
    {
        SetBlockText(block.status, kFlymoreHyphens);
        SetBlockText(block.questText, FlymoreEntry(u"global", u"bankrupt"));
        SetBlockText(block.value, kFlymoreHyphens);
    }
    else
    {
        // Blocks are reused between refreshes, so the blanks clear what an earlier fill may have
        // left in these texts.
        SetBlockText(block.status, WString());
        SetBlockText(block.value, WString());
        SetBlockText(block.questText, FlymoreEntry(u"quest", u"none"));
    }
}

void GuiMountFlymore::SetStatisticRow(const WString& label, AirlineBlock& block, int row,
                                      const WString& value)
{
    if (!m_bInitialised)
        return;
    block.rowLabels[row]->SetText(label, true);
    // An empty label or value hides only its own text, not the whole row. Both calls also override
    // the visibility that Refresh gave the row.
    block.rowLabels[row]->SetVisible(!label.empty());
    block.rowValues[row]->SetText(value, true);
    block.rowValues[row]->SetVisible(!value.empty());
}
