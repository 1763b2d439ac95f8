#pragma once
// The airline comparison window (layout "statistic_compare"): one card per airline, card k
// for player k, with its boss's portrait, its name, three ratings in percent (image, the
// airplanes' mean maintenance, the crews' mean quality) and its mission objective's text,
// progress and solved or unsolved picture; a bankrupt airline shows hyphens and "bankrupt".
// Filled once per opening; quests open it by name. Its "exit" lets a meeting's dialog go on.
#include <array>
#include <utility>

#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GameObject;
class Objective;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiBalanceCompare : public GuiAppContainer, public Singleton<GuiBalanceCompare>
{
public:
    // The controls of one airline, named with the card's "_<column>_<row>".
    struct Card
    {
        gui::Picture* avatar = nullptr;
        // brenwick, valdane, tarrabo, morostin.
        std::array<gui::Picture*, 4> bosses{};
        gui::Picture* unsolved = nullptr;
        gui::Picture* solved = nullptr;
        gui::Text* airlineName = nullptr;
        gui::Text* objectiveText = nullptr;
        gui::Text* status = nullptr;
        gui::Text* value = nullptr;
        // Label and value of image, maintenance and crew quality.
        std::array<std::pair<gui::Text*, gui::Text*>, 3> ratings{};
    };

    GuiBalanceCompare();

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void OnExit();

    STDvector<Card>& GetCards() { return m_Cards; }
    // The card from the airline's avatar and its mission objective (either may be null).
    void FillCard(Card& card, GameObject* avatar, const Objective* objective);

private:
    bool BuildCard(Card& card, int32 x, int32 y);
    // Not Update: that name would take the place of the container's own, whose ticks run
    // the window's moves in and out.
    void UpdateCards();
    static void HideCard(Card& card);
    static void SetRatingRow(const WString& label, Card& card, size_t row, const WString& value);

    gui::Button* m_pExit = nullptr;
    STDvector<Card> m_Cards;
};

GuiBalanceCompare* GUIBALANCECOMPARE();
