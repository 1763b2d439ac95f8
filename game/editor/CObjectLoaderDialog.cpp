/*
 * Lists the data folders, then the entries of the chosen one, and passes a double-clicked entry on
 * by name. The list rows are the only state: LoadEntry reads folder and entry back from the chosen
 * rows, so a row's text must stay convertible into the entry's name.
 */
#include "game/editor/CObjectLoaderDialog.h"

#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/build/BuildSystemImpl.h"
#include "game/editor/EditorHost.h"
#include "game/frontend/GuiGlossary.h"

using namespace dialogs;

bool CObjectLoaderDialog::IsListedFolder(const WString& folder)
{
    static const WString kCvs = u"\\cvs";
    if (folder == u"." || folder == u"..")
        return false;
    const WString lower = ToLowerAZ(folder);
    // The length test comes first because the subtraction after it is unsigned and would wrap for
    // a name shorter than the suffix. "objects\CVS" is lowered, ends in "\cvs" and is dropped.
    return lower.size() < kCvs.size() || lower.compare(lower.size() - kCvs.size(), kCvs.size(), kCvs) != 0;
}

intptr_t CObjectLoaderDialog::OnInitDialog(uintptr_t, intptr_t)
{
    FillFolders();
    return 1;
}

intptr_t CObjectLoaderDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const UINT id = LowWord(wParam);
    const UINT code = HighWord(wParam);
    if (id == kFolders && code == LBN_SELCHANGE)
        FillEntries();
    else if (id == kEntries && code == LBN_DBLCLK)
        LoadEntry();
    else if (id == kUpdate)
        FillFolders();
    else if (id == kToggleGrid)
        EditorHost::Get()->ToggleGridBased();
    else
        return 0;
    return 1;
}

void CObjectLoaderDialog::FillFolders()
{
    ClearRows(kFolders, false);
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
        if (IsListedFolder(folder))
            AddRow(kFolders, false, folder);
}

void CObjectLoaderDialog::FillEntries()
{
    ClearRows(kEntries, false);
    const WString folder = GetChosenRow(kFolders, false);
    if (folder.empty())
        return;
    DataImpl* data = DATA();
    const DataFolderName folderName(folder);
    const uint32 count = data->GetEntryCount(folderName);
    for (uint32 index = 0; index < count; ++index)
    {
        const WString entry = data->GetEntryName(folderName, index);
        if (entry.empty())
            continue;
        // GetCurrentParameters answers for the entry selected here, so the two calls belong
        // together. Nothing restores the earlier selection after the loop.
        data->SelectParameters(folderName, DataEntryName(entry));
        const ParameterSet* parameters = data->GetCurrentParameters();
        const bool drawn = parameters && (parameters->count("graphic") || parameters->count("sourcenodename"));
        AddRow(kEntries, false, drawn ? entry : entry + kNoGraphic);
    }
}

void CObjectLoaderDialog::LoadEntry()
{
    const WString folder = GetChosenRow(kFolders, false);
    WString entry = GetChosenRow(kEntries, false);
    if (folder.empty() || entry.empty())
        return;
    // The mark is part of the row's text, not of the entry's name: "tree(nographic)" has to go out
    // as "tree".
    const std::size_t mark = entry.find(kNoGraphic);
    if (mark != WString::npos)
        entry.erase(mark);
    if (GuiGlossary::Exists() && GUIGLOSSARY()->IsOpen())
    {
        GUIGLOSSARY()->ShowEntry(entry, folder);
        return;
    }
    BuildSystemImpl* build = BUILDSYSTEM();
    // The folder is set first, since StartBuild is given the entry's name alone.
    build->SetBuildFolder(folder);
    build->StartBuild(entry, 0);
}
