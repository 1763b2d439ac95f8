/*
 * Ties one row of an object list to a game object through its id, shows that object's name and
 * icon, and passes the mouse events of the row to the list. BuildControls has to succeed first,
 * since the refreshes work on the controls it finds. UpdateEntry then writes the name and lets the
 * row class fill its values, while UpdateIcon picks the picture separately. Both get the object
 * from FetchObject, which remembers the last one found. The name code also records when the row's
 * sort key may have moved, and TakeNameKeyChange hands that on.
 */
#include "game/frontend/GuiObjectListEntry.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectList.h"
#include "game/objects/FindVariable.h"

namespace
{
const char16_t* const kIconType = u"icon";

// The object's name for the row: its own OBJECTNAME, else its name's text in its folder.
WString RowName(const GameObject& object)
{
    if (const WString* own = FindVariable<WString>(object, OBJECTNAME); own && !own->empty())
        return *own;
    // The language object is shared, so its current folder is changed for this one lookup and put
    // back. The previous name is copied before SetFolder, and the text before the folder is
    // restored.
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(object.GetFolder());
    WString text = language->GetEntry(object.GetName()).textual;
    language->SetFolder(previous);
    return text;
}

// "folder\file" split at its last separator; a name without one is a file of the object's
// folder.
void SplitIconName(const WString& name, const WString& objectFolder, WString& folder, WString& file)
{
    // Either slash counts, and only the last one cuts: "a\b/c" gives folder "a\b" and file "c". A
    // name ending in a separator gives an empty file, for which LoadRowIcon returns null.
    const size_t cut = name.find_last_of(u"\\/");
    if (cut == WString::npos)
    {
        folder = objectFolder;
        file = name;
        return;
    }
    folder = name.substr(0, cut);
    file = name.substr(cut + 1);
}

// Null for an empty file name, so that UpdateIcon can go straight on to its next source.
gui::IGuiTexture* LoadRowIcon(const WString& folder, const WString& file)
{
    float scaleU = 1.0f, scaleV = 1.0f;
    return file.empty() ? nullptr : LoadGuiIcon(kIconType, folder, file, scaleU, scaleV);
}

// The name at TEXTUREINDEX of TEXTURELIST; empty without either or outside the list.
WString ListedTexture(const GameObject& object)
{
    const STDvector<String>* list = FindVariable<STDvector<String>>(object, TEXTURELIST);
    const int32* index = FindVariable<int32>(object, TEXTUREINDEX);
    // With three names in the list, indexes 0 to 2 pass; -1 and 3 give the empty name. The sign is
    // tested before the cast to an unsigned type.
    if (!list || !index || *index < 0 || static_cast<size_t>(*index) >= list->size())
        return WString();
    return ToWide((*list)[static_cast<size_t>(*index)]);
}
} // namespace

GuiObjectListEntry::GuiObjectListEntry(const WString& layoutName, GuiObjectList* list)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layoutName), m_pList(list)
{
}

GuiObjectListEntry::~GuiObjectListEntry() = default;

GameObjectPtr GuiObjectListEntry::FetchObject() const
{
    // While the object set stands, the object found last is still the manager's: the timed
    // refresh looked every row's object up again.
    const uint64 changes = GameObjectManager::GetChangeCount();
    // The id is part of the test because a row can be given another object while the object set
    // stands. A null result is never reused, so a missing object is looked up on each call.
    if (m_pFetched && m_uFetchedId == m_uObjectId && m_uFetchedChanges == changes)
        return GameObjectPtr(m_pFetched);
    GameObjectPtr object;
    if (m_uObjectId != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(m_uObjectId, &object);
    // A failed lookup is stored as well, so the null replaces the earlier pointer.
    m_pFetched = object.Get();
    m_uFetchedId = m_uObjectId;
    m_uFetchedChanges = changes;
    return object;
}

bool GuiObjectListEntry::BuildControls()
{
    // Every part is looked up with create and report: a missing one stands in blank.
    m_pBackground = dynamic_cast<gui::Picture*>(Find(u"infoback", gui::Picture::TYPE, true, true));
    // The cast also yields null when the control found is not a picture, and the build then fails.
    if (!m_pBackground)
        return false;
    m_pBackground->m_bRelativeSizeRules = false;

    m_pIcon = dynamic_cast<gui::Picture*>(Find(u"icon", gui::Picture::TYPE, true, true));
    if (!m_pIcon)
        return false;
    m_pIcon->m_bRelativeSizeRules = false;
    // Taken before UpdateIcon can replace the texture; it is the last fallback there.
    m_pLayoutIcon = m_pIcon->GetTexture();
    m_afIconScale[0] = m_pIcon->m_fTextureScaleU;
    m_afIconScale[1] = m_pIcon->m_fTextureScaleV;

    using Handler = MethodCallback<GuiObjectListEntry, void>;
    m_pClickButton = new gui::Button(this, gui::Button::TYPE);
    m_pClickButton->CopyRect(m_pBackground, true);
    BringToFront(m_pClickButton);
    struct Binding
    {
        int32 eventId;
        void (GuiObjectListEntry::*handler)();
    };
    // Bound to the virtual operations, so that row classes may override them.
    const Binding bindings[] = {
        {gui::evtPressed, &GuiObjectListEntry::OnPressed},
        {gui::evtRightReleased, &GuiObjectListEntry::OnRightReleased},
        {gui::evtDoubleClick, &GuiObjectListEntry::OnDoubleClick},
        {gui::evtRightDoubleClick, &GuiObjectListEntry::OnRightDoubleClick},
    };
    for (const Binding& binding : bindings)
        m_pClickButton->AddEventCallback(binding.eventId, NewCallback<Handler>(this, binding.handler));
    m_pClickButton->m_bRelativeSizeRules = false;

    // After a build the name control may hold other text than the row last wrote, so ShowName must
    // compare it again, and the row's name counts as changed for sorting.
    m_bLanguageNameShown = false;
    m_bNameKeyChanged = true;
    m_pName = dynamic_cast<gui::Text*>(Find(u"name", gui::Text::TYPE, true, true));
    if (!m_pName)
        return false;
    BringToFront(m_pName);
    m_pName->m_bRelativeSizeRules = false;

    // The row class adds its controls once the shared ones exist, so it can build on them.
    if (!BuildEntryControls())
        return false;
    // Over every row control, so that a click anywhere on the row is the row's.
    BringToFront(m_pClickButton);
    return true;
}

// This and the next three handlers pass the row itself to the list, which decides what the event
// does. A row without a list ignores it.
void GuiObjectListEntry::OnPressed()
{
    if (m_pList)
        m_pList->OnEntryClicked(this);
}

void GuiObjectListEntry::OnRightReleased()
{
    if (m_pList)
        m_pList->OnEntryRightClicked(this);
}

void GuiObjectListEntry::OnDoubleClick()
{
    if (m_pList)
        m_pList->OnEntryDoubleClicked(this);
}

void GuiObjectListEntry::OnRightDoubleClick()
{
    if (m_pList)
        m_pList->OnEntryRightDoubleClicked(this);
}

void GuiObjectListEntry::UpdateEntry()
{
    const GameObjectPtr object = FetchObject();
    if (!object)
    {
        ErrorAt(u"GuiObjectListEntry", 183)->Debug(u"Can't update empty entry!");
        return;
    }
    // Without a name control there is nothing to compare, so the sort key is reported as changed
    // on each refresh.
    if (m_pName)
        ShowName(*object);
    else
        m_bNameKeyChanged = true;
    FillValues(object);
}

void GuiObjectListEntry::ShowName(const GameObject& object)
{
    // A name that did not change is not laid out again: the timed refresh runs on every row.
    const WString* own = FindVariable<WString>(object, OBJECTNAME);
    const bool showsOwn = own && !own->empty();
    // Another object, or a switch between own and language name, changes the key even if the
    // displayed text happens to be equal.
    if (m_uNameKeyId != m_uObjectId || showsOwn != m_bShowsOwnName)
    {
        m_uNameKeyId = m_uObjectId;
        m_bShowsOwnName = showsOwn;
        m_bNameKeyChanged = true;
    }
    // An own name can change at any time, so it is compared on every refresh. Clearing
    // m_bLanguageNameShown makes the language name be written again if the own name is later
    // emptied.
    if (showsOwn)
    {
        m_bLanguageNameShown = false;
        if (m_pName->GetText() != *own)
        {
            m_pName->SetText(*own, true);
            m_bNameKeyChanged = true;
        }
        return;
    }
    // The language name is looked up once per object; an empty result is tried again at the next
    // refresh.
    if (m_uLanguageNameId != m_uObjectId || m_sLanguageName.empty())
    {
        m_sLanguageName = RowName(object);
        m_uLanguageNameId = m_uObjectId;
        m_bLanguageNameShown = false;
    }
    // The row's own text holds the language name already: nothing else writes it.
    if (m_bLanguageNameShown)
        return;
    if (m_pName->GetText() != m_sLanguageName)
        m_pName->SetText(m_sLanguageName, true);
    m_bLanguageNameShown = true;
}

// Reading clears the mark, so a second call gives false until another change; the caller has to
// act on the answer it gets.
bool GuiObjectListEntry::TakeNameKeyChange()
{
    const bool changed = m_bNameKeyChanged;
    m_bNameKeyChanged = false;
    return changed;
}

void GuiObjectListEntry::UpdateIcon()
{
    const GameObjectPtr object = FetchObject();
    if (!object)
    {
        ErrorAt(u"GuiObjectListEntry", 198)->Debug(u"Can't update empty entry!");
        return;
    }
    if (!m_pIcon)
        return;
    const WString& objectFolder = object->GetFolder();
    gui::IGuiTexture* texture = nullptr;

    // The sources are tried in order, each only if those before gave no texture: the object's icon
    // name, its listed texture, its own name, then the layout's picture.
    WString iconName;
    GetObjectIconName(iconName, object.Get(), objectFolder);
    if (!iconName.empty())
    {
        WString folder, file;
        SplitIconName(iconName, objectFolder, folder, file);
        texture = LoadRowIcon(folder, file);
    }
    if (!texture)
        texture = LoadRowIcon(objectFolder, ListedTexture(*object));
    if (!texture)
        texture = LoadRowIcon(objectFolder, object->GetName());
    if (!texture)
        texture = m_pLayoutIcon;
    // The picture is left untouched here and keeps what it showed before.
    if (!texture)
    {
        ErrorAt(u"GuiObjectListEntry", 221)
            ->ConsoleFormat(u"Icon for Objectlistentry (#) not found", object->GetName());
        return;
    }
    m_pIcon->SetTextureFrom(texture, m_pIcon->m_fTextureScaleU, m_pIcon->m_fTextureScaleV);
    m_pIcon->SetTextureOffset(0.0f, 0.0f);
    m_pIcon->UpdatePixelRect(true);
}

// Reads only OBJECTNAME, so a row showing its language name gives an empty string here. The
// reference may point into the object itself and must not be kept beyond it.
const WString& GuiObjectListEntry::GetDisplayName() const
{
    // Shared by every row whose object has gone or has no name.
    static const WString s_empty;
    GameObject* object =
        GameObjectManager::Exists() ? GameObjectManager::GetInstance()->PeekObject(m_uObjectId) : nullptr;
    if (!object)
    {
        ErrorAt(u"GuiObjectListEntry", 236)->Console(u"Can't get animal entry!");
        return s_empty;
    }
    const WString* name = FindVariable<WString>(*object, OBJECTNAME);
    return name ? *name : s_empty;
}

void GuiObjectListEntry::FocusCameraOnObject() const
{
    if (!DirectCameraControllerImpl::Exists())
        return;
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    camera->JumpToObject(m_uObjectId);
    // In free flight the camera only jumps; the zoom and the update after it are left out.
    if (!camera->IsFreeFlight())
    {
        camera->ZoomIn(10000.0f);
        camera->UpdateCamera();
    }
}
