#pragma once
// One row of the airplane list: the airplane's name, its maintenance condition as a bar and a
// percentage, its price (the sale value of an owned airplane, the offer price otherwise), the
// crew state of the player's airplanes and, on the world map, the button that watches the
// airplane's current flight. A row of a new airplane keeps the first price it read for its
// airplane. The refresh only lays a text out again when what it shows changed.
#include "game/frontend/GuiObjectListEntry.h"

class GuiAirplaneList;
namespace gui
{
class LifeBar;
}

class GuiAirplaneListEntry : public GuiObjectListEntry
{
public:
    explicit GuiAirplaneListEntry(GuiAirplaneList* list);

    bool BuildEntryControls() override;
    // Another airplane: its own price is read.
    void OnObjectAssigned() override;
    // fromClick: the camera goes to the airplane.
    void Select(bool fromClick) override;
    // The camera over the row's airplane, as a selection from the list puts it.
    void FocusCamera() const;
    void Deselect() override;
    void PrepareUpdate() override;
    void FillValues(const GameObjectPtr& object) override;

    void OnObserveClicked();

    // 0 below the least crew, 1 enough, 2 full.
    static int32 CrewLevel(const GameObject& airplane);

    gui::Picture* m_pSelectedMark = nullptr;
    gui::LifeBar* m_pConditionBar = nullptr;
    gui::Text* m_pNameText = nullptr;
    gui::Text* m_pConditionText = nullptr;
    gui::Text* m_pPriceText = nullptr;
    gui::Button* m_pObserveButton = nullptr;
    gui::Picture* m_pStaffRequired = nullptr;
    gui::Picture* m_pStaffSufficient = nullptr;
    gui::Picture* m_pStaffOptimum = nullptr;
    // The offer price of the row's new airplane; 0 until read.
    int32 m_iCachedPrice = 0;

private:
    // What the texts show now, so that an unchanged refresh formats nothing.
    int32 m_iShownPercent = -1;
    int64 m_iShownPrice = -1;
};
