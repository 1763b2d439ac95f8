#pragma once
// The cabin editor's list of the cabin parts that may take the place of the focused part: the
// parts of its kind ("cabinpart" or "extra"), or in slot mode those for its first slot, from
// the cabin's attachment folders and its own. Pressing a row fits the part at once through the
// cabin part info panel beside it and shows the configurator's "buy"; the changes are priced
// and booked on "planeupgrades", or undone, against the cabin as it was stored when the list
// opened (GuiCabinPartListChanges.cpp). The cabin and the rooms come through the airplane
// windows' host.
#include <map>
#include <memory>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiCabinPartListEntry;
namespace gui
{
class Component;
class Radiobutton;
class RadiobuttonGroup;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiCabinPartList : public GuiAppContainer, public Singleton<GuiCabinPartList>
{
public:
    // The part stored for a slot; id 0 and empty names for a slot not stored.
    struct CabinSlotPart
    {
        uint32 id = 0;
        WString name;
        WString folder;
    };
    enum : int32
    {
        kNoSlot = 11,
        kKindCabinPart = 0,
        kKindExtra = 1,
        kKindOther = 2,
    };

    GuiCabinPartList();
    ~GuiCabinPartList() override;

    bool IsOpenOrOpening() const { return IsOpen() || IsOpening(); }

    void Clear() override;
    void OnOpened() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    // The focused part: its kind's (or slot's) parts listed, its rows highlighted.
    void SelectPartObject(uint32 partId, bool refill);
    void SelectEntryByName(const GuiCabinPartListEntry* entry);
    void MarkAttachedEntries(const WString& partName);
    void RefreshEntries();
    void FillList();
    void OnEntryPressed(GuiCabinPartListEntry* entry);
    void SetKindMode(bool on);
    void OnKindToggle(gui::Component* toggle);
    void OnSelectedToggle(gui::Component* toggle);

    // The pending changes of the edited cabin (GuiCabinPartListChanges.cpp).
    void StoreCabinState();
    int64 GetCabinChangeCost(const GameObjectPtr& cabin);
    void BuyCabinChanges();
    void RevertCabinChanges();
    // Whether hiding the list takes its unbought changes back (a priced refit keeps them).
    void SetRevertOnHide(bool revert) { m_bRevertOnHide = revert; }
    // The configurator's buy button, while its bar is built.
    void SetBuyButtonShown(bool shown);

    // A part's slot index (its first parent slot) and kind index (its KIND).
    static int32 GetSlotIndex(const GameObject& part);
    static int32 GetKindIndex(const GameObject& part);

    bool m_bKindMode = true;
    bool m_bRevertOnHide = true;
    int32 m_iPriceMultiplier = 1;
    int32 m_iSlotIndex = 9;
    int32 m_iKindIndex = kKindCabinPart;
    gui::ScrollableContainer* m_pList = nullptr;
    // Not owned; forgotten whenever the rows go.
    GuiCabinPartListEntry* m_pSelectedEntry = nullptr;
    STDvector<GuiCabinPartListEntry*> m_Entries;
    std::map<String, CabinSlotPart> m_StoredCabinState;
    bool m_bPendingChanges = false;
    GameObjectPtr m_pSelectedPart;
    uint32 m_uEditedCabinId = 0;
    gui::Text* m_pCaption = nullptr;
    std::unique_ptr<gui::RadiobuttonGroup> m_pToggleGroup;
    gui::Radiobutton* m_apKindToggles[2] = {nullptr, nullptr};
    gui::Radiobutton* m_pSelectedToggle = nullptr;
    int32 m_aiCellSize[2] = {0, 0};
    float m_afScrollBarPos[2] = {0.0f, 0.0f};

private:
    void UpdateKindToggles();
    void SyncFilterFromName(const String& name);
    void DeleteEntries(bool now = false);
    void PlaceEntries();
    // The cabin the editor shows; empty without one.
    GameObjectPtr EditedCabin() const;
    // A rebuild forgot the selection: only this flag says one was there.
    bool m_bHadSelection = false;
    // The kind the rows were filled for in kind mode; empty in slot mode.
    String m_sListedKind;
};

GuiCabinPartList* GUICABINPARTLIST();
