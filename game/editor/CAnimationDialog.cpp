/*
 * Resolves the focused object, lists the animation codes it can play and turns a pick into a
 * pending request. LookUpSelection sets m_uObjectId, m_pObject and m_bValid, and the other methods
 * depend on them, so it runs before FillList. List, code field and apply button lead to
 * ApplyAnimation, which stores the code and marks it pending. PlayUserAnimation, called from
 * outside the dialog, stops the actor and starts that code. When a look-up finds another focus, it
 * drops the request, so that a code chosen for one object is not started on the next.
 */
#include "game/editor/CAnimationDialog.h"

#include <cctype>
#include <cstdlib>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/editor/EditorText.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

namespace
{
// Exclusive limit: the list tries codes 1 to 699, and ApplyAnimation refuses 700 and above.
constexpr int32 kCodeLimit = 700;
// Listed without asking the graphic system for a sequence, but it still needs a name in AnimCodes.
constexpr int32 kJumpAnimation = 146;
constexpr int32 kDeadKind = 6;
constexpr int32 kWalkKind = 2;

WString AnimLabel(int32 code)
{
    const String name = AnimCodes::GetName(static_cast<AnimCode>(code));
    return (name.empty() ? WString(u"NO NAME") : ToWide(name)) + u" (" + DefaultText(code) + u")";
}

// An unsigned decimal as the whole text; none for anything else.
bool ReadCode(const WString& text, uint32& code)
{
    // The first character must be a digit because strtoul itself accepts leading blanks and a
    // sign, and would turn "-1" into a huge number. The end pointer then rejects "12a".
    const String narrow = ToNarrow(text);
    if (narrow.empty() || !std::isdigit(static_cast<unsigned char>(narrow[0])))
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(narrow.c_str(), &end, 10);
    code = static_cast<uint32>(value);
    return end && *end == '\0';
}
} // namespace

CAnimationDialog::~CAnimationDialog()
{
    m_pObject = GameObjectPtr();
}

HDLG CAnimationDialog::Create()
{
    m_bValid = false;
    // Zero means nothing chosen; PlayUserAnimation returns on it even if m_bPending is still set
    // from an earlier use of the dialog.
    m_iAnimationCode = 0;
    return CDialogOf<CAnimationDialog>::Create();
}

intptr_t CAnimationDialog::OnInitDialog(uintptr_t, intptr_t)
{
    m_bValid = LookUpSelection();
    FillList();
    return 1;
}

intptr_t CAnimationDialog::OnNotify(uintptr_t, intptr_t)
{
    m_bValid = LookUpSelection();
    return 1;
}

bool CAnimationDialog::LookUpSelection()
{
    const uint32 id = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->GetFocusId() : 0;
    if (id != m_uObjectId)
        m_bPending = false;
    m_uObjectId = id;
    // Released before the look-up, so a failed one leaves null and not the previous object.
    m_pObject = GameObjectPtr();
    if (id == 0)
    {
        SetItemText(kName, u"INVALID TARGET");
        SetItemText(kCurrent, u"NONE");
        return false;
    }
    GameObjectManager::GetInstance()->GetObject(id, &m_pObject);
    if (!m_pObject)
    {
        SetItemText(kName, u"COULD NOT GET OBJECTDATA");
        SetItemText(kCurrent, u"NONE");
        return false;
    }
    const WString name = m_pObject->HasVariable<WString>(OBJECTNAME) ? m_pObject->GetVariable<WString>(OBJECTNAME)
                                                                    : WString();
    SetItemText(kName, name + u" (ID: " + DefaultText(id) + u")");
    if (!m_pObject->HasVariable<AnimCode>(ANIMATION))
    {
        SetItemText(kCurrent, u"OBJECT HAS NO ANIMATION");
        return false;
    }
    ShowCurrentAnimation();
    if (DirectCameraControllerImpl::Exists())
    {
        DIRECTCAMERACONTROLLER()->SetInteractor(id);
        DIRECTCAMERACONTROLLER()->SetLookAt(id, String());
    }
    return true;
}

void CAnimationDialog::ShowCurrentAnimation()
{
    if (m_pObject && m_pObject->HasVariable<AnimCode>(ANIMATION))
        SetItemText(kCurrent, AnimLabel(m_pObject->GetVariable<AnimCode>(ANIMATION)));
}

void CAnimationDialog::FillList()
{
    SendDlgItemMessage(m_hWnd, kList, LB_RESETCONTENT, 0, 0);
    if (!m_bValid)
        return;
    const bool graphics = GraphicSystemImpl::Exists();
    // Starts at 1, as 0 stands for no choice in m_iAnimationCode.
    for (int32 code = 1; code < kCodeLimit; ++code)
    {
        const bool playable = code == kJumpAnimation || (graphics && GRAPHICSYSTEM()->HasAnimationSequence(m_uObjectId, code));
        const String name = AnimCodes::GetName(static_cast<AnimCode>(code));
        if (!playable || name.empty())
            continue;
        const WString label = code == kJumpAnimation ? u"jump animation (" + DefaultText(code) + u")" : AnimLabel(code);
        // The list box messages here take the address of a std::u16string, not of a character
        // array, so the label is copied into one.
        const std::u16string text(label.begin(), label.end());
        const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text));
        // The code travels as item data because rows and codes differ: if the first playable codes
        // are 3 and 8, row 1 holds 8.
        if (row == LB_ERR)
            win32::MessageBox(u"Error adding Listbox entry.", u"Error", win32::MB_OK);
        else
            SendDlgItemMessage(m_hWnd, kList, LB_SETITEMDATA, static_cast<WPARAM>(row), code);
    }
}

void CAnimationDialog::ApplyAnimation(int32 code)
{
    // Zero passes and takes the place of an earlier choice, which PlayUserAnimation then no longer
    // starts.
    if (!m_pObject || code < 0 || code >= kCodeLimit)
        return;
    // A dead actor plays nothing until it takes a code.
    if ((m_iAnimationCode == 200 || m_iAnimationCode == 226) && m_pObject->HasVariable<AnimCode>(ANIMATION))
        m_pObject->GetVariable<AnimCode>(ANIMATION) = static_cast<AnimCode>(code);
    // Set only after the test above, which needs the code chosen before this one.
    m_iAnimationCode = code;
    m_bPending = true;
}

void CAnimationDialog::ChooseSelectedEntry()
{
    const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return;
    const LPARAM code = SendDlgItemMessage(m_hWnd, kList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    SetItemText(kCode, DefaultText(code));
    // Selects the whole text, so the next key typed replaces it.
    SendDlgItemMessage(m_hWnd, kCode, EM_SETSEL, 0, -1);
    if (m_bValid)
        ApplyAnimation(static_cast<int32>(code));
}

intptr_t CAnimationDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    // Setting kCode from the program also changes its text. The remembered focus lets the
    // EN_CHANGE branch below tell typing from that, so a click in the list does not start a
    // search.
    if ((id == kList && code == LBN_SETFOCUS) || (id == kCode && code == EN_SETFOCUS))
        m_iFocusControl = id;
    // Return in the code field plays the chosen entry.
    if (id == kCode && code == EN_RETURN)
    {
        ChooseSelectedEntry();
        return 1;
    }
    switch (id)
    {
    case kClose:
        if (code == BN_CLICKED)
            CloseFromUser();
        return 1;
    case kApply:
    {
        uint32 typed = 0;
        // Typed values from 700 up all become 700, which ApplyAnimation refuses, so no unsigned
        // value is cast out of the int32 range.
        if (code == BN_CLICKED && ReadCode(GetItemText(kCode), typed) && m_bValid)
            ApplyAnimation(typed >= static_cast<uint32>(kCodeLimit) ? kCodeLimit : static_cast<int32>(typed));
        return 1;
    }
    case kList:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
        {
            const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_GETCURSEL, 0, 0);
            if (row == LB_ERR)
                return 1;
            const LPARAM chosen = SendDlgItemMessage(m_hWnd, kList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
            SetItemText(kCode, DefaultText(chosen));
            if (code == LBN_DBLCLK && m_bValid)
                ApplyAnimation(static_cast<int32>(chosen));
        }
        return 1;
    case kCode:
    {
        if (code != EN_CHANGE || m_iFocusControl != kCode)
            return 1;
        const WString text = GetItemText(kCode);
        if (text.empty())
            return 0;
        uint32 typed = 0;
        // A number selects the row carrying that code, and without a match the selection stays.
        // Other text selects the first row beginning with it.
        if (ReadCode(text, typed))
        {
            const int count = static_cast<int>(SendDlgItemMessage(m_hWnd, kList, LB_GETCOUNT, 0, 0));
            for (int row = 0; row < count; ++row)
                if (SendDlgItemMessage(m_hWnd, kList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0) ==
                    static_cast<LPARAM>(typed))
                {
                    SendDlgItemMessage(m_hWnd, kList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                    break;
                }
            return 1;
        }
        const std::u16string prefix(text.begin(), text.end());
        // LB_ERR is -1, which makes the search start at the top of the list.
        const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_FINDSTRING, static_cast<WPARAM>(LB_ERR),
                                              reinterpret_cast<LPARAM>(&prefix));
        if (row != LB_ERR)
            SendDlgItemMessage(m_hWnd, kList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        return 1;
    }
    case kUpdate:
        if (code == BN_CLICKED)
        {
            m_bValid = LookUpSelection();
            FillList();
        }
        return 1;
    default:
        return 0;
    }
}

void CAnimationDialog::PlayUserAnimation()
{
    if (!m_bValid || !m_bPending || m_iAnimationCode == 0 || !m_pObject)
        return;
    // Fetched before Stop, so the new animation is given the interactor the actor had while the
    // old one was running.
    const GameObjectPtr interactor = ActorController::GetInteractor(m_pObject);
    ActorController::Stop(m_pObject);
    const AnimCode current =
        m_pObject->HasVariable<AnimCode>(ANIMATION) ? m_pObject->GetVariable<AnimCode>(ANIMATION) : AnimCode(0);
    const AnimCode chosen = static_cast<AnimCode>(m_iAnimationCode);
    // Judged by the animation the actor has after Stop. A dead actor is made to stand instead of
    // playing the choice, and that uses up the request.
    if (AnimCodes::GetKind(current) == kDeadKind)
    {
        ActorController::StartAnimation(m_pObject, DirectActorController::kAnimStand);
        m_bPending = false;
    }
    else
    {
        ActorController::StartAnimation(m_pObject, chosen, interactor);
        GameObjectPtr guide;
        if (const GameObjectPtr avatar = DirectActorController::GetControlledActor())
            AppGameObject::GetWayGuide(&guide, avatar);
        // When the object is the way guide of the controlled avatar, the choice also goes into the
        // shared controller state.
        if (guide && guide == m_pObject)
            DirectActorController::Shared().selectedAnimation = chosen;
        if (AnimCodes::GetKind(chosen) == kWalkKind)
            ActorController::SetWalkAnimation(m_pObject, static_cast<uint32>(m_iAnimationCode));
    }
    ShowCurrentAnimation();
}
