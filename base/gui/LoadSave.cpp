/*
 * Asks for a file name in a modal window and answers with a number and a path. Init loads the
 * layout and wires its parts once; Show then fills the list, opens the window and reads the answer
 * the button handlers left in m_iResult. FillList lists from m_sFolder and m_sExtension, and
 * GetFilePath joins the name entry's text with the extension. Entering a folder merely sets
 * m_bRefreshPending, and Update rebuilds the list later, because the rebuild deletes the entry
 * whose event is still being handled.
 */
#include "base/gui/LoadSave.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace gui
{
const int32 LoadSave::TYPE = NextComponentTypeId();

namespace
{
// The order is shared by kLoadSaveButtons and m_apButtons, which are indexed alike. Load and save
// must stay 0 and 1, since UpdateButtons also uses them as indices into its table of allowed
// actions.
enum LoadSaveButton
{
    kLoadButton,
    kSaveButton,
    kCancelButton,
    kDeleteButton
};
// Init fails when no button called name is found, but a missing textName just leaves that button
// without a caption.
struct LoadSaveButtonRow
{
    const char16_t* name;
    const char16_t* textName;
    void (LoadSave::*handler)();
};
const LoadSaveButtonRow kLoadSaveButtons[4] = {
    {u"loadbutton", u"loadbuttontext", &LoadSave::Load},
    {u"savebutton", u"savebuttontext", &LoadSave::Save},
    {u"cancelbutton", u"cancelbuttontext", &LoadSave::Cancel},
    {u"deletebutton", u"deletebuttontext", &LoadSave::Delete},
};
// These go to ShowMessageBox as code1, code2 and code3 in the order yes, none, no, and its answer
// is compared with them.
constexpr int32 kAnswerYes = 3;
constexpr int32 kAnswerNone = 11;
constexpr int32 kAnswerNo = 4;

// A scroll button made from a picture of the layout: its rectangle, the picture as look.
Button* ScrollButtonFrom(Picture* picture)
{
    // The button copies the picture's rectangle before the picture gets the full 0 to 1 one; the
    // other way round, the place given by the layout would be lost.
    auto* button = new Button();
    button->CopyRect(picture, true);
    button->SetStatePictures(picture);
    picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    return button;
}
// The text a list entry shows.
WString ListEntryName(Component* entry)
{
    // The cast is unchecked, so the entry must be a Button, as AddEntry makes them. One without a
    // text gives an empty name.
    const Text* text = static_cast<Button*>(entry)->GetStateText(0);
    return text ? text->GetText() : WString();
}
} // namespace

LoadSave::LoadSave(Container* parent) : Window(parent, TYPE)
{
    SetColor(1.0f, 1.0f, 1.0f, 0.0f, false);
    m_bRaiseToFront = false;
    m_bCenterOnOpen = true;
}

LoadSave::~LoadSave()
{
    SetFilter(nullptr);
}

bool LoadSave::ReadStyle()
{
    const WString folder = u"menucontrollers";
    const WString name = u"loadsavemenu";
    // Without the style record Init fails. The ticks read below become the fade times that Init
    // passes to AddFadeController.
    if (!Config::Exists(name, folder))
        return false;
    Config config(name, folder);
    if (!StdValues::ReadMovingTicks(config, m_uMovingIn, m_uMovingOut))
        return false;
    return true;
}

bool LoadSave::BuildScrollBar()
{
    auto* top = static_cast<Picture*>(Find(u"scroll_top", Picture::TYPE, false, true));
    auto* bottom = static_cast<Picture*>(Find(u"scroll_bottom", Picture::TYPE, false, true));
    auto* back = static_cast<Picture*>(Find(u"scroll_back", Picture::TYPE, false, true));
    auto* thumbPicture = static_cast<Picture*>(Find(u"scroll_thumb", Picture::TYPE, false, true));
    // All parts are looked up before anything is created, so a layout that lacks one leaves no
    // half-built bar behind.
    if (!top || !bottom || !back || !thumbPicture || !m_pList)
        return false;
    Button* backButton = ScrollButtonFrom(top);
    Button* forwardButton = ScrollButtonFrom(bottom);
    auto* bar = new ScrollBar();
    bar->CopyRect(back, true);
    bar->m_iVertical = 1;
    auto* slider = new Slider();
    slider->CopyRect(back, true);
    bar->SetSlider(slider);
    bar->SetBackButton(backButton);
    bar->SetForwardButton(forwardButton);
    for (Button* button : {backButton, forwardButton})
        AddSmallButtonHighlightControllers(button, 6.0f, 8.0f, 3);
    bar->SetOrientation();
    bar->Layout();
    Button* thumb = ScrollButtonFrom(thumbPicture);
    AddThumbHighlightControllers(thumb);
    slider->SetThumb(thumb);
    slider->SetTrack(back);
    AddChild(bar, true, true);
    m_pList->SetVerticalScrollBar(bar);
    m_pList->OnContentChanged();
    return true;
}

// A missing part other than a button caption ends in false with m_bInitialised unset, and Show
// then answers 2 at once. Manager::ShowLoadSave deletes such a window rather than calling Init on
// it again, which would load the layout a second time.
bool LoadSave::Init()
{
    if (m_bInitialised)
        return true;
    if (!ReadStyle() || !LoadContainer(this, u"loadsavemenu", false))
        return false;

    auto* exit = static_cast<Button*>(Find(u"exit", Button::TYPE, false, true));
    m_pCaption = static_cast<Text*>(Find(u"captiontext", Text::TYPE, false, true));
    m_pName = static_cast<EditText*>(Find(u"filename", EditText::TYPE, false, true));
    auto* background = static_cast<Picture*>(Find(u"loadsaveback", Picture::TYPE, false, true));
    m_pList = static_cast<ScrollableContainer*>(Find(u"scrolltext", ScrollableContainer::TYPE, false, true));
    bool found = exit && m_pCaption && m_pName && background && m_pList;
    // The assignment stands before "&& found" so that each button is looked up even after an
    // earlier one was missing; the other order would skip the remaining lookups.
    for (int i = 0; i < 4; ++i)
        found = (m_apButtons[i] = static_cast<Button*>(Find(kLoadSaveButtons[i].name, Button::TYPE, false, true))) &&
            found;
    if (!found)
        return false;

    AddSmallButtonHighlightControllers(exit, 6.0f, 8.0f, 3);
    AddHotKey(27, exit);
    // This goes straight to Close and not through Cancel, so m_iResult keeps the value it has;
    // Show sets it to 2 beforehand for this case.
    exit->AddEventCallback(evtPressed, NewCallback<MethodCallback<Container>>(this, &Container::Close));
    m_pCaption->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    m_pCaption->AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::BeginDrag));
    m_pCaption->AddEventCallback(evtReleased, NewCallback<MethodCallback<Component>>(this, &Component::EndDrag));
    for (int i = 0; i < 4; ++i)
    {
        Button* button = m_apButtons[i];
        AddSmallButtonHighlightControllers(button, 14.0f, 10.0f, 8);
        button->AddEventCallback(evtClicked, NewCallback<MethodCallback<LoadSave>>(this, kLoadSaveButtons[i].handler));
        if (auto* text = static_cast<Text*>(Find(kLoadSaveButtons[i].textName, Text::TYPE, false, false)))
        {
            text->SetAlignment(alignCenterHor | alignCenterVer);
            text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
            button->SetTextComponent(text);
            text->CopyRect(button, true);
        }
    }
    m_pName->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    m_pName->SetText(WString());
    m_pName->SetLineLimit(1);
    // Enter in the name answers as a double click on a listed file does.
    m_pName->AddEventCallback(evtTextEnter, NewCallback<MethodCallback<LoadSave>>(this, &LoadSave::Accept));
    SetBackground(background);
    if (!BuildScrollBar())
        return false;

    AddFadeController(this, kDialogAlpha, m_uMovingIn, m_uMovingOut);
    AddModalDimController(this);
    AddHoverFadeControllers(this, kDialogAlpha);
    // The qualified call goes past LoadSave::Update, which does nothing until m_bInitialised is
    // set on the next line.
    Container::Update();
    m_bInitialised = true;
    return true;
}

void LoadSave::SetFilter(Filter* filter)
{
    // The filter is owned here, so the old one is freed before the pointer is replaced; null just
    // drops it.
    if (m_pFilter)
        FreeCallback(m_pFilter);
    m_pFilter = filter;
}

int32 LoadSave::Show(const WString& caption, WString& outPath, const WString& extension, WString& folder,
                     bool loadAllowed, bool saveAllowed, const WString& startName)
{
    // On this path outPath and folder stay as the caller passed them.
    if (!m_bInitialised)
        return 2;
    SetFilter(nullptr);
    m_bLoadAllowed = loadAllowed;
    m_bSaveAllowed = saveAllowed;
    SetFileName(startName);
    // Cancel is the answer unless a handler changes it before the window closes.
    m_iResult = 2;
    m_bModal = true;
    m_sFolder = folder;
    m_sExtension = extension;
    if (m_pCaption)
        m_pCaption->SetText(caption, true);
    LANGUAGE()->SetFolder(u"global");
    m_pList->ResetScroll();
    FillList();
    UpdateButtons();
    // With m_bModal set, this returns only after the window was closed, so the lines below can
    // read the answer.
    Open();

    // Written back before the answer is looked at, so the caller learns the folder reached even
    // after a cancel.
    folder = m_sFolder;
    if (m_iResult != 0 && m_iResult != 1)
    {
        outPath.clear();
        return 2;
    }
    // The name as the overwrite question asked about it: the extension only when missing.
    outPath = GetFilePath();
    return m_iResult;
}

void LoadSave::SetExtension(const WString& extension)
{
    if (!m_bInitialised)
        return;
    // Stored in lower case, so a suffix added by GetFilePath is lower case too; Show keeps the
    // caller's spelling.
    m_sExtension = ToLowerAZ(extension);
    FillList();
}

void LoadSave::SetFileName(const WString& name)
{
    if (!m_pName)
        return;
    m_pName->SetText(name);
    m_pName->SetCursor(static_cast<int32>(name.size()));
    m_pName->Activate();
    UpdateButtons();
}

WString LoadSave::GetFilePath() const
{
    if (!m_pName)
        return WString();
    WString path = m_pName->GetText();
    if (m_sExtension.empty())
        return path;
    const WString suffix = u"." + ToLowerAZ(m_sExtension);
    const WString lower = ToLowerAZ(path);
    // Both sides are compared in lower case. With the extension "sav", "Game.SAV" stays as it is,
    // "game" becomes "game.sav" and "game.txt" becomes "game.txt.sav". The size test comes first
    // because the unsigned subtraction would wrap around for a name shorter than the suffix.
    if (lower.size() < suffix.size() || lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        path += u"." + m_sExtension;
    return path;
}

// Deletes the present entries and makes new ones from the disk, so it must not run inside an
// entry's own event.
void LoadSave::FillList()
{
    m_bRefreshPending = false;
    m_pList->SetColumns(1);
    m_pList->m_fGridOriginX = m_pList->m_fGridOriginY = 0.0f;
    m_pList->ResetGrid();
    GuiRect measured{0, 0, 0, 0};
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
        renderer->MeasureText(measured, u"asdf", 4, alignLeft | alignCenterVer);
    const int32 listHeight = m_pList->GetPixelHeight();
    // The row height is a fraction of the list's height: a text 16 pixels high in a list of 320
    // gives 0.05. A list without height gets 0 instead of a division by zero.
    m_pList->m_fRowHeight = listHeight > 0 ? static_cast<float>(measured.bottom - measured.top) / listHeight : 0.0f;
    m_pList->DeleteChildren();

    std::vector<win32::FindData> found;
    // An empty folder is the working folder, the root of the relative paths.
    const WString pattern = m_sFolder.empty() ? WString(u"*") : m_sFolder + u"\\*";
    win32::FindFiles(pattern, found);
    const WString extension = ToLowerAZ(m_sExtension);
    // The way up is left out in the working folder. A filter is asked about this entry too, under
    // the name "\..", and can remove it.
    if (!m_sFolder.empty() && (!m_pFilter || m_pFilter->Invoke(u"\\..")))
        AddEntry(u"\\..", true);
    for (const win32::FindData& entry : found)
    {
        WString name = ToWString16(entry.name);
        // The leading backslash marks a folder and is also the separator when OnFolderEntry
        // appends the name to m_sFolder.
        if (entry.isFolder)
            name = u"\\" + name;
        else if (!extension.empty())
        {
            // For "game1.SAV" and "sav" the dot is at 5 and 9 - 5 - 1 = 3 matches the length, then
            // the letters match without regard to case. A name without a dot is skipped.
            const size_t dot = name.rfind(u'.');
            if (dot == WString::npos || name.size() - dot - 1 != extension.size() ||
                ToLowerAZ(std::u16string_view(name).substr(dot + 1)) != extension)
                continue;
            // Files are listed without their extension, and the filter below sees this short name;
            // GetFilePath puts the extension back.
            name.resize(dot);
        }
        if (m_pFilter && !m_pFilter->Invoke(name))
            continue;
        AddEntry(name, entry.isFolder);
    }
    m_pList->OnContentChanged();
}

void LoadSave::AddEntry(const WString& name, bool folder)
{
    auto* button = new Button();
    button->m_bDrawsBackground = true;
    m_pList->AddToGrid(button, false, false);
    auto* text = new Text();
    text->SetText(name, false);
    text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, false);
    text->SetAlignment(alignLeft | alignCenterVer);
    text->m_pLinkedObject = m_pName;
    button->SetTextComponent(text);
    text->CopyRect(button, true);
    // A single click on a folder does nothing to the name; a file takes over the name on a click
    // and is accepted on a double click.
    if (folder)
        button->AddEventCallback1Param(
            evtDoubleClick, NewCallback<MethodCallback1Param<LoadSave, void, Component*>>(this, &LoadSave::OnFolderEntry));
    else
    {
        button->AddEventCallback1Param(
            evtClicked, NewCallback<MethodCallback1Param<LoadSave, void, Component*>>(this, &LoadSave::OnFileClicked));
        button->AddEventCallback1Param(evtDoubleClick, NewCallback<MethodCallback1Param<LoadSave, void, Component*>>(
                                                           this, &LoadSave::OnFileDoubleClicked));
    }
    AddListEntryHighlightControllers(button);
}

void LoadSave::OnFolderEntry(Component* entry)
{
    const WString name = ListEntryName(entry);
    if (m_pName)
        m_pName->SetText(WString());
    if (name == u"\\..")
    {
        if (!m_sFolder.empty())
        {
            // Going up cuts the last part: "saves\old" becomes "saves", and "saves", which has no
            // backslash, becomes empty, meaning the working folder.
            const size_t slash = m_sFolder.rfind(u'\\');
            m_sFolder.resize(slash == WString::npos ? 0 : slash);
        }
    }
    else
        m_sFolder += name;
    // Refilling here would delete the button that is calling this method, so Update does it later.
    m_bRefreshPending = true;
}

void LoadSave::OnFileClicked(Component* entry)
{
    SetFileName(ListEntryName(entry));
    UpdateButtons();
}

void LoadSave::OnFileDoubleClicked(Component* entry)
{
    OnFileClicked(entry);
    Accept();
}

void LoadSave::Accept()
{
    if (m_bLoadAllowed)
        Load();
    else if (m_bSaveAllowed)
        Save();
}

void LoadSave::UpdateButtons()
{
    // An allowed action with an empty name keeps its button visible but disabled, while a
    // forbidden one is hidden. When just saving is allowed and no name is typed, load is hidden
    // and save is shown disabled.
    const bool named = m_pName && !m_pName->GetText().empty();
    const bool allowed[2] = {m_bLoadAllowed, m_bSaveAllowed};
    for (int i = kLoadButton; i <= kSaveButton; ++i)
        if (Button* button = m_apButtons[i])
        {
            button->SetVisible(allowed[i]);
            button->SetEnabled(allowed[i] && named);
        }
}

bool LoadSave::ChosenFileExists() const
{
    return win32::FileExists(m_sFolder + u"\\" + GetFilePath());
}

void LoadSave::Load()
{
    m_iResult = 0;
    m_pName->Deactivate();
    // Enter in the name entry leads here too, whatever the button's state, so the empty name is
    // tested again; the window then stays open and no event is posted.
    if (m_pName->GetText().empty())
        return;
    Post(evtLoadFile);
    Close();
}

void LoadSave::Save()
{
    m_iResult = 1;
    m_pName->Deactivate();
    if (m_pName->GetText().empty())
        return;
    if (ChosenFileExists() &&
        GUIMANAGER()->ShowMessageBox(u"captionoverwritesave", u"textoverwritesave", kAnswerYes, kAnswerNone,
                                     kAnswerNo) == kAnswerNo)
    {
        // A declined overwrite takes the save answer back and leaves the window open for another
        // name.
        m_iResult = 2;
        return;
    }
    Post(evtSaveFile);
    Close();
}

void LoadSave::Cancel()
{
    m_iResult = 2;
    m_pName->Deactivate();
    Close();
}

void LoadSave::Delete()
{
    // The question is asked only when the file exists, and nothing but kAnswerYes goes on to
    // delete.
    if (!ChosenFileExists() ||
        GUIMANAGER()->ShowMessageBox(u"captiondeletesavegame", u"textdeletesavegame", kAnswerYes, kAnswerNone,
                                     kAnswerNo) != kAnswerYes)
        return;
    // The path is built before the name is cleared, since GetFilePath reads it from the name
    // entry.
    const WString path = m_sFolder + u"\\" + GetFilePath();
    m_pName->SetText(WString());
    win32::DeleteFile(path);
    // The folder is read afresh, so a file that could not be deleted shows up in the list again.
    FillList();
    UpdateButtons();
}

bool LoadSave::OnKeyDown(int32 key, bool handled)
{
    if (!m_bInitialised || !m_bVisible || handled)
        return Window::OnKeyDown(key, handled);
    if (key == 27)
    {
        Cancel();
        return true;
    }
    // While the name is being edited it takes the remaining keys, so key 46 reaches Delete only
    // when the entry is inactive. Key 27 is tested earlier and cancels in both cases.
    if (m_pName->IsActive())
    {
        m_pName->OnKeyDown(key, false);
        return true;
    }
    if (key == 46)
    {
        Delete();
        return true;
    }
    return Window::OnKeyDown(key, handled);
}

void LoadSave::OnContentChanged()
{
    // This may run before Init has found the parts; UpdateButtons tests the name entry and each
    // button for null.
    UpdateButtons();
    Window::OnContentChanged();
}

void LoadSave::Update()
{
    if (!m_bInitialised)
        return;
    Window::Update();
    // By now the event of the double-clicked folder entry is over, so its button can be deleted
    // with the rest of the list.
    if (m_bRefreshPending)
    {
        FillList();
        UpdateButtons();
    }
}
} // namespace gui
