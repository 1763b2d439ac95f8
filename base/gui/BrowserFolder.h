#pragma once
// The first developer window: every object folder that holds game objects with its count
// ("folder (#n)"), and a search field for an object id. Picking a folder lists it in the
// object browser and empties the object editor; an id entered selects its folder here,
// its row in the object browser and shows the object in the editor.
#include <map>

#include "base/gui/DevWindow.h"
#include "base/utils/Singleton.h"

namespace gui
{
class EditText;

class BrowserFolder : public DevWindow, public Singleton<BrowserFolder>
{
public:
    BrowserFolder();
    ~BrowserFolder() override;

    bool Initialize() override;
    void Open() override;
    void Refresh() override;

    // The object's folder becomes current with its row selected; evtFolderSelected is
    // posted when a row is. An unknown id leaves no folder and posts nothing.
    void SelectFolderOfObject(uint32 id);
    // No folder is current; the rows stay as they are.
    void ClearFolder();

    const WString& GetFolder() const { return m_sFolder; }
    EditText* GetSearchField() const { return m_pSearchField; }
    void OnFolderRowPressed(Component* row);
    void OnSearchEnter();

private:
    EditText* m_pSearchField = nullptr;
    Text* m_pSearchLabel = nullptr;
    bool m_bPendingClear = false;
    bool m_bPendingSelect = false;
    uint32 m_uPendingObjectId = 0;
    WString m_sFolder;
    // By folder name, so that the rows and runs repeat.
    std::map<WString, uint32, std::less<WString>, StrAllocator<std::pair<const WString, uint32>>> m_counts;
    WString m_sCaption;
};
} // namespace gui

gui::BrowserFolder* GUIBROWSERFOLDER();
