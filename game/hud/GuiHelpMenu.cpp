/*
 * Binds the help window's texts and pictures by name and writes label and value rows into them for
 * one object. BuildControls resolves the layout once; after that each fill runs ClearTabs, then
 * FillFromObject, which picks the animal or the plant rows, and these call AddRow. A tab's
 * used-row count is the state they share: ClearTabs sets it to zero and AddRow advances it, so
 * rows appear in the order of the calls. The object comes from the current selection or from a
 * temporary built from a definition.
 */
#include "game/hud/GuiHelpMenu.h"

#include <string_view>
#include <unordered_map>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/FindVariable.h"

namespace
{
// Compared with ">", so a column of 64 rows still binds and one of 65 is refused.
constexpr int32 kMostRows = 64;

// The index ties each name to the same slot of m_pTabPictures: binding, GetTabPicture and
// ShowTabPictures all rely on it, so the order and the count of eight must match the array.
const char16_t* const kTabPictureNames[] = {u"general",         u"fodder",      u"motion",
                                            u"socialbehaviour", u"environment", u"plant_general",
                                            u"condition",       u"offer"};

// A missing variable counts as false, the same as one stored as false.
bool IsTrue(const GameObject& object, const char* name)
{
    const bool* value = FindVariable<bool>(object, HashKey(String(name)));
    return value && *value;
}

// The column's texts in row order; false, with a record, for a vector of the wrong shape.
bool BindColumn(gui::Container* window, const WString& name, STDvector<gui::Text*>& column, bool bringToFront)
{
    // The element "_0_0" stands for the whole vector: it reports the size and also serves as row
    // 0.
    auto* first = dynamic_cast<gui::Text*>(window->Find(name + u"_0_0", gui::Text::TYPE, true, false));
    if (!first)
        return false;
    int32 columns = -1;
    int32 rows = -1;
    first->GetVectorSize(columns, rows);
    // Refused here only when both counts are below 1. One column with no rows passes and ends as
    // an empty column, for which AddRow then finds no row.
    if (columns < 1 && rows < 1)
    {
        ErrorAt(u"GuiHelpMenu", __LINE__)->Console(u"dim in both directions smaller than 1");
        return false;
    }
    if (columns > 1)
    {
        ErrorAt(u"GuiHelpMenu", __LINE__)->Console(u"only vectors with 1 colum are allowed here!");
        return false;
    }
    // A tab shows a handful of rows; a count past this is a damaged layout.
    if (rows > kMostRows)
    {
        ErrorAt(u"GuiHelpMenu", __LINE__)
            ->ConsoleFormat(u"Vector [#] has # rows, more than #", name, rows, kMostRows);
        return false;
    }
    column.assign(static_cast<size_t>(rows > 0 ? rows : 0), nullptr);
    // The copies by name in one pass: a damaged count may ask for thousands of rows.
    std::unordered_map<std::u16string_view, gui::Text*> copies;
    // The closing underscore keeps the names apart: "text_tab1_0_" matches "text_tab1_0_3" but
    // nothing of a vector called "text_tab10".
    const WString prefix = name + u"_0_";
    for (gui::Component* child : window->GetChildren())
        if (child->GetTypeId() == gui::Text::TYPE && child->GetName().starts_with(prefix))
            copies.emplace(std::u16string_view(child->GetName()), static_cast<gui::Text*>(child));
    // Runs after the walk over the children has ended, so BringToFront is not called while that
    // list is being iterated.
    for (int32 i = 0; i < rows; ++i)
    {
        gui::Text* text = first;
        if (i > 0)
        {
            const WString copy = prefix + ToWString(i);
            // A row that is not a direct child in the map gets a search through Find. If that
            // gives no text either, the slot stays null and the column is still accepted; AddRow
            // refuses such a row.
            const auto found = copies.find(std::u16string_view(copy));
            text = found != copies.end()
                       ? found->second
                       : dynamic_cast<gui::Text*>(window->Find(copy, gui::Text::TYPE, true, false));
        }
        column[static_cast<size_t>(i)] = text;
        if (text && bringToFront)
            window->BringToFront(text);
    }
    return true;
}
} // namespace

GuiHelpMenu* GUIHELPMENU()
{
    return GuiHelpMenu::Instance();
}

GuiHelpMenu::GuiHelpMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"help") {}

GuiHelpMenu::~GuiHelpMenu()
{
    // Asks Exists() first, because the front menu may already be gone when this window is
    // destroyed.
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->UnregisterExclusiveWindow(this);
}

gui::Picture* GuiHelpMenu::GetTabPicture(const WString& name) const
{
    for (size_t i = 0; i < m_pTabPictures.size(); ++i)
        if (name == kTabPictureNames[i])
            return m_pTabPictures[i];
    return nullptr;
}

bool GuiHelpMenu::BuildControls()
{
    // A repeated call must not bind again or register the window a second time.
    if (m_bInitialised)
        return true;
    if (!InitButton(this, u"exit", m_pButtonExit,
                    NewCallback<MethodCallback<GuiHelpMenu>>(this, &GuiHelpMenu::Close), gui::evtClicked,
                    true))
        return false;
    for (int32 t = 0; t < kTabs; ++t)
    {
        // Tabs count from 0 in the code and from 1 in the layout: t = 0 looks for
        // "captiontext_tab1", "value_tab1" and "text_tab1".
        const WString n = ToWString(t + 1);
        HelpTab& tab = m_Tabs[static_cast<size_t>(t)];
        // Starts from an empty record, so a build that failed earlier leaves no texts or valid
        // flag behind.
        tab = HelpTab();
        auto* caption = dynamic_cast<gui::Text*>(Find(u"captiontext_tab" + n, gui::Text::TYPE, false, false));
        m_pTabCaptions[static_cast<size_t>(t)] = caption;
        // The result is not checked on purpose of the build: a tab without a caption or with unfit
        // columns just stays invalid, and AddRow and ClearTabs pass over it.
        if (caption)
            BindTabColumns(u"value_tab" + n, tab, u"text_tab" + n);
    }
    for (size_t i = 0; i < m_pTabPictures.size(); ++i)
    {
        m_pTabPictures[i] =
            dynamic_cast<gui::Picture*>(Find(kTabPictureNames[i], gui::Picture::TYPE, true, true));
        // Unlike the tabs, the pictures are required: one missing picture fails the build.
        if (!m_pTabPictures[i])
            return false;
        m_pTabPictures[i]->SetVisible(false);
    }
    // Comes last, so that only a completely bound window joins the front menu's exclusive windows.
    // The destructor takes it out again.
    GUIFRONTMENU()->RegisterExclusiveWindow(this);
    return true;
}

bool GuiHelpMenu::BindTabColumns(const WString& valueName, HelpTab& tab, const WString& labelName)
{
    if (valueName.empty() || labelName.empty())
        return false;
    // Only the labels are brought to the front. When the second column fails, the first may
    // already be filled, so m_bValid and not the column size tells whether a tab can be used.
    if (!BindColumn(this, valueName, tab.m_Values, false) || !BindColumn(this, labelName, tab.m_Labels, true))
        return false;
    tab.m_bValid = true;
    return true;
}

// Hides the rows and restarts the counting, but keeps the old texts, the captions and the tab
// pictures. The next AddRow writes row 0 again.
void GuiHelpMenu::ClearTabs()
{
    for (HelpTab& tab : m_Tabs)
    {
        if (!tab.m_bValid)
            continue;
        for (gui::Text* text : tab.m_Labels)
            if (text)
                text->SetVisible(false);
        for (gui::Text* text : tab.m_Values)
            if (text)
                text->SetVisible(false);
        tab.m_nUsedRows = 0;
    }
}

bool GuiHelpMenu::AddRow(int32 tabIndex, const WString& label, const WString& value)
{
    if (tabIndex < 0 || tabIndex >= kTabs)
        return false;
    HelpTab& tab = m_Tabs[static_cast<size_t>(tabIndex)];
    if (!tab.m_bValid)
        return false;
    // The count rises before the checks. With 6 labels and 5 values the sixth call takes row 5,
    // fails the size check and leaves the count at 6, so further calls fail too until ClearTabs.
    const size_t row = static_cast<size_t>(tab.m_nUsedRows++);
    // A value column shorter than its labels would be written past its end.
    if (row >= tab.m_Labels.size() || row >= tab.m_Values.size() || !tab.m_Labels[row] || !tab.m_Values[row])
        return false;
    tab.m_Labels[row]->SetText(label, true);
    tab.m_Labels[row]->SetVisible(true);
    tab.m_Values[row]->SetText(value, true);
    tab.m_Values[row]->SetVisible(true);
    return true;
}

void GuiHelpMenu::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    ShowSelected();
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->HideOtherExclusiveWindows(this);
}

void GuiHelpMenu::ShowSelected()
{
    if (!m_bInitialised)
        return;
    ClearTabs();
    // An id of 0 means no selection. Then, as for an id without an object, the window stays open
    // with its rows cleared.
    const uint32 id = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() ||
        !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        return;
    if (!IsTrue(*object, "ANIMAL") && !IsTrue(*object, "PLANT"))
    {
        Close();
        return;
    }
    FillFromObject(object.Get());
}

void GuiHelpMenu::ShowForDefinition(const WString& folder, const WString& name)
{
    if (!m_bInitialised)
        return;
    ClearTabs();
    if (folder.empty() || name.empty())
        return;
    // The temporary object is held only by this local pointer. The fill copies its values into
    // texts, so the window keeps no reference to it; a null result just leaves the tabs cleared.
    GameObjectPtr object(GameObject::New(name, folder, true));
    FillFromObject(object.Get());
}

void GuiHelpMenu::FillFromObject(GameObject* object)
{
    if (!m_bInitialised)
        return;
    ClearTabs();
    if (!object)
        return;
    // An object with both flags set is treated as an animal, since that branch is tested first.
    const bool animal = IsTrue(*object, "ANIMAL");
    const bool plant = IsTrue(*object, "PLANT");
    LANGUAGE()->SetFolder(u"global");
    if (animal)
        FillAnimalHelp(*object);
    else if (plant)
        FillPlantHelp(*object);
}

void GuiHelpMenu::ShowTabPictures(std::initializer_list<const char16_t*> shown)
{
    for (size_t i = 0; i < m_pTabPictures.size(); ++i)
    {
        bool show = false;
        // Builds a WString so that the characters are compared and not the two pointers. An empty
        // list hides every picture.
        for (const char16_t* name : shown)
            show = show || WString(name) == kTabPictureNames[i];
        if (m_pTabPictures[i])
            m_pTabPictures[i]->SetVisible(show);
    }
}

// The tab index is not checked here, so callers must pass 0 to kTabs - 1.
void GuiHelpMenu::SetCaption(int32 tab, const char16_t* key, bool show)
{
    gui::Text* caption = m_pTabCaptions[static_cast<size_t>(tab)];
    if (!caption)
        return;
    LanguageImpl* language = LANGUAGE();
    // The key is looked up in the language folder set last. If it has no entry there, the caption
    // keeps both its text and its visibility; a null key skips the lookup and empties the text.
    if (key && !language->HasEntry(key))
        return;
    caption->SetText(key ? language->GetEntry(key).textual : WString(), true);
    caption->SetVisible(show);
}
