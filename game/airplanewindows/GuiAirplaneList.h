#pragma once
// The airplane list: an object list of airplanes in one of three modes, 0 the airplanes of one
// airline (the player's, or another's while playerOverride names it), 1 the new airplanes the
// dealer offers (the preset airplanes, GuiAirplaneListPresets.cpp), 2 the used airplanes of the
// second-hand market. Its mode and its selected row decide what the airplane info window, the
// configurator and the crew windows show; selecting a row shows the airplane in the scene of
// the current room. Buying and placing are the configurator's; the rooms are reached through
// AirplaneWindowsHost.
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiObjectList.h"

namespace gui
{
class Component;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class Text;
} // namespace gui

class GuiAirplaneList : public GuiObjectList, public Singleton<GuiAirplaneList>
{
public:
    static constexpr int kPortraits = 5;
    // The rival bosses' avatar names, as the portraits of the layout are named.
    static const char16_t* const kPortraitNames[kPortraits];

    GuiAirplaneList();
    ~GuiAirplaneList() override;

    // Frees the toggle groups and unregisters the timed rebuild.
    void Clear() override;
    void Show() override;
    void Hide() override;
    // Modes 0 to 2 (the current one again re-applies it); any other closes the window.
    void SetState(uint32 mode) override;
    // In developer mode: the selection is dropped and the caption follows the new player.
    void OnActivePlayerChanged() override;
    bool BuildListControls() override;
    // A double click: answers an open dialog, or asks to buy an offered airplane.
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override;
    // quiet: a selection that follows the world's, which the list only marks.
    void OnEntrySelected(GuiObjectListEntry* entry, bool quiet) override;
    void OnEntryDeselected(GuiObjectListEntry* entry) override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    // The airplanes.
    const GameObjectTable& GetObjects() override;
    GuiObjectListEntry* CreateEntry() override;

    // Selects the first row with notification (in the cabin editor its cabin is shown first);
    // false unless built with a row.
    bool SelectFirstEntry();
    // The world selected an airplane (objectId == airplaneId) or a part of one.
    void OnAirplaneObjectSelected(uint32 airplaneId, uint32 objectId, bool notify);
    // The caption and toggles for the mode, then the portrait.
    void UpdateCaption();
    // The portrait of the shown airline's boss; none for the human player's.
    void UpdatePortrait();
    void RefreshSameKindFilter();
    void OnSortToggle(gui::Component* sender);

    // The player mode 0 shows: playerOverride unless -1, else the current player.
    int32 GetEffectivePlayer() const;
    // The airline mode 0 shows, -1 the current player's; the caller updates the caption.
    void SetPlayerOverride(int32 player) { m_iPlayerOverride = player; }
    int32 GetMode() const { return m_iMode; }

    // --- The preset airplanes (GuiAirplaneListPresets.cpp) -------------------------------
    // The entry names ("airplane\<sub-folders\>name") of the airplane files under init\airplane\.
    STDvector<WString> ListPresetAirplaneFiles();
    // One inactive new airplane per entry name; the ids are appended.
    void CreatePresetAirplanes();
    // Creates the set when it is missing or its first airplane is gone.
    void EnsurePresetAirplanes();
    // Destroys every offered new airplane (NEWPLANE true) and empties the set.
    void DestroyPresetAirplanes();
    // A fresh copy of a taken preset takes its place in the set.
    void ReplacePresetAirplane(uint32 objectId);
    // Keeps an airplane assembled from parts as the one custom offer.
    void KeepAssembledAirplane(uint32 objectId);
    // Makes the airplane a new offer under the name with the "copy" suffix.
    void CopyAirplaneAsNew(uint32 objectId, const WString& name);
    // ---------------------------------------------------------------------------------------

    // The custom new airplane kept by the presets; 0 again at every showing.
    uint32 m_uCustomAirplaneId = 0;
    // 1 only the selected airplane's kind, 2 off.
    int32 m_iSameKindFilter = 2;
    int32 m_iMode = 0;
    // The airplane of the last selection shown in a room.
    GameObjectPtr m_pCurrentAirplane;
    STDvector<uint32> m_PresetAirplaneIds;
    // The airline mode 0 shows; -1 the current player.
    int32 m_iPlayerOverride = -1;

    gui::RadiobuttonGroup* m_pSelectedGroup = nullptr;
    gui::Radiobutton* m_pSelectedButton = nullptr;
    gui::RadiobuttonGroup* m_pSortGroup = nullptr;
    gui::Radiobutton* m_pDecayButton = nullptr;
    gui::Radiobutton* m_pLoadFactorButton = nullptr;
    gui::Picture* m_apPortraits[kPortraits] = {};
    gui::Text* m_pCaptionName = nullptr;

private:
    // In the cabin editor: the object's cabin is shown there.
    void MoveAirplaneIntoCabinEditor(const GameObjectPtr& object);
    // The airline's airplane advisor comments on the airplane, replacing its earlier message.
    void AdvisorAirplaneComment(const GameObjectPtr& airplane);
    // Asks to buy the row's airplane; true on Yes.
    bool AskToBuy(const GameObjectPtr& airplane);
    void SetSortToggles(bool loadFactorShown, bool decayShown);

    GameObjectTable m_kAirplanes;
    uint64 m_uAirplanesChangeCount = ~uint64(0);
};

GuiAirplaneList* GUIAIRPLANELIST();
