#pragma once
// The airplane list window. So far what the airplane and cabin rooms and the quests ask of it:
// its layout's loaded flag, its open and opening states, its list type, the player whose
// airplanes it lists, selecting its first airplane, opening and hiding. What each list type
// shows comes with the window; until then the list shows the player's own airplanes once
// refreshed, and those its caller puts in it.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiAirplaneList : public Singleton<GuiAirplaneList>
{
public:
    void LoadLayout();
    // 0, 1 or 2 chooses what the list shows; another value hides it.
    void SetListType(int32 type);
    // Selects the first listed airplane and tells the airplane windows' host (the cabin editor
    // shows its cabin); false when the list is empty.
    bool SelectFirstAirplane();
    void Open() { m_bOpen = true; }
    void Hide();
    // Lists the player's airplanes afresh; the selection stays while its airplane is listed.
    void Refresh();
    // The listed airplane that is selected, 0 for none.
    uint32 GetSelectedEntry() const;
    // The label a listed airplane shows; a new one is put at the end of the list.
    void NameAirplane(uint32 id, const WString& name);
    // Selects a listed airplane; 0 or an id not listed drops the selection.
    void SelectAirplane(uint32 id);

    bool m_bLayoutLoaded = false;
    bool m_bOpen = false;
    bool m_bOpening = false;
    int32 m_iListType = 0;
    // The airline whose airplanes the next Refresh lists; -1 for none.
    void SetPlayer(int32 playerNumber) { m_iPlayerNumber = playerNumber; }
    int32 m_iPlayerNumber = -1;
    STDvector<uint32> m_Airplanes;
    uint32 m_uSelectedId = 0;
    std::map<uint32, WString> m_Names;
};

GuiAirplaneList* GUIAIRPLANELIST();
