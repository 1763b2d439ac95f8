#pragma once
// The world map's list of airports: an object list of the airports, filtered by six
// continent toggles, with a button that goes to the player's home airport. A row chosen by
// the player selects the airport in the game; the airport information window shows the
// selected row's airport and closes with the list. A selection made elsewhere on the map
// marks the row of its airport.
#include <unordered_map>

#include "base/gameobject/GameObjectManager.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiObjectList.h"

namespace gui
{
class Button;
class Component;
class Radiobutton;
} // namespace gui

class GuiAirportList : public GuiObjectList, public Singleton<GuiAirportList>
{
public:
    static constexpr int kContinents = 6;
    // Their toggles, the rows' pictures and the filter share these names.
    static const char* const kContinentNames[kContinents];

    GuiAirportList();
    ~GuiAirportList() override;

    bool BuildListControls() override;
    // Selects the home airport's row, else the first row, as if clicked.
    void Show() override;
    void Hide() override;
    void OnEntrySelected(GuiObjectListEntry* entry, bool programmatic) override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    // The airports.
    const GameObjectTable& GetObjects() override;
    GuiObjectListEntry* CreateEntry() override;

    void OnContinentToggled(gui::Component* sender);
    void OnHomeClicked();
    // The row of the object's airport (the object itself, or the airport it is linked to
    // first) becomes the selection, without moving the camera.
    void SelectAirportOfObject(uint32 id);

    // Whether the continent's airports are listed; a name not met before is added, off.
    bool IsContinentShown(const String& continent);
    // The player's home airport's id, 0 for none.
    static uint32 GetHomeAirportId();

    gui::Radiobutton* m_apContinentToggles[kContinents] = {};
    gui::Button* m_pHome = nullptr;

private:
    struct NameHash
    {
        size_t operator()(const String& name) const;
    };
    // The row of the object, selected as the list's own choice.
    void MarkEntry(GuiObjectListEntry* entry, bool fromClick);
    GuiObjectListEntry* FindEntry(uint32 objectId) const;

    std::unordered_map<String, bool, NameHash> m_kContinentFilter;
    GameObjectTable m_kPorts;
    uint64 m_uPortsChangeCount = ~uint64(0);
};

GuiAirportList* GUIAIRPORTLIST();
