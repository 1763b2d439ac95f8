#pragma once
// The object set editor: the game's multi-selection as a list, objects added from the
// location (filtered by data folder) or removed, the selection saved as an object-set file
// and sets loaded into the location; beside it the location's light and fog settings saved
// to and loaded from light-set files below the level folder's "lightsets".
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CObjectSetEditorDialog final : public CDialogOf<CObjectSetEditorDialog>
{
public:
    static constexpr int kTemplate = kTemplateObjectSetEditor;
    static constexpr int kSelection = 1209;
    static constexpr int kFolderFilter = 1174;
    static constexpr int kObjects = 1172;
    static constexpr int kAdd = 1035;
    static constexpr int kRemove = 1170;
    static constexpr int kLoadSet = 1210;
    static constexpr int kSaveSet = 1021;
    static constexpr int kLoadLight = 1194;
    static constexpr int kSaveLight = 1234;
    static constexpr int kLightName = 1235;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // The selection's rows, then the object list's.
    void FillSelectionList();

    // Where the choosers start: the program's folder and the first object-set folder, or
    // the first level folder's "lightsets".
    static WString ObjectSetFolder();
    static WString LightSetFolder();
    // The sub-folder of a chosen light-set folder below the light-set folder (both
    // absolute, compared without regard to case), empty for the folder itself; false for
    // a folder that does not lie within it.
    static bool LightSubfolder(const WString& lightFolder, const WString& chosenFolder, WString& subfolder);

private:
    void FillFolderFilter();
    void FillObjectList();
    void AddChosenObject();
    void RemoveChosenObject();
    void SaveSelection();
    void LoadSet();
    void SaveOrLoadLightSet(bool save);
};
