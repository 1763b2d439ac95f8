/*
 * Opens and closes the editor's dialogs through one function, ToggleDialog, which creates a dialog
 * from a table of factories or destroys the one its slot holds. Closing by code, by a dialog's own
 * notification and by the destructor all pass through CloseDialog into that toggle. After a change
 * of slots the graphic system's pick-all setting is brought in line with whether any dialog is
 * open. SetMainWindow has to run before the first toggle, because the owner window is handed over
 * when a dialog is shown.
 */
#include "game/editor/DialogSystem.h"

#include "base/application/Application.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "game/editor/CAIDialog.h"
#include "game/editor/CAnimationDialog.h"
#include "game/editor/CAudioDialog.h"
#include "game/editor/CColorDialog.h"
#include "game/editor/CCustomizerDialog.h"
#include "game/editor/CDSDialog.h"
#include "game/editor/CDSItemListDialog.h"
#include "game/editor/CDialogCameraEditor.h"
#include "game/editor/CDialogOpener.h"
#include "game/editor/CFogDialog.h"
#include "game/editor/CInventoryDialog.h"
#include "game/editor/CKontorDialog.h"
#include "game/editor/CLeveleditorDialog.h"
#include "game/editor/CObjectLoaderDialog.h"
#include "game/editor/CObjectSetEditorDialog.h"
#include "game/editor/CPostProcessDialog.h"
#include "game/editor/CWaterDialog.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/editor/CWeatherDialog.h"
#include "game/editor/DialogTemplates.h"
#include "game/editor/NewMapDialog.h"
#include "platform/dialogs/Dialogs.h"

namespace
{
// The opener's text of every index; the dialogs whose classes are not built yet open nothing.
struct DialogRow
{
    const char16_t* openerText;
    CDialog* (*make)();
};
// Gives each class a creator of the same function type, so the table can hold them side by side; D
// needs a default constructor and CDialog as a base.
template <class D>
CDialog* MakeDialog()
{
    return new D;
}
// The position is the index: row 12, "Way Editor", must stay equal to kWayEditor. A row inserted
// in the middle would shift the later dialogs away from their enum values.
const DialogRow kDialogRows[DialogSystem::kDialogCount] = {
    {u"Audio", &MakeDialog<CAudioDialog>},
    {u"", &MakeDialog<CDialogOpener>},
    {u"Color&Light", &MakeDialog<CColorDialog>},
    {u"PostProcess", &MakeDialog<CPostProcessDialog>},
    {u"Water", &MakeDialog<CWaterDialog>},
    {u"Anim", &MakeDialog<CAnimationDialog>},
    {u"ObjectLoader", &MakeDialog<CObjectLoaderDialog>},
    {u"Fog", &MakeDialog<CFogDialog>},
    {u"Inventory", &MakeDialog<CInventoryDialog>},
    {u"Kontor", &MakeDialog<CKontorDialog>},
    {u"Customizer", &MakeDialog<CCustomizerDialog>},
    {u"AI", &MakeDialog<CAIDialog>},
    {u"Way Editor", &MakeDialog<CWayEditorDialog>},
    {u"", nullptr},
    {u"DS Manager", &MakeDialog<CDSDialog>},
    {u"Camera Editor", &MakeDialog<CDialogCameraEditor>},
    {u"ObjectSet Editor", &MakeDialog<CObjectSetEditorDialog>},
    {u"Terrain", &MakeDialog<NewMapDialog>},
    {u"ItemList DS", &MakeDialog<CDSItemListDialog>},
    {u"WeatherSettings", &MakeDialog<CWeatherDialog>},
    {u"Leveleditor", &MakeDialog<CLeveleditorDialog>},
};

bool IsFullscreen()
{
    // A null or different application object makes the cast null, which counts as windowed.
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    return application && application->m_config.m_bFullscreen;
}
} // namespace

DialogSystem* DIALOGSYSTEM()
{
    return DialogSystem::Instance();
}

DialogSystem::~DialogSystem()
{
    for (int32 index = 0; index < kDialogCount; ++index)
        CloseDialog(index);
}

void DialogSystem::SetMainWindow(win32::HWND window, win32::HINSTANCE instance)
{
    m_hOwner = window;
    m_hInstance = instance;
}

void DialogSystem::InitCommonControls()
{
    RegisterDialogTemplates();
}

const char16_t* DialogSystem::GetOpenerText(int32 index)
{
    return index >= 0 && index < kDialogCount ? kDialogRows[index].openerText : u"";
}

bool DialogSystem::HasDialog(int32 index)
{
    return index >= 0 && index < kDialogCount && kDialogRows[index].make;
}

void DialogSystem::ToggleDialog(int32 index)
{
    // The test stands before the slot is read, so it applies to closing as well as to opening.
    if (IsFullscreen() || index < 0 || index >= kDialogCount)
        return;
    CDialog*& slot = m_apDialogs[index];
    if (slot)
    {
        // The window is destroyed while its dialog object still exists, and the object is deleted
        // after.
        if (slot->m_hWnd)
            dialogs::DestroyWindow(slot->m_hWnd);
        slot->m_hWnd = 0;
        slot->m_hParent = nullptr;
        delete slot;
        slot = nullptr;
        UpdatePickAll();
        return;
    }
    if (!kDialogRows[index].make)
        return;
    // Covers a toggle that comes before InitCommonControls has registered the templates.
    if (!dialogs::IsTemplateKnown(TemplateOfDialog(index)))
        RegisterDialogTemplates();
    CDialog* dialog = kDialogRows[index].make();
    // The slot is filled before Show, so code that runs during Show already finds the dialog open
    // and a close notification can reach it.
    slot = dialog;
    auto* onClose =
        NewCallback<MethodCallback1Param<DialogSystem, void, intptr_t>>(this, &DialogSystem::OnDialogClosed);
    if (!dialog->Show(m_hOwner, onClose, index))
    {
        // A windowless dialog would keep the editor active with nothing to close.
        ErrorAt(u"DialogSystem", __LINE__)->DebugFormat(u"DialogSystem: the dialog # has no window; not opened",
                                                        WString(GetOpenerText(index)));
        // If the dialog was closed during Show, it is already deleted and its slot is empty;
        // comparing the pointers keeps it from being deleted twice.
        if (m_apDialogs[index] == dialog)
        {
            delete dialog;
            m_apDialogs[index] = nullptr;
        }
    }
    UpdatePickAll();
}

void DialogSystem::CloseDialog(int32 index)
{
    // Toggling an empty slot would open it, so only a filled one is passed on.
    if (IsDialogOpen(index))
        ToggleDialog(index);
}

void DialogSystem::OnDialogClosed(intptr_t index)
{
    CloseDialog(static_cast<int32>(index));
}

bool DialogSystem::IsDialogOpen(int32 index) const
{
    return index >= 0 && index < kDialogCount && m_apDialogs[index];
}

bool DialogSystem::IsAnyDialogOpen() const
{
    for (const CDialog* dialog : m_apDialogs)
        if (dialog)
            return true;
    return false;
}

void DialogSystem::UpdatePickAll() const
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetPickAll(IsAnyDialogOpen());
}

CWayEditorDialog* DialogSystem::GetWayEditor() const
{
    // An empty slot stays null through the cast.
    return dynamic_cast<CWayEditorDialog*>(m_apDialogs[kWayEditor]);
}

CAnimationDialog* DialogSystem::GetAnimationDialog() const
{
    return dynamic_cast<CAnimationDialog*>(m_apDialogs[kAnimation]);
}
