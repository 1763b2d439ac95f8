#pragma once
// What the map selection, the home-port selection and the campaign menu share on their one
// layout "mapselection": a scrolling list of levels with their markers and level bars, and for
// the selected level its shot, description, credits, level value and four game settings.
// Subclasses say where the levels come from (FillEntries) and what "continue" and "restart" do;
// the level files' headers are read here.
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class LifeBar;
class Picture;
class ScrollableContainer;
class Text;
class IGuiTexture;
} // namespace gui

// One level of the list.
struct MapListEntry
{
    enum Flag : uint32
    {
        kLevelChanged = 0x400,
        kDepositChanged = 0x800,
    };
    WString name;
    WString extension;
    int32 tileCount = 0;
    int64 deposit = 0;
    int64 defaultDeposit = 0;
    int32 level = 1;
    int32 defaultLevel = 1;
    // Bits 0 to 3: the four game settings; then the changed bits above.
    uint32 flags = 0;
    bool unlocked = false;
    bool started = false;
    bool completed = false;
};

class GuiBaseMapSelection : public GuiAppContainer
{
public:
    static constexpr int32 kSettingCount = 4;

    class GuiMapSelectionEntry : public gui::Container
    {
    public:
        explicit GuiMapSelectionEntry(gui::Container* parent);
        enum RowFlag : uint32
        {
            kRowUnlocked = 2,
            kRowCompleted = 4,
        };
        uint32 m_uRowFlags = 0;
        int32 m_iIndex = 0;
        gui::Picture* m_pCompleted = nullptr;
        gui::Picture* m_pLocked = nullptr;
        gui::Picture* m_pUnlocked = nullptr;
        gui::Text* m_pName = nullptr;
        gui::Picture* m_pSelected = nullptr;
        gui::Picture* m_pBackground = nullptr;
        gui::LifeBar* m_pLevelBar = nullptr;
    };

    explicit GuiBaseMapSelection(bool noEdit);
    ~GuiBaseMapSelection() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    virtual void StartSelected() = 0;
    virtual void RestartSelected() = 0;
    virtual void OnIncreaseCreditsPressed() {}
    virtual void OnIncreaseCreditsReleased() {}
    virtual void OnDecreaseCreditsPressed() {}
    virtual void OnDecreaseCreditsReleased() {}
    virtual void OnIncreaseLevel() {}
    virtual void OnDecreaseLevel() {}
    virtual void OnRowDoubleClicked();
    // The base's switch: an enable button clears its setting, a disable button sets it.
    virtual void OnSettingClicked(gui::Component* sender);
    virtual void FillEntries() = 0;
    virtual void ShowSelectedDetails();

    void CreateRow(const WString& name, int32 index, bool alternate);
    void UpdateRowMarkers(GuiMapSelectionEntry* row);
    void RebuildRows();
    bool ReadLevelHeader(int32 index);
    // Reads the header of a level file into the entry; false when it is no level of ours.
    static bool ReadLevelHeaderFile(const WString& path, MapListEntry& entry);
    void OnRowPressed(gui::Component* sender);
    void OnBack();
    bool FindLevelFolder(int32 index, WString& folder) const;

    bool HasSelection() const { return m_iSelected >= 0 && m_iSelected < static_cast<int32>(m_entries.size()); }
    int32 GetSelectedIndex() const { return m_iSelected; }
    STDvector<MapListEntry>& GetEntries() { return m_entries; }
    const STDvector<GuiMapSelectionEntry*>& GetRows() const { return m_rows; }
    gui::Button* GetButton(const WString& name) const;
    gui::Picture* GetMapShot() const { return m_pMapShot; }
    gui::Text* GetCreditsValue() const { return m_pCreditsValue; }
    gui::Button* GetEnableButton(int32 row) const { return m_enable[static_cast<size_t>(row)]; }
    gui::Button* GetDisableButton(int32 row) const { return m_disable[static_cast<size_t>(row)]; }
    gui::Picture* GetEnablePicture(int32 row) const { return m_enablePictures[static_cast<size_t>(row)]; }
    gui::Picture* GetDisablePicture(int32 row) const { return m_disablePictures[static_cast<size_t>(row)]; }
    size_t GetSettingRowCount() const { return std::min(m_enable.size(), m_disable.size()); }
    // The level value over the statistics' maximum park level, in [0, 1]; 0 for a maximum of 0.
    static float LevelFraction(int32 level);
    // The selected entry's key: name and extension, narrow.
    String SelectedKey() const;
    // The list's entry for a level name of the level access, with its state bits.
    static MapListEntry EntryOfLevel(const String& levelName, uint32 state);
    // The entries of the level access's maps or missions, in file order, with their headers.
    void FillFromLevelAccess(bool maps);
    // The failure box with one "Ok" button, its texts from "messagebox".
    static void ShowFailure(const WString& caption, const WString& text);

protected:
    void ShowDetails(bool moveDescription);
    void SelectRow(int32 index);
    void ReleaseShot();
    void ClearRows();

    gui::Button* m_pBack = nullptr;
    gui::Button* m_pContinue = nullptr;
    gui::Button* m_pRestart = nullptr;
    gui::Button* m_pIncreaseLevel = nullptr;
    gui::Button* m_pDecreaseLevel = nullptr;
    gui::Button* m_pIncreaseCredits = nullptr;
    gui::Button* m_pDecreaseCredits = nullptr;
    gui::Picture* m_pSolved = nullptr;
    gui::Picture* m_pLocked = nullptr;
    gui::Picture* m_pUnlocked = nullptr;
    gui::Picture* m_pContainerSelected = nullptr;
    gui::Picture* m_pContainerBack = nullptr;
    gui::LifeBar* m_pPrototypeBar = nullptr;
    gui::Text* m_pMapName = nullptr;
    gui::LifeBar* m_pLevelBar = nullptr;
    gui::Picture* m_pMapShot = nullptr;
    gui::ScrollableContainer* m_pMapList = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
    gui::Text* m_pCreditsValue = nullptr;
    STDvector<gui::Text*> m_settingTexts;
    STDvector<gui::Button*> m_disable;
    STDvector<gui::Button*> m_enable;
    STDvector<gui::Picture*> m_enablePictures;
    STDvector<gui::Picture*> m_disablePictures;
    gui::IGuiTexture* m_pDefaultShot = nullptr;
    // The level shot loaded for the selection, given back when another one is shown.
    gui::IGuiTexture* m_pLoadedShot = nullptr;
    STDvector<GuiMapSelectionEntry*> m_rows;
    STDvector<MapListEntry> m_entries;
    int32 m_iSelected = -1;
    bool m_bNoEdit = false;
};
