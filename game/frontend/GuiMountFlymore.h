#pragma once
// The airlines of a game side by side: up to four blocks in ranking order, each with the
// airline's name, its image, the mean maintenance of its airplanes and the mean quality of its
// pilots and stewards, and its state in the mission (or the word for bankrupt). It only shows,
// and is filled anew at each opening; quests open it by its name "mountflymore".
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GameObject;
class Objective;
namespace gui
{
class Component;
class Picture;
class Text;
} // namespace gui

class GuiMountFlymore : public GuiAppContainer, public Singleton<GuiMountFlymore>
{
public:
    static constexpr int kBlockCount = 4;
    static constexpr int kRowCount = 3;

    struct AirlineBlock
    {
        gui::Text* airlineName = nullptr;
        gui::Text* questText = nullptr;
        gui::Text* status = nullptr;
        gui::Text* value = nullptr;
        gui::Picture* solved = nullptr;
        gui::Picture* unsolved = nullptr;
        gui::Text* rowLabels[kRowCount] = {};
        gui::Text* rowValues[kRowCount] = {};
    };

    GuiMountFlymore();

    bool BuildControls() override;
    void Show() override;
    void Refresh() override;
    // A share of 0 to 1 as whole percent, rounded half up; outside values and NaN are clamped first.
    static WString PercentText(float fraction);

    AirlineBlock m_Blocks[kBlockCount];

private:
    bool BuildBlock(AirlineBlock& block, int number);
    void FillBlock(const Objective* objective, AirlineBlock& block, GameObject* avatar);
    void SetStatisticRow(const WString& label, AirlineBlock& block, int row, const WString& value);
};

GuiMountFlymore* GUIMOUNTFLYMORE();
