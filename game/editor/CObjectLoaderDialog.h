#pragma once
// The object loader: the data folders and their entries; a double click on an entry hands it
// to the build system as the next object to place (or shows it in the glossary while that
// is open). "Toggle Grid" switches grid-based building through the editor's host.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CObjectLoaderDialog final : public CDialogOf<CObjectLoaderDialog>
{
public:
    static constexpr int kTemplate = kTemplateObjectLoader;
    static constexpr int kFolders = 1052;
    static constexpr int kEntries = 1053;
    static constexpr int kUpdate = 1051;
    static constexpr int kToggleGrid = 1035;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // Appended to the row of an entry that has nothing to draw.
    static constexpr const char16_t* kNoGraphic = u"(nographic)";
    // Data folders the loader offers: not "." or "..", nor a version-control "\cvs" folder.
    static bool IsListedFolder(const WString& folder);

private:
    void FillFolders();
    void FillEntries();
    void LoadEntry();
};
