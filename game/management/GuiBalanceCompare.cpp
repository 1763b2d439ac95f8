/*
 * Shows the airlines side by side, one card per player. BuildControls reads from the layout how
 * many cards there are, and BuildCard finds the controls of each. Every Show refills them through
 * UpdateCards, which first hides the changing parts and then lets FillCard set the portrait, name,
 * ratings and objective of the player whose number equals the card's index. Bankruptcy replaces
 * the figures with hyphens.
 */
#include "game/management/GuiBalanceCompare.h"

#include <cmath>

#include "base/QuestSystem/Objective.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

namespace
{
// One list with three uses: the names of the portrait controls, the index into a card's bosses,
// and the avatar names compared in FillCard. The entries must stay in lower case, as LowerName
// gives the name to compare.
constexpr const char16_t* kCompareBosses[] = {u"brenwick", u"valdane", u"tarrabo", u"morostin"};
constexpr const char16_t* kCompareHyphens = u"------";

// A fraction as whole percent, rounded half up.
WString PercentText(float fraction)
{
    // A fraction of 0.125 becomes 12.5, then 13 after the added half and the floor: "13 %".
    return ToWString(static_cast<int>(std::floor(fraction * 100.0f + 0.5f))) + u" %";
}

WString EntryOf(const char16_t* folder, const WString& label)
{
    // GetEntry reads from the folder set last, so the two calls belong together. The text is
    // returned as a copy and outlives the next change of folder.
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// The named control of the card, brought to the front; null when the layout lacks it.
template <class T>
T* CardControl(gui::Container* window, const WString& name, const WString& suffix)
{
    T* control = FindHudControl<T>(window, name + suffix);
    // Each control found goes above those found before it, so the order of lookups in BuildCard is
    // also the stacking order.
    if (control)
        window->BringToFront(control);
    return control;
}

WString LowerName(const GameObject& object)
{
    WString name = object.GetName();
    // Only A to Z are changed; other characters stay as they are. The result serves as part of a
    // language key and not as text to show.
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return name;
}

void SetCardText(gui::Text* text, const WString& value)
{
    if (text)
        text->SetText(value, true);
}
} // namespace

GuiBalanceCompare* GUIBALANCECOMPARE()
{
    return GuiBalanceCompare::Instance();
}

GuiBalanceCompare::GuiBalanceCompare()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"statistic_compare")
{
}

bool GuiBalanceCompare::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!InitButton(this, u"exit", m_pExit,
                    NewCallback<MethodCallback<GuiBalanceCompare>>(this, &GuiBalanceCompare::OnExit), gui::evtClicked,
                    true))
        return false;
    // The first airline name stands for the whole matrix: its vector size gives the columns and
    // rows of cards.
    auto* first = FindHudControl<gui::Text>(this, u"airlinename_0_0");
    int32 columns = -1;
    int32 rows = -1;
    if (!first || !first->GetVectorSize(columns, rows) || columns < 0 || rows < 0)
        return false;
    // Sized once before the cards are filled in, with null pointers until BuildCard sets them.
    m_Cards.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Card{});
    size_t next = 0;
    for (int32 x = 0; x < columns; ++x)
        for (int32 y = 0; y < rows; ++y)
            if (!BuildCard(m_Cards[next++], x, y))
                return false;
    return true;
}

bool GuiBalanceCompare::BuildCard(Card& card, int32 x, int32 y)
{
    const WString suffix = u"_" + ToWString(x) + u"_" + ToWString(y);
    if (!(card.avatar = CardControl<gui::Picture>(this, u"avatar", suffix)))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (!(card.bosses[i] = CardControl<gui::Picture>(this, kCompareBosses[i], suffix)))
            return false;
    if (!(card.unsolved = CardControl<gui::Picture>(this, u"unsolved", suffix)) ||
        !(card.solved = CardControl<gui::Picture>(this, u"solved", suffix)))
        return false;
    for (gui::Picture* picture : card.bosses)
        picture->SetVisible(false);
    card.unsolved->SetVisible(false);
    card.solved->SetVisible(false);
    if (!(card.airlineName = CardControl<gui::Text>(this, u"airlinename", suffix)) ||
        !(card.objectiveText = CardControl<gui::Text>(this, u"questtext_2lines", suffix)) ||
        !(card.status = CardControl<gui::Text>(this, u"status", suffix)) ||
        !(card.value = CardControl<gui::Text>(this, u"value", suffix)))
        return false;
    for (size_t r = 0; r < 3; ++r)
    {
        // The layout counts the rating rows from 1: row 0 of cell (1, 0) is "textentry_01_1_0".
        const WString row = ToWString(static_cast<int>(r + 1));
        auto& [label, value] = card.ratings[r];
        if (!(label = CardControl<gui::Text>(this, u"textentry_0" + row, suffix)) ||
            !(value = CardControl<gui::Text>(this, u"valueentry_0" + row, suffix)))
            return false;
        label->SetVisible(false);
        value->SetVisible(false);
    }
    return true;
}

void GuiBalanceCompare::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    UpdateCards();
}

void GuiBalanceCompare::Hide()
{
    if (m_bInitialised)
        GuiAppContainer::Hide();
}

void GuiBalanceCompare::OnExit()
{
    Close();
    // In the "meeting" state a dialogue entry is waiting for this window, so closing it lets the
    // dialogue go on.
    if (CurrentHudState() == "meeting")
        GUIMULTIPLECHOICEDIALOG()->ContinueCurrentEntry();
}

void GuiBalanceCompare::UpdateCards()
{
    if (!m_bInitialised)
        return;
    // Needed before filling, because FillCard only switches portraits on and returns at once for a
    // number without an avatar; a former boss would otherwise stay visible.
    for (Card& card : m_Cards)
        HideCard(card);
    UserManager* users = USERMANAGER();
    for (size_t k = 0; k < m_Cards.size(); ++k)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, static_cast<int32>(k));
        FillCard(m_Cards[k], avatar.Get(), users->GetMissionObjective(static_cast<int32>(k)));
    }
}

void GuiBalanceCompare::HideCard(Card& card)
{
    card.avatar->SetVisible(false);
    for (gui::Picture* picture : card.bosses)
        picture->SetVisible(false);
    for (auto& [label, value] : card.ratings)
    {
        label->SetVisible(false);
        value->SetVisible(false);
    }
}

void GuiBalanceCompare::FillCard(Card& card, GameObject* avatar, const Objective* objective)
{
    if (!avatar || !avatar->GetBoolVariable(AVATAR))
        return;
    // 1. and 2. The boss's portrait and the airline's name.
    const WString boss = LowerName(*avatar);
    // A name outside the list leaves all four portraits hidden.
    for (size_t i = 0; i < 4; ++i)
        if (boss == kCompareBosses[i])
            card.bosses[i]->SetVisible(true);
    SetCardText(card.airlineName, EntryOf(u"avatarcreate", u"airlinename_" + boss));

    // 3. and 4. The ratings.
    const GameObjectPtr player(avatar);
    const bool bankrupt = PlayerController::IsBankrupt(player);
    const int32 number = avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    int32 crew = 0;
    float quality = 0.0f;
    // Only the head count and the quality are wanted; the statistics not needed are passed as
    // null.
    StaffAIController::GetStaffStatistics(number, crew, nullptr, nullptr, &quality, nullptr, nullptr, nullptr, true);
    // The order must match the labels below, since both arrays are read with the same row index.
    const float ratings[3] = {PlayerController::GetAirlineImage(player), AirplaneCtrl::GetAverageMaintenanceCondition(number),
                              crew > 0 ? quality : 0.0f};
    const char16_t* labels[3] = {u"image", u"avgmaintenance", u"avgemployeequality"};
    for (size_t r = 0; r < 3; ++r)
        SetRatingRow(EntryOf(u"statistic_compare", labels[r]), card, r,
                     bankrupt ? WString(kCompareHyphens) : PercentText(ratings[r]));

    // 5. The objective.
    if (objective && !bankrupt)
    {
        SetCardText(card.objectiveText, objective->GetText());
        SetCardText(card.value, objective->GetProgressText());
        const bool fulfilled = objective->GetFulfilled();
        // As the comparison always paired them: "unsolved" for a fulfilled objective.
        card.unsolved->SetVisible(fulfilled);
        card.solved->SetVisible(!fulfilled);
        SetCardText(card.status, EntryOf(u"objectivelist", u"status"));
    }
    else if (objective)
    {
        // A bankrupt player's objective is not evaluated: the word for bankruptcy takes the place
        // of its text, and hyphens that of its progress.
        SetCardText(card.objectiveText, EntryOf(u"global", u"bankrupt"));
        SetCardText(card.value, kCompareHyphens);
        SetCardText(card.status, EntryOf(u"objectivelist", u"status"));
    }
    else if (bankrupt)
    {
        SetCardText(card.status, kCompareHyphens);
        SetCardText(card.objectiveText, EntryOf(u"global", u"bankrupt"));
        SetCardText(card.value, kCompareHyphens);
    }
    else
    {
        // Empty texts clear what an earlier showing may have left in these fields.
        SetCardText(card.status, WString());
        SetCardText(card.value, WString());
        SetCardText(card.objectiveText, EntryOf(u"quest", u"none"));
    }
}

void GuiBalanceCompare::SetRatingRow(const WString& label, Card& card, size_t row, const WString& value)
{
    auto& [labelText, valueText] = card.ratings[row];
    if (!labelText || !valueText)
        return;
    labelText->SetText(label, true);
    // An empty label or value hides its own text only, so the two halves of a row can differ.
    labelText->SetVisible(!label.empty());
    valueText->SetText(value, true);
    valueText->SetVisible(!value.empty());
}
