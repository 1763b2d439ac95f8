/*
 * Fills two lists for the focused object, one of textures and one of logos, and applies the chosen
 * entry to it as a preview. FillLists gathers candidates from the data folders and from the
 * object's own texture and fur lists. ApplyItem equips an object, attaches a new one or writes an
 * index, and outside part mode SpreadToWholeObject copies the look to the other parts.
 * StoreUndoState records the parts by slot when the window opens, and Hide puts that record back
 * while m_bChanged is set. Both rely on m_uRootObjectId, which is found on opening and forgotten
 * on closing.
 */
#include "game/airplanewindows/GuiTextureList.h"

#include <set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/objects/Customization.h"
#include "game/objects/Inventory.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kPreparedListItems = 30;
constexpr int32 kSpreadMask = Customization::kLayers | Customization::kTexture | Customization::kMatchTextureSuffix;
// AddToggle appends the suffixes: "engine" is looked up as "engine_off" and "engine_on". The
// counts in the table of BuildToggles have to match the lengths of these two arrays.
const char16_t* const kPartTypeToggles[] = {u"engine", u"noses", u"tailpieces", u"undercarriages", u"wings"};
const char16_t* const kCabinTypeToggles[] = {u"cabinepart", u"extra"};

uint32 ListFocusedId()
{
    return CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
}

String ListState()
{
    return AirplaneWindowsHost::Get()->GetStateName();
}

uint32 ListAvatarId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

// Returns a copy of the ids in ascending order. Callers may therefore attach or remove children
// while walking it, and wherever the first or last match wins, that means the lowest or highest
// id.
std::set<uint32> ListChildIds(uint32 id)
{
    std::set<uint32> ids;
    if (id)
        ObjectSubordinator::GetInstance()->GetChildIds(id, ids);
    return ids;
}

// The slot a part fills: the first of its PARENTSLOTLIST; empty without one.
String SlotOf(GameObject& part)
{
    if (!part.HasVariable<STDvector<String>>(PARENTSLOTLIST))
        return String();
    const STDvector<String>& slots = part.GetVariable<STDvector<String>>(PARENTSLOTLIST);
    return slots.empty() ? String() : slots.front();
}

// Looks through the whole slot list, where SlotOf takes the first slot only: for a part with
// "wing" and "pattern" this finds "pattern" while SlotOf gives "wing".
bool HoldsSlot(GameObject& object, const char* slot)
{
    if (!object.HasVariable<STDvector<String>>(PARENTSLOTLIST))
        return false;
    for (const String& held : object.GetVariable<STDvector<String>>(PARENTSLOTLIST))
        if (held == slot)
            return true;
    return false;
}

// Name and folder must both match, since two folders may hold entries of the same name.
GameObjectPtr FindChildByName(uint32 parentId, const WString& name, const WString& folder)
{
    for (uint32 id : ListChildIds(parentId))
        if (const GameObjectPtr child = AirlineObject(id))
            if (child->GetName() == name && child->GetFolder() == folder)
                return child;
    return GameObjectPtr();
}

// The logo hanging on the part, the last of its children in the "pattern" slot.
GameObjectPtr LogoOf(const GameObject& part)
{
    GameObjectPtr logo;
    for (uint32 id : ListChildIds(part.GetId()))
        if (const GameObjectPtr child = AirlineObject(id))
            if (HoldsSlot(*child, "pattern"))
                logo = child;
    return logo;
}

WString TextureText(const WString& label)
{
    // The language object is shared and looks entries up in the folder set last, so the folder is
    // set again before each lookup.
    LANGUAGE()->SetFolder(u"texture");
    return LANGUAGE()->GetEntry(label).textual;
}
} // namespace

GuiTextureList* GUITEXTURELIST()
{
    return GuiTextureList::Instance();
}

GuiTextureList::GuiTextureList()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"texturelist"),
      m_style(DefaultItemGridStyle()),
      m_textureList(this),
      m_logoList(this)
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

GuiTextureList::~GuiTextureList()
{
    // The lists cut their links into their pools themselves.
}

bool GuiTextureList::ReadStyle(Config& style)
{
    return ReadItemGridStyle(style, m_style);
}

gui::Radiobutton* GuiTextureList::AddToggle(const WString& name, gui::RadiobuttonGroup* group)
{
    using Handler = MethodCallback1Param<GuiTextureList, void, gui::Component*>;
    return InitToggleButton1Param(this, name + u"_off", name + u"_on", group,
                                  NewCallback<Handler>(this, &GuiTextureList::OnToggle));
}

bool GuiTextureList::BuildToggles()
{
    const struct
    {
        const char16_t* back;
        gui::Picture** picture;
        std::unique_ptr<gui::RadiobuttonGroup>* group;
        const char16_t* const* names;
        size_t count;
    } rows[] = {{u"airplanepartsbuttonsback", &m_pPartTypeBack, &m_pPartTypeGroup, kPartTypeToggles, 5},
                {u"cabinepartsbuttonsback", &m_pCabinTypeBack, &m_pCabinTypeGroup, kCabinTypeToggles, 2}};
    for (const auto& row : rows)
    {
        if (!GetGuiComponent(row.back, this, *row.picture))
            return false;
        (*row.picture)->SetVisible(false);
        // A group is made only once, so building again after a failed attempt uses the one already
        // there.
        if (!*row.group)
            *row.group = std::make_unique<gui::RadiobuttonGroup>();
        for (size_t i = 0; i < row.count; ++i)
        {
            gui::Radiobutton* toggle = AddToggle(row.names[i], row.group->get());
            if (!toggle)
                return false;
            toggle->SetVisible(false);
        }
    }
    if (!m_pScopeGroup)
        m_pScopeGroup = std::make_unique<gui::RadiobuttonGroup>();
    m_pAirplaneToggle = AddToggle(u"airplane", m_pScopeGroup.get());
    m_pPartToggle = AddToggle(u"airplanepart", m_pScopeGroup.get());
    if (!m_pAirplaneToggle || !m_pPartToggle)
        return false;
    // The window starts in airplane scope, in which a choice spreads to the other parts.
    // m_bPartMode is read back from the toggle so that the two cannot disagree.
    m_pAirplaneToggle->SetChecked(true);
    m_bPartMode = m_pPartToggle->IsChecked();
    return true;
}

bool GuiTextureList::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent(u"captionname", this, m_pCaption) || !GetGuiComponent(u"headername", this, m_pHeader))
        return false;
    if (!m_textureList.Init(u"attachedtexture", u"list", u"texture", u"selectedtexture", u"scrolltexture") ||
        !m_logoList.Init(u"attachedlogo", u"logolist", u"logo", u"selectedlogo", u"scrolllogo") || !BuildToggles())
        return false;
    // Set only after the controls have been found: Show, Hide, FillLists and ApplyItem return
    // early without it and so do not run on a half-built window.
    m_bInitialised = true;
    PrefillLists();
    m_textureList.ClearSelection();
    m_logoList.ClearSelection();
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->RegisterExclusiveWindow(this);
    return true;
}

void GuiTextureList::PrefillLists()
{
    for (listHelper_t* list : {&m_textureList, &m_logoList})
        list->Prefill(kPreparedListItems);
}

void GuiTextureList::Show()
{
    if (!m_bInitialised)
        return;
    if (GuiBuildoptions::Exists() && GUIBUILDOPTIONS()->IsShown())
        GUIBUILDOPTIONS()->Close();
    // The names are copied because the selection is dropped before the lists are filled again;
    // after that the items are looked up by name. A choice that is no longer listed finds no item
    // of that name.
    const WString textureName = m_textureList.GetSelectionName();
    const WString logoName = m_logoList.GetSelectionName();
    m_textureList.SetCurrent(nullptr);
    m_logoList.SetCurrent(nullptr);
    m_bShown = true;
    // A changed language or icon set shows from the opening on.
    m_textureList.ForgetLooks();
    m_logoList.ForgetLooks();
    FillLists();
    m_textureList.ClearSelection();
    m_logoList.ClearSelection();
    GuiAppContainer::Show();
    if (!textureName.empty())
        m_textureList.Select(m_textureList.FindByName(textureName));
    if (!logoName.empty())
        m_logoList.Select(m_logoList.FindByName(logoName));
    // Comes after the selection has been put back and clears m_bChanged, so nothing done while
    // opening counts as a change to undo.
    StoreUndoState();
    GuiFrontMenuInventory::BringBarToFront();
}

void GuiTextureList::Hide()
{
    if (!m_bInitialised)
        return;
    // The undo has to run first. It starts from m_uRootObjectId, which is zeroed next, and its
    // Refresh works only while m_bShown is still true, which is why that flag falls last.
    if (m_bChanged)
        UndoChanges();
    m_uRootObjectId = 0;
    // In the agency the airplane loses its focus with this window, unless the airplane list is
    // open or opening and still needs it.
    if (ListState() == "designeragency")
    {
        const GameObjectPtr focused = AirlineObject(ListFocusedId());
        const bool listUp = GuiAirplaneList::Exists() && (GUIAIRPLANELIST()->IsOpen() || GUIAIRPLANELIST()->IsOpening());
        if (focused && AirplaneWindowsHost::Get()->IsAirplaneObject(focused) && !listUp)
            ObjectAction::DeselectObject(false);
    }
    GuiAppContainer::Hide();
    m_bShown = false;
}

void GuiTextureList::Refresh()
{
    // m_bRefreshBlocked is held by ApplyItem while it moves the focus, so that a refresh set off
    // by the selection does nothing and the lists are filled once, afterwards.
    if (!m_bInitialised || !m_bShown || m_bRefreshBlocked)
        return;
    FillLists();
    for (listHelper_t* list : {&m_textureList, &m_logoList})
        if (list->IsInitialized() && !list->GetSelectionName().empty())
            list->ClearSelection();
}

uint32 GuiTextureList::GetTargetObjectId()
{
    const GameObjectPtr focused = AirlineObject(ListFocusedId());
    if (!focused)
        return 0;
    // In the airplane editor only an airplane object can be a target; in the other states the
    // focused object is taken whatever it is. An id of 0 leaves both lists empty.
    if (ListState() == "airplaneeditor" && !AirplaneWindowsHost::Get()->IsAirplaneObject(focused))
        return 0;
    return focused->GetId();
}

void GuiTextureList::FillLists()
{
    if (!m_bInitialised)
        return;
    m_textureList.BeginFill();
    m_logoList.BeginFill();
    const GameObjectPtr target = AirlineObject(GetTargetObjectId());
    if (target)
    {
        STDvector<uint32> attached;
        const uint32 avatar = ListAvatarId();
        // The avatar id is tested first because ListAvatarId gives 0 without a user manager, which
        // the second test needs. For the user's own actor the equipped items count as attached,
        // for anything else its children do.
        if (avatar && USERMANAGER()->IsUserActor(avatar, target->GetId()))
            Inventory::GetEquippedItems(avatar, attached, target->GetId());
        else
            for (uint32 id : ListChildIds(target->GetId()))
                attached.push_back(id);
        ListDataEntries(target, attached);
        ListTextures(target);
    }
    for (listHelper_t* list : {&m_textureList, &m_logoList})
    {
        list->ShowItems(list->m_candidates);
        list->UpdateAppliedMarkers();
    }
}

void GuiTextureList::ListDataEntries(const GameObjectPtr& target, const STDvector<uint32>& attached)
{
    LANGUAGE()->SetFolder(u"texture");
    STDvector<WString> folders;
    // The additional folders are listed ahead of the target's own folder, and this is also the
    // order in which the candidates are added.
    if (target->HasVariable<STDvector<String>>(ADDITIONALATTACHMENTFOLDERLIST))
        for (const String& folder : target->GetVariable<STDvector<String>>(ADDITIONALATTACHMENTFOLDERLIST))
            folders.push_back(ToWide(folder));
    folders.push_back(target->GetFolder());
    if (!DataImpl::Exists())
        return;
    Config config;
    for (const WString& folder : folders)
    {
        const DataFolderName folderName(folder);
        const uint32 count = DATA()->GetEntryCount(folderName);
        for (uint32 i = 0; i < count; ++i)
        {
            // The order of these tests matters: CheckAttachment is given config, and the tests
            // behind it read that entry's values from it. An entry without a texture layer is no
            // texture or logo and is left out.
            const WString name = DATA()->GetEntryName(folderName, i);
            if (name.rfind(u"dirt_", 0) == 0 ||
                !ObjectSubordinator::GetInstance()->CheckAttachment(folder, target, config, name) ||
                config.HasValue<bool>("notcustomizeable") || !config.HasValue<String>("texturelayer"))
                continue;
            if (!IsEntryUnlocked(config))
                continue;
            // One "pattern" among the entry's slots is enough to send it to the logo list.
            bool logo = false;
            if (const auto* slots = config.FindValue<STDvector<String>>("parentslotlist"))
                for (const String& slot : *slots)
                    logo = logo || slot == "pattern";
            listHelper_t& list = logo ? m_logoList : m_textureList;
            GuiTextureListItem* item = list.TakeItem();
            // The key is the folder and the name joined by a backslash, as in "texture\stripe".
            // Appending relies on TakeItem handing out an item with an empty key. The key has to
            // be complete before IsDefaultBaseAttachment is asked about it.
            item->m_sKey.append(folder).append(u"\\").append(name);
            item->m_bDefault = Inventory::IsDefaultBaseAttachment(item->m_sKey, target->GetId());
            item->m_sName = name;
            item->m_sFolder = folder;
            // Ties the entry to the object already attached that was made from it; the first match
            // wins. IsItemApplied later works from this id.
            for (uint32 id : attached)
                if (const GameObjectPtr object = AirlineObject(id))
                    if (object->GetName() == name && object->GetFolder() == folder)
                    {
                        item->m_uObjectId = id;
                        break;
                    }
            // The object id as text is the item's name, and ApplyItem uses it to find the entry of
            // an object it has just attached.
            item->SetName(ToWString(item->m_uObjectId));
            if (!list.ReuseIconName(*item))
                GetConfigIconName(item->m_sIconName, config, folder);
            list.m_candidates.push_back(item);
        }
    }
}

void GuiTextureList::ListTextures(const GameObjectPtr& target)
{
    const WString& folder = target->GetFolder();
    if (target->HasVariable<STDvector<String>>(TEXTURELIST))
    {
        // Constant empty values for variables the target lacks, so the references below can bind
        // without copying a list and stay valid.
        static const STDvector<String> kNoIcons;
        static const String kNoDefault;
        const STDvector<String>& textures = target->GetVariable<STDvector<String>>(TEXTURELIST);
        const STDvector<String>& icons = target->HasVariable<STDvector<String>>(TEXTURELISTICONNAMES)
                                             ? target->GetVariable<STDvector<String>>(TEXTURELISTICONNAMES)
                                             : kNoIcons;
        const String& defaultTexture =
            target->HasVariable<String>(DEFAULTTEXTURE) ? target->GetVariable<String>(DEFAULTTEXTURE) : kNoDefault;
        const WString base =
            target->HasVariable<String>(BASETEXTURENAME) ? ToWide(target->GetVariable<String>(BASETEXTURENAME)) : WString();
        for (size_t i = 0; i < textures.size(); ++i)
        {
            const WString name = ToWide(textures[i]);
            GuiTextureListItem* item = m_textureList.TakeItem();
            item->m_sName = name;
            item->m_sFolder = folder;
            item->m_sKey.append(folder).append(u"\\").append(name);
            item->m_bDefault = !defaultTexture.empty() && defaultTexture == textures[i];
            item->m_iTextureIndex = static_cast<int32>(i);
            item->SetName(u"0");
            // The icon list may be shorter than the texture list; the textures beyond its end get
            // no icon name.
            if (i < icons.size())
                item->m_sIconName = ToWide(icons[i]);
            // Cuts the base name and one separator off the label: with base "hull", "hull_red" is
            // looked up as "red". The size test keeps substr within the name, so "hull" itself is
            // not cut. When the short form has no text, the full name is looked up instead.
            if (!base.empty() && name.rfind(base, 0) == 0 && name.size() > base.size())
                item->m_sLabel = TextureText(name.substr(base.size() + 1));
            if (item->m_sLabel.empty())
                item->m_sLabel = TextureText(name);
            m_textureList.m_candidates.push_back(item);
        }
        // With textures but no named default there would be no entry that leads back to the plain
        // look, so one is added with kDefaultTexture as its index.
        if (!textures.empty() && defaultTexture.empty())
        {
            GuiTextureListItem* item = m_textureList.TakeItem();
            item->m_sName = u"default";
            item->m_sFolder = folder;
            item->m_sKey = folder + u"\\default";
            item->m_bDefault = true;
            item->m_iTextureIndex = GuiTextureListItem::kDefaultTexture;
            item->SetName(u"0");
            item->m_sLabel = TextureText(u"default");
            m_textureList.m_candidates.push_back(item);
        }
    }
    if (target->HasVariable<STDvector<String>>(FURTEXTURELIST))
    {
        const STDvector<String>& furs = target->GetVariable<STDvector<String>>(FURTEXTURELIST);
        for (size_t i = 0; i < furs.size(); ++i)
        {
            GuiTextureListItem* item = m_textureList.TakeItem();
            item->m_sName = ToWide(furs[i]);
            item->m_sFolder = folder;
            item->m_sKey.append(folder).append(u"\\").append(item->m_sName);
            // A fur is told from a texture by this index, which counts in FURTEXTURELIST and is
            // written to FURTEXTUREINDEX when applied.
            item->m_iFurIndex = static_cast<int32>(i);
            item->SetName(u"0");
            m_textureList.m_candidates.push_back(item);
        }
    }
}

bool GuiTextureList::IsItemApplied(GuiTextureListItem* item)
{
    if (!m_bInitialised || !item)
        return false;
    const GameObjectPtr selected = AirlineObject(ListFocusedId());
    // Textures and furs have no object of their own: they are applied when the focused object's
    // index equals theirs, so an item with texture index 2 is marked while TEXTUREINDEX is 2.
    if (!item->IsDataEntry())
    {
        const HashKey key = item->IsFur() ? FURTEXTUREINDEX : TEXTUREINDEX;
        return selected && selected->HasVariable<int32>(key) &&
               selected->GetVariable<int32>(key) == (item->IsFur() ? item->m_iFurIndex : item->m_iTextureIndex);
    }
    // A default attachment may be on the object without its id being known to the item. It is
    // looked up among the children, and the id is kept for later calls.
    if (!item->m_uObjectId && item->m_bDefault && selected)
        if (const GameObjectPtr child = FindChildByName(selected->GetId(), item->m_sName, item->m_sFolder))
            item->m_uObjectId = child->GetId();
    if (!AirlineObject(item->m_uObjectId))
        return false;
    const uint32 avatar = ListAvatarId();
    const uint32 selectedId = selected ? selected->GetId() : 0;
    // Outside the avatar and the user's own actors nothing is equipped in the inventory sense, so
    // having a parent is what counts as applied.
    if (!avatar || (selectedId != avatar && !USERMANAGER()->IsUserActor(avatar, selectedId)))
        return ObjectSubordinator::GetInstance()->GetParentId(item->m_uObjectId) != 0;
    return Inventory::IsItemEquipped(avatar, item->m_uObjectId, selectedId);
}

bool GuiTextureList::IsLayerlessAttachment(const GuiTextureListItem* item)
{
    if (!item || !item->IsDataEntry())
        return false;
    const GameObjectPtr object = AirlineObject(item->m_uObjectId);
    return object && !object->HasVariable<String>(TEXTURELAYER);
}

void GuiTextureList::ApplyItem(uint32 objectId, listHelper_t& list)
{
    if (!m_bInitialised)
        return;
    // Set before anything is tried, so even an attempt that stops halfway is covered by the undo
    // on closing.
    m_bChanged = true;
    // An id that belongs to a living object means the item already exists and only has to be
    // equipped by the avatar. The other two cases below start from the selected entry instead.
    if (AirlineObject(objectId))
    {
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (!avatar)
        {
            ErrorAt(u"GuiTextureList", __LINE__)->Console(u"can't equip item without an active avatar");
            return;
        }
        Inventory::EquipItem(avatar->GetId(), objectId, ListFocusedId(), true, false, true);
        ActorController::Stop(avatar);
        ActorController::SetAIStateTarget(avatar, 2);
        return;
    }
    GuiTextureListItem* chosen = list.GetSelected();
    const GameObjectPtr target = AirlineObject(GetTargetObjectId());
    if (!chosen || !target)
        return;
    if (chosen->IsDataEntry())
    {
        GameObjectPtr made;
        Customization::AttachItem(&made, target->GetId(), chosen->m_sName, chosen->m_sFolder, Customization::kReplace);
        if (!made)
            return;
        if (target->GetBoolVariable(AIRPLANE))
            AirplaneController::UpdateAirplaneValues(target);
        // An attachment without a texture layer is an object in its own right and takes the focus.
        // The lists filled by the Refresh below are then those of the new object, as they follow
        // the focus.
        if (!made->HasVariable<String>(TEXTURELAYER))
        {
            m_bRefreshBlocked = true;
            ObjectAction::SelectObject(made->GetId(), false);
            m_bRefreshBlocked = false;
        }
        if (!m_bPartMode)
            SpreadToWholeObject(target);
        Refresh();
        // Refresh has cleared the selection and the entry had no object before, so it is found
        // again through the new object's id. The id is also written to the item and kept as the
        // selection name.
        const WString name = ToWString(made->GetId());
        if (!list.GetSelected())
            list.SetCurrent(list.FindByName(name));
        if (list.GetSelected())
            list.GetSelected()->m_uObjectId = made->GetId();
        list.SetSelectionName(name);
        return;
    }
    // These values are copied out of the chosen item because Refresh fills the lists anew, and the
    // selection is restored from them at the end.
    const bool fur = chosen->IsFur();
    const int32 value = fur ? chosen->m_iFurIndex : chosen->m_iTextureIndex;
    const HashKey key = fur ? FURTEXTUREINDEX : TEXTUREINDEX;
    if (!target->HasVariable<int32>(key))
        return;
    target->GetVariable<int32>(key) = value;
    const HashKey colour = fur ? COLORFUR : COLORFORTEXSET0;
    // Back to white, so that a colour set for the earlier texture does not carry over to the new
    // one.
    if (target->HasVariable<NiColorA>(colour))
        target->GetVariable<NiColorA>(colour) = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    if (!m_bPartMode)
        SpreadToWholeObject(target);
    Refresh();
    if (!list.GetSelected())
        list.SetCurrent(list.FindByIndex(value, fur));
}

void GuiTextureList::SpreadToWholeObject(const GameObjectPtr& object)
{
    if (!object)
        return;
    // A damaged save may link its parents in a ring: a parent met twice ends the walk.
    std::set<uint32> met;
    // Climbs from the object to the airplane or cabin it belongs to, then copies its look to the
    // direct children of that root. An object that is itself the root is not climbed from.
    GameObjectPtr root = object;
    while (!root->GetBoolVariable(AIRPLANE) && !root->GetBoolVariable(CABIN))
    {
        if (!met.insert(root->GetId()).second)
            return;
        // A chain that ends before an airplane or cabin is reached has no root to spread over, so
        // nothing is copied.
        const uint32 parent = ObjectSubordinator::GetInstance()->GetParentId(root->GetId());
        root = AirlineObject(parent);
        if (!parent || !root)
            return;
    }
    const std::set<uint32> children = ListChildIds(root->GetId());
    if (!children.empty())
        Customization::CopyCustomization(children, object, kSpreadMask);
}

void GuiTextureList::OnToggle(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // One of the two scopes is always on.
    if (sender == m_pPartToggle && !m_pPartToggle->IsChecked())
        m_pPartToggle->SetChecked(true);
    else if (sender == m_pAirplaneToggle && !m_pAirplaneToggle->IsChecked())
        m_pAirplaneToggle->SetChecked(true);
    // Read after the correction above. The part type and cabin type toggles arrive here too and
    // leave the scope as it is.
    m_bPartMode = m_pPartToggle->IsChecked();
}

void GuiTextureList::StoreUndoState()
{
    m_bChanged = false;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    const String state = ListState();
    // Finds the root whose children are recorded: the airplane list's selected entry in the
    // agency, the cabin in the cabin editor, otherwise the airplane of the focused object. A root
    // that is already set is kept.
    if (!m_uRootObjectId && state == "designeragency" && GuiAirplaneList::Exists() &&
        GUIAIRPLANELIST()->m_bInitialised)
        if (const GuiObjectListEntry* entry = GUIAIRPLANELIST()->GetSelectedEntry())
            m_uRootObjectId = entry->GetObjectId();
    if (!m_uRootObjectId && state == "cabineditor")
        m_uRootObjectId = host->GetCabinObjectId();
    if (!m_uRootObjectId)
    {
        GameObjectPtr airplane;
        if (!host->GetAirplaneOfObject(AirlineObject(ListFocusedId()), airplane) || !airplane)
            return;
        m_uRootObjectId = airplane->GetId();
    }
    if (!AirlineObject(m_uRootObjectId))
        return;
    m_snapshot.clear();
    for (uint32 id : ListChildIds(m_uRootObjectId))
    {
        const GameObjectPtr child = AirlineObject(id);
        if (!child)
            continue;
        const String slot = SlotOf(*child);
        // The record is keyed by slot rather than by id, so it still applies to a part that has
        // been replaced since. Parts without a slot could not be matched again and are skipped; of
        // two parts in one slot the lower id is recorded.
        if (slot.empty() || m_snapshot.count(slot))
            continue;
        SlotUndoRecord record;
        record.part = id;
        record.partName = child->GetName();
        record.partFolder = child->GetFolder();
        record.hasTextureIndex = child->HasVariable<int32>(TEXTUREINDEX);
        if (record.hasTextureIndex)
            record.textureIndex = child->GetVariable<int32>(TEXTUREINDEX);
        // Only a part with slots of its own can carry a logo. For the others the logo name stays
        // empty, which RestoreUndoState reads as a bare part.
        if (child->HasVariable<STDvector<String>>(SLOTLIST))
            if (const GameObjectPtr logo = LogoOf(*child))
            {
                record.logo = logo->GetId();
                record.logoName = logo->GetName();
                record.logoFolder = logo->GetFolder();
            }
        m_snapshot.emplace(slot, record);
    }
}

void GuiTextureList::UndoChanges()
{
    if (!m_bChanged)
        return;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    const String state = ListState();
    if (m_uRootObjectId && state == "designeragency")
    {
        // The airplane itself is not used; the lookup only makes sure that the root still belongs
        // to one.
        GameObjectPtr airplane;
        if (!host->GetAirplaneOfObject(AirlineObject(m_uRootObjectId), airplane))
            return;
    }
    else if (m_uRootObjectId && state == "cabineditor")
    {
        // The cabin's id is asked for anew, so the undo works on the cabin the host shows now.
        m_uRootObjectId = host->GetCabinObjectId();
        if (!AirlineObject(m_uRootObjectId))
            return;
    }
    RestoreUndoState(m_uRootObjectId);
}

void GuiTextureList::RestoreUndoState(uint32 rootId)
{
    for (uint32 id : ListChildIds(rootId))
    {
        const GameObjectPtr child = AirlineObject(id);
        if (!child)
            continue;
        const auto found = m_snapshot.find(SlotOf(*child));
        // A part not in the snapshot came later: it has nothing to go back to.
        if (found == m_snapshot.end())
            continue;
        const SlotUndoRecord& record = found->second;
        // Needs the index both in the record and on the part now. A part recorded with index 3 and
        // previewed with 5 gets 3 back; an equal value is not written again.
        if (record.hasTextureIndex && child->HasVariable<int32>(TEXTUREINDEX) &&
            child->GetVariable<int32>(TEXTUREINDEX) != record.textureIndex)
            child->GetVariable<int32>(TEXTUREINDEX) = record.textureIndex;
        const GameObjectPtr logo = LogoOf(*child);
        if (record.logoName.empty())
        {
            // A bare part gets its bare look back: a previewed logo comes off again.
            if (logo)
                Customization::RemoveItem(logo->GetId());
            continue;
        }
        // The recorded logo is still in place. Any other logo, or none, leads to a new one made
        // from the recorded name and folder, since the old object may be gone.
        if (logo && logo->GetId() == record.logo)
            continue;
        GameObjectPtr made;
        Customization::AttachItem(&made, id, record.logoName, record.logoFolder, Customization::kReplace);
    }
    Refresh();
    // With the flag down, a second call to UndoChanges does nothing.
    m_bChanged = false;
}
