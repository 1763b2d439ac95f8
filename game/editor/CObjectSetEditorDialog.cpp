/*
 * Edits the game's shared MultiSelection and moves it, or the light settings, to and from files.
 * The dialog keeps no selection of its own: a change goes to MultiSelection, and FillSelectionList
 * then redraws both lists, ending in FillObjectList so that a selected object is no longer
 * offered. Rows carry the object id as text, before the name in the selection and after it in the
 * object list, and RemoveChosenObject and AddChosenObject parse it back. A row's format and its
 * parser must change together.
 */
#include "game/editor/CObjectSetEditorDialog.h"

#include <set>
#include <string>

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/build/BuildSystemImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/GraphicSystemData.h"
#include "game/users/ObjectSetManager.h"

using namespace dialogs;

namespace
{
constexpr const char16_t* kNoFilter = u"none";

WString DecimalText(uint32 value)
{
    // Widening char by char is enough here, as to_string yields nothing but ASCII digits for an
    // unsigned value.
    const std::string text = std::to_string(value);
    return WString(text.begin(), text.end());
}

// The digits that start text at or after from; 0 without any.
uint32 LeadingNumber(const WString& text, std::size_t from)
{
    uint32 value = 0;
    for (std::size_t at = from; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = value * 10 + static_cast<uint32>(text[at] - u'0');
    return value;
}

WString NameOf(GameObject& object)
{
    return object.HasVariable<WString>(OBJECTNAME) ? object.GetVariable<WString>(OBJECTNAME) : object.GetName();
}

// The program's folder and the first folder of a list, or the fallback without one.
WString BelowProgram(const WStringList* folders, const char16_t* fallback)
{
    const WString first = folders && !folders->empty() ? folders->front() : WString(fallback);
    return GetApplicationPath() + u"\\" + first;
}

// A comparable form of a folder: backslashed, lower-cased, without a drive, made absolute
// below the program's folder. The chooser answers with the file system's "/..." paths where
// our own folders read "C:\...", and the drive is the only difference.
WString WithoutDrive(WString folder)
{
    ToBackslashes(folder);
    folder = ToLowerAZ(folder);
    if (folder.size() > 1 && folder[1] == u':')
        folder.erase(0, 2);
    return folder;
}

WString ComparableFolder(const WString& chosen)
{
    // The drive goes before the test for a leading backslash, or "C:\game" would count as relative
    // and be hung below the program's folder. Trailing backslashes go last, so that "\game\sets\"
    // and "\game\sets" compare equal; a lone backslash stays.
    WString folder = WithoutDrive(chosen);
    if (folder.empty() || folder[0] != u'\\')
        folder = WithoutDrive(GetApplicationPath()) + u"\\" + folder;
    while (folder.size() > 1 && folder.back() == u'\\')
        folder.pop_back();
    return folder;
}

// A refused id ends the loop, so the ids after it are not tried. The set hands them over in
// ascending order and without duplicates.
void AddInOrder(const std::set<uint32>& ids)
{
    for (const uint32 id : ids)
        if (!MultiSelection::Add(id))
            break;
}
} // namespace

WString CObjectSetEditorDialog::ObjectSetFolder()
{
    const Application* application = GetApplication();
    return BelowProgram(application ? &application->m_objectSetFolders : nullptr, u"objectsets");
}

WString CObjectSetEditorDialog::LightSetFolder()
{
    const Application* application = GetApplication();
    return BelowProgram(application ? &application->m_levelFolders : nullptr, u"levels") + u"\\lightsets";
}

bool CObjectSetEditorDialog::LightSubfolder(const WString& lightFolder, const WString& chosenFolder,
                                            WString& subfolder)
{
    // With the base "\game\levels\lightsets", the folder "C:\Game\levels\lightsets\Night" yields
    // "night", in lower case, and the base itself yields an empty string.
    // "\game\levels\lightsets2" fails on the "2" where a backslash is due. A chosen folder shorter
    // than the base simply compares unequal.
    const WString base = ComparableFolder(lightFolder);
    const WString chosen = ComparableFolder(chosenFolder);
    // The whole folder must lead there: a folder elsewhere that is merely longer is no
    // place below the light sets.
    if (chosen.compare(0, base.size(), base) != 0 || (chosen.size() > base.size() && chosen[base.size()] != u'\\'))
        return false;
    subfolder = chosen.size() > base.size() ? chosen.substr(base.size() + 1) : WString();
    return true;
}

intptr_t CObjectSetEditorDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // The filter is filled first: FillSelectionList ends in FillObjectList, which reads the chosen
    // folder.
    FillFolderFilter();
    FillSelectionList();
    return 0;
}

intptr_t CObjectSetEditorDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    switch (LowWord(wParam))
    {
    case kFolderFilter:
        if (HighWord(wParam) != CBN_SELCHANGE)
            return 0;
        FillObjectList();
        return 1;
    case kAdd: AddChosenObject(); return 1;
    case kRemove: RemoveChosenObject(); return 1;
    case kLoadSet: LoadSet(); return 1;
    case kSaveSet: SaveSelection(); return 1;
    case kLoadLight: SaveOrLoadLightSet(false); return 1;
    case kSaveLight: SaveOrLoadLightSet(true); return 1;
    default: return 0;
    }
}

void CObjectSetEditorDialog::FillFolderFilter()
{
    ClearRows(kFolderFilter, true);
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
        if (ToLowerAZ(folder).find(u"cvs") == WString::npos)
            AddRow(kFolderFilter, true, folder);
    AddRow(kFolderFilter, true, kNoFilter);
    ChooseRow(kFolderFilter, true, kNoFilter);
}

void CObjectSetEditorDialog::FillSelectionList()
{
    ClearRows(kSelection, false);
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // An id for which PeekObject finds no object gets no row, but stays in MultiSelection.
    for (const uint32 id : MultiSelection::GetIds())
        if (GameObject* object = objects->PeekObject(id))
            AddRow(kSelection, false, DecimalText(id) + u"-" + NameOf(*object));
    FillObjectList();
}

void CObjectSetEditorDialog::FillObjectList()
{
    ClearRows(kObjects, true);
    WString filter = GetChosenRow(kFolderFilter, true);
    if (filter.empty())
        filter = kNoFilter;
    // The build system's current build object is kept out of the list. Exists is asked first, so
    // that filling a list does not call for a build system that is not there.
    const uint32 preview = BuildSystemImpl::Exists() ? BUILDSYSTEM()->m_uiBuildObjectId : 0;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
    {
        if (!object || id == preview || MultiSelection::Contains(id) || !object->GetBoolVariable(ACTIVE))
            continue;
        if (filter != kNoFilter && object->GetFolder() != filter)
            continue;
        AddRow(kObjects, true, NameOf(*object) + u"-" + DecimalText(id));
    }
}

void CObjectSetEditorDialog::AddChosenObject()
{
    const WString row = GetChosenRow(kObjects, true);
    const std::size_t dash = row.find(u'-');
    if (dash != WString::npos && MultiSelection::Add(LeadingNumber(row, dash + 1)))
        FillSelectionList();
}

void CObjectSetEditorDialog::RemoveChosenObject()
{
    const WString row = GetChosenRow(kSelection, false);
    // A selection row starts with its id: "12-Oak" gives 12, as reading stops at the dash.
    if (!row.empty())
        MultiSelection::Remove(LeadingNumber(row, 0));
    FillSelectionList();
}

void CObjectSetEditorDialog::SaveSelection()
{
    const WString path = ChooseFileName(ObjectSetFolder(), u"set", false, u"ObjectSet");
    // A cancelled chooser saves nothing.
    if (path.empty() || MultiSelection::GetIds().empty())
        return;
    const String name = ToNarrow(GetFileName(path, true));
    // Children, limbs and layers join the set with their owner, one level deep: a child's own
    // lists are not followed. With 7 and 12 selected and 15 a child of 12, ids becomes 7, 12, 15;
    // an object that is both selected and a child counts once. This copy also outlives the Clear
    // below.
    std::set<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (const uint32 id : MultiSelection::GetIds())
    {
        GameObject* object = objects->PeekObject(id);
        if (!object)
            continue;
        ids.insert(id);
        for (const HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST})
            if (object->HasVariable<STDvector<uint32>>(list))
                for (const uint32 child : object->GetVariable<STDvector<uint32>>(list))
                    ids.insert(child);
    }
    // The saved objects must not carry the selection's highlight into the file.
    MultiSelection::Clear();
    // The set is written from its objects at rest, which deactivates them; in the location
    // they stay placed, or the next location save would keep them hidden.
    std::set<uint32> active;
    // This has to be noted before the save, since afterwards an object that was inactive all along
    // looks the same as one the save has deactivated.
    for (const uint32 id : ids)
        if (AppGameObject::IsActive(id))
            active.insert(id);
    OBJECTSETMANAGER()->SaveObjectSet(path, name, ids);
    for (const uint32 id : active)
        if (!AppGameObject::IsActive(id))
            AppGameObject::Activate(id, false);
    // The selection is rebuilt from ids, so children, limbs and layers that were merely collected
    // for the file are now added to it as well.
    AddInOrder(ids);
    FillSelectionList();
}

void CObjectSetEditorDialog::LoadSet()
{
    const WString path = ChooseFileName(ObjectSetFolder(), u"set", true, u"ObjectSet");
    if (path.empty())
        return;
    STDvector<uint32> loaded;
    // A failed load is recorded but does not return: ids that were filled in all the same still
    // join the selection, which is not cleared first.
    if (!OBJECTSETMANAGER()->LoadObjectSet(loaded, ToNarrow(GetFileName(path, true)), path))
        ErrorAt(u"CObjectSetEditorDialog", __LINE__)->Debug(u"the object set could not be loaded: " + path);
    AddInOrder(std::set<uint32>(loaded.begin(), loaded.end()));
    FillSelectionList();
}

void CObjectSetEditorDialog::SaveOrLoadLightSet(bool save)
{
    const WString path = ChooseFileName(LightSetFolder(), u"lht", !save, u"LightSet");
    WString name, folder;
    WString chosen = path;
    // SplitPath gets a backslashed copy; the test for an empty path below ends a cancelled chooser
    // before a light set is read or written.
    ToBackslashes(chosen);
    SplitPath(chosen, name, folder);
    WString subfolder;
    if (path.empty() || !LightSubfolder(LightSetFolder(), folder, subfolder))
    {
        ErrorAt(u"CObjectSetEditorDialog", __LINE__)
            ->Debug(u"invalid directory? file seems not to be save within the lightsettings folder");
        return;
    }
    // The name field shows the light set in use: one that did not save or load leaves it.
    if (!(save ? GraphicSystemData::SaveLightSet(subfolder, name) : GraphicSystemData::LoadLightSet(subfolder, name)))
    {
        ErrorAt(u"CObjectSetEditorDialog", __LINE__)->Debug(u"the light set could not be read or written: " + chosen);
        return;
    }
    SetItemText(kLightName, name);
}
