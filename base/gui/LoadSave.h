#pragma once
// The GUI's file chooser: a modal window listing the files of one extension in a folder
// (subfolders as entries to enter), a name to pick or type, and load, save, cancel and
// delete buttons. Saving over an existing file and deleting ask first through the
// manager's message box. The manager owns one and shows it through its service.
#include "base/gui/Window.h"
#include "base/utils/Callback.h"

namespace gui
{
class Button;
class EditText;
class ScrollableContainer;
class Text;

class LoadSave : public Window
{
public:
    static const int32 TYPE;
    using Filter = Callback1Param<bool, const WString&>;

    explicit LoadSave(Container* parent);
    ~LoadSave() override;

    bool OnKeyDown(int32 key, bool handled) override;
    void OnContentChanged() override;
    void Update() override;

    // Style record and layout "loadsavemenu"; true at once when already done.
    bool Init();
    // Modal; answers 0 load, 1 save, 2 cancel. folder receives the folder navigated to.
    int32 Show(const WString& caption, WString& outPath, const WString& extension, WString& folder,
               bool loadAllowed, bool saveAllowed, const WString& startName);
    void SetExtension(const WString& extension);
    void SetFileName(const WString& name);
    // The typed name with "." + extension unless it already ends so.
    WString GetFilePath() const;
    // Owned; dropped at every Show. Only names it accepts are listed.
    void SetFilter(Filter* filter);

    void Load();
    void Save();
    void Cancel();
    void Delete();

    const WString& GetFolder() const { return m_sFolder; }
    ScrollableContainer* GetList() const { return m_pList; }
    EditText* GetNameEntry() const { return m_pName; }
    int32 GetResult() const { return m_iResult; }

private:
    bool ReadStyle();
    bool BuildScrollBar();
    void FillList();
    void AddEntry(const WString& name, bool folder);
    void UpdateButtons();
    bool ChosenFileExists() const;
    void OnFolderEntry(Component* entry);
    void OnFileClicked(Component* entry);
    void OnFileDoubleClicked(Component* entry);
    // Load when loading is allowed, else save.
    void Accept();

    Text* m_pCaption = nullptr;
    EditText* m_pName = nullptr;
    Button* m_apButtons[4] = {};
    ScrollableContainer* m_pList = nullptr;
    int32 m_iResult = 2;
    WString m_sFolder;
    WString m_sExtension;
    bool m_bRefreshPending = false;
    bool m_bLoadAllowed = true;
    bool m_bSaveAllowed = true;
    Filter* m_pFilter = nullptr;
    uint16 m_uMovingIn = 0;
    uint16 m_uMovingOut = 0;
};
} // namespace gui
