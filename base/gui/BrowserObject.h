#pragma once
// The developer window that lists one object folder's game objects by name, one row per
// object ("name IID: id"), and shows the picked one in the object editor. The folder comes
// from the folder browser or from the game's selection; the list follows the object
// manager only when it is refreshed.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/DevWindow.h"
#include "base/utils/Singleton.h"

namespace gui
{
class BrowserObject : public DevWindow, public Singleton<BrowserObject>
{
public:
    BrowserObject();
    ~BrowserObject() override;

    bool Initialize() override;
    void Open() override;
    void Refresh() override;

    // Lists the folder (exact name); the selection is dropped.
    void SetFolder(const WString& folder);
    // Forgets the folder: the list empties.
    void Clear();
    // Lists the object's folder with its row selected; an unknown id changes nothing.
    void SelectObject(uint32 id);

    const WString& GetFolder() const { return m_sFolder; }
    bool IsSelectingById() const { return m_bSelectById; }
    // A row's handler: the object shows in the editor and evtObjectSelected is posted.
    void OnRowPressed(Component* row);
    // Tells the game that an object was chosen (the folder browser's search posts it too).
    void PostObjectSelected();

private:
    struct Listed
    {
        const WString* name;
        size_t order;
        GameObject* object;
    };

    bool m_bPendingFolder = false;
    bool m_bPendingSelect = false;
    uint32 m_uPendingSelectId = 0;
    bool m_bPendingClear = false;
    WString m_sFolder;
    bool m_bSelectById = false;
    uint32 m_uSelectId = 0;
    // Kept between refreshes so that a refresh of no more objects allocates nothing.
    STDvector<GameObjectPtr> m_held;
    STDvector<Listed> m_listed;
    WString m_sCaption;
    WString m_sName;
};
} // namespace gui

gui::BrowserObject* GUIBROWSEROBJECT();
