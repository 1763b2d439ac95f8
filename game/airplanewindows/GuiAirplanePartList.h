#pragma once
// The airplane configurator's list of the parts that may take the place of the focused part of
// an airplane: every part for the same slot from the airplane's attachment folders and its own,
// cheapest first. Six toggles switch between the part kinds by focusing the airplane's part of
// that kind. A pressed row becomes the selection, which the airplane part info panel beside it
// fits; this list books nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/airplanewindows/AirplanePartData.h"
#include "game/airplanewindows/GuiAirplanePartListEntry.h"
#include "game/frontend/GuiAppContainer.h"

#include <memory>

namespace gui
{
class Component;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class ScrollableContainer;
} // namespace gui

class GuiAirplanePartList : public GuiAppContainer, public Singleton<GuiAirplanePartList>
{
public:
    // The kind of a part by its first slot; kNoKind for any other.
    enum Kind : int32
    {
        kEngine = 0,
        kNose = 1,
        kTailpiece = 2,
        kUndercarriage = 3,
        kWing = 4,
        kFuselage = 5,
        kNoKind = 6,
    };

    GuiAirplanePartList();
    ~GuiAirplanePartList() override;

    void Clear() override {}
    void OnOpened() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    void ShowKind();
    void FillList();
    void RefreshEntries();
    void SelectPartObject(uint32 partId, bool refill);
    void SelectEntryByName(const GuiAirplanePartListEntry* entry);
    // After a part was fitted: the rows of that part name count as attached, the others not.
    void MarkAttachedEntries(const WString& partName);
    void OnKindToggle(gui::Component* toggle);

    static int32 GetKindIndex(const GameObject& part);

    int32 m_iKindIndex = kEngine;
    gui::ScrollableContainer* m_pList = nullptr;
    // Not owned; forgotten whenever the rows go.
    GuiAirplanePartListEntry* m_pSelectedEntry = nullptr;
    STDvector<GuiAirplanePartListEntry*> m_Entries;
    GameObjectPtr m_pSelectedPart;
    // The airplane the parts are fitted to; 0 for none.
    uint32 m_uAirplaneId = 0;
    std::unique_ptr<gui::RadiobuttonGroup> m_pToggleGroup;
    gui::Radiobutton* m_apKindToggles[6] = {};
    gui::Picture* m_apKindPictures[6] = {};
    gui::Picture* m_pInfoPosition = nullptr;
    int32 m_aiCellSize[2] = {0, 0};
    float m_afScrollBarPos[2] = {0.0f, 0.0f};

private:
    void DeleteEntries(bool now = false);
};

GuiAirplanePartList* GUIAIRPLANEPARTLIST();
