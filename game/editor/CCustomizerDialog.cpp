/*
 * Edits the focused game object live: bars and lists show its variables, and most changes go
 * straight back into them. A 51 ms timer compares the focus id with m_nObjectId; a new id makes
 * ShowObject refill the lists and bars, an unchanged one lets ApplyColor write the colour bars.
 * The other bars write from OnNotify and the lists and buttons from OnCommand, in both cases to
 * the object looked up afresh from m_nObjectId. List rows carry a number, either an object id or
 * an index into a list, and the handlers use it to find what a row stands for. A second timer
 * paints the object's picture into a separate preview window, by way of a system-memory copy of
 * the render target.
 */
#include "game/editor/CCustomizerDialog.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ObjectPreview.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRenderedTexture.h"
#include "game/editor/CColorDialog.h"
#include "game/editor/DialogRows.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/objectwindows/ObjectAction.h"

using namespace dialogs;

namespace
{
using Texts = STDvector<String>;
using Ids = STDvector<uint32>;
using Scales = STDvector<float>;

const HashKey kChangeableBones("changeablebones");

// Id 0 and kNoObject give a null pointer without a lookup. Callers keep ids rather than pointers
// between messages and test this result, because the object may be gone by the next message.
GameObjectPtr FindObject(uint32 id)
{
    GameObjectPtr object;
    if (id && id != CCustomizerDialog::kNoObject)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// With an empty folder the text has no backslash, and AttachFromList, which splits the row text at
// its first one, ignores such a row.
WString FolderAndName(const WString& folder, const WString& name)
{
    return folder.empty() ? name : folder + u"\\" + name;
}

WString Number(int64 value)
{
    return ToWide(std::to_string(value));
}

// A float variable as a bar position: value x 100, truncated.
int Hundredths(float value)
{
    // 1.5 gives 150, and 0.999 gives 99 because the fraction is cut off, not rounded.
    return SaturatingPosition(std::trunc(static_cast<double>(value) * 100.0));
}

// The text ends in the layer or the object id: "folder\name (Layer 2)" for an attachment with
// TEXTURELAYER and a TEXTURESETINDEX of 2, "folder\name (Layer)" without the index, and
// "folder\name (57)" for another attachment whose id is 57.
WString AttachmentText(const GameObjectPtr& attachment)
{
    WString text = attachment->GetFolder() + u"\\" + attachment->GetName() + u" (";
    if (attachment->HasVariable<String>(TEXTURELAYER))
    {
        text += u"Layer";
        if (attachment->HasVariable<uint32>(TEXTURESETINDEX))
            text += u" " + Number(attachment->GetVariable<uint32>(TEXTURESETINDEX));
    }
    else
        text += Number(attachment->GetId());
    return text + u")";
}

// The texture layer (1 to 3) an attachment colours; 0 for none.
uint32 LayerOf(uint32 attachmentId)
{
    const GameObjectPtr attachment = FindObject(attachmentId);
    if (!attachment || !attachment->HasVariable<String>(TEXTURELAYER) ||
        !attachment->HasVariable<uint32>(TEXTURESETINDEX))
        return 0;
    // Indices outside 1 to 3 count as no layer: 3 is returned as it is, 4 becomes 0.
    // OnAttachmentChosen turns 0 into the base button.
    const uint32 layer = attachment->GetVariable<uint32>(TEXTURESETINDEX);
    return layer >= 1 && layer <= 3 ? layer : 0;
}

} // namespace

// Copies the render target into a lockable system-memory texture and paints the window from that,
// since a render target in video memory can't be locked for reading. The caller owns the copy: it
// is created on the first successful pass, reused afterwards and must be released by the caller.
// Later targets must have the size and format of the first, because GetRenderTargetData demands
// that both surfaces match.
bool PaintPreviewTarget(NiRenderedTexture* target, IDirect3DTexture9*& copy, HDLG window)
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    const auto* data = target ? dynamic_cast<const NiDX9TextureData*>(target->GetRendererData()) : nullptr;
    // Each lookup in this chain passes a null on, so a missing renderer, target or texture ends in
    // the one test below. The type test must come before the static_cast, as a base texture could
    // also be a cube or volume texture.
    IDirect3DBaseTexture9* base = data ? data->GetD3DTexture() : nullptr;
    if (!device || !base || base->GetType() != D3DRTYPE_TEXTURE)
        return false;
    auto* texture = static_cast<IDirect3DTexture9*>(base);
    D3DSURFACE_DESC desc;
    if (texture->GetLevelDesc(0, &desc) != D3D_OK)
        return false;
    // Only whole 32-bit colours can go into the window's bitmap.
    if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8)
        return false;
    // The pool has to be D3DPOOL_SYSTEMMEM, which GetRenderTargetData requires of its destination.
    // On failure the pointer is put back to null, so the next paint tries again.
    if (!copy && device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                       nullptr) != D3D_OK)
    {
        copy = nullptr;
        return false;
    }
    // GetSurfaceLevel adds a reference to the surface it returns. Both pointers start as null so
    // that the releases below also work when just one of the two calls succeeded.
    IDirect3DSurface9* source = nullptr;
    IDirect3DSurface9* destination = nullptr;
    bool copied = false;
    if (texture->GetSurfaceLevel(0, &source) == D3D_OK && copy->GetSurfaceLevel(0, &destination) == D3D_OK)
        copied = device->GetRenderTargetData(source, destination) == D3D_OK;
    if (source)
        source->Release();
    if (destination)
        destination->Release();
    D3DLOCKED_RECT locked;
    if (!copied || copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return false;
    // The pitch is in bytes and may be larger than the visible row, so it is turned into 32-bit
    // pixels: a pitch of 1024 bytes is a step of 256 pixels from row to row.
    const bool painted =
        PaintBitmap(window, static_cast<const std::uint32_t*>(locked.pBits), static_cast<int>(desc.Width),
                    static_cast<int>(desc.Height), locked.Pitch / 4);
    // Unlocked whether or not painting worked, because a texture left locked could not take the
    // next copy.
    copy->UnlockRect(0);
    return painted;
}

CCustomizerDialog::CCustomizerDialog() = default;

// OnDestroy frees the same two objects and sets both pointers to null, so this has work left only
// when the dialog goes away without that message.
CCustomizerDialog::~CCustomizerDialog()
{
    delete m_pPreview;
    if (m_pPreviewCopy)
        m_pPreviewCopy->Release();
    m_pPreviewCopy = nullptr;
}

// The neutral 1.0 is the answer whenever no scale is stored: no object, no lists or a bone that
// isn't named. SetBoneScale relies on this when it removes a bone whose scale returns to 1.0.
float CCustomizerDialog::GetBoneScale(uint32 objectId, const String& bone)
{
    const GameObjectPtr object = FindObject(objectId);
    if (!object || !object->HasVariable<Texts>(BONENAMELIST) || !object->HasVariable<Scales>(BONESCALELIST))
        return 1.0f;
    const Texts& names = object->GetVariable<Texts>(BONENAMELIST);
    const Scales& scales = object->GetVariable<Scales>(BONESCALELIST);
    const auto found = std::find(names.begin(), names.end(), bone);
    const std::size_t index = static_cast<std::size_t>(found - names.begin());
    // A scale list shorter than the names leaves the rest unscaled.
    return found == names.end() || index >= scales.size() ? 1.0f : scales[index];
}

bool CCustomizerDialog::SetBoneScale(uint32 objectId, const String& bone, float scale)
{
    const GameObjectPtr object = FindObject(objectId);
    if (!object || !object->HasVariable<bool>(BONESCALECHANGED) ||
        !object->HasVariable<Texts>(BONENAMELIST) || !object->HasVariable<Scales>(BONESCALELIST))
        return false;
    // The flag is raised before the lists are looked at, so it is set even when the call changes
    // no scale, such as 1.0 for a bone that has no entry.
    object->GetVariable<bool>(BONESCALECHANGED) = true;
    Texts& names = object->GetVariable<Texts>(BONENAMELIST);
    Scales& scales = object->GetVariable<Scales>(BONESCALELIST);
    // The two lists stay the same length from here on.
    scales.resize(names.size(), 1.0f);
    const auto found = std::find(names.begin(), names.end(), bone);
    // The index is worked out before any erase, because erasing from the names invalidates the
    // iterator it comes from.
    const std::size_t index = static_cast<std::size_t>(found - names.begin());
    if (found == names.end())
    {
        if (scale != 1.0f)
        {
            names.push_back(bone);
            scales.push_back(scale);
        }
    }
    else if (scale == 1.0f)
    {
        // Both lists must lose the same index, or the scales behind it would belong to the wrong
        // bones.
        names.erase(found);
        scales.erase(scales.begin() + static_cast<std::ptrdiff_t>(index));
    }
    else
        scales[index] = scale;
    return true;
}

intptr_t CCustomizerDialog::OnInitDialog(uintptr_t, intptr_t)
{
    SetTimer(m_hWnd, kSelectionTimer, 51);
    // With kNoObject as the shown id, the first selection tick that finds a different focus id
    // runs ShowObject and fills the dialog.
    m_nObjectId = kNoObject;
    FillIndependentObjects();
    EnableWindow(GetDlgItem(m_hWnd, kSelectAttachment), false);
    m_nChooserColor = 0;
    CheckDlgButton(m_hWnd, kBase, BST_CHECKED);
    for (int id : {kRed, kGreen, kBlue})
    {
        // TBM_SETRANGE takes the minimum in the low word and the maximum in the high word of one
        // value; the 1 asks for a redraw.
        SendDlgItemMessage(m_hWnd, id, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 255)));
        SetBarPosition(id, 255);
    }
    // This range and those for gloss, fur length and morph scale are in hundredths, so 400 here
    // means a scale of 4.0. The life bar counts steps of 200 instead: its 15000 stands for a
    // LIFECOUNT of 3,000,000, which would not fit the 16 bits of a range limit.
    SendDlgItemMessage(m_hWnd, kBoneScale, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 400)));
    SendDlgItemMessage(m_hWnd, kLife, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 15000)));
    SendDlgItemMessage(m_hWnd, kGloss, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 500)));
    SendDlgItemMessage(m_hWnd, kFurLength, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 200)));
    SendDlgItemMessage(m_hWnd, kMorphScale, TBM_SETRANGE, 1, static_cast<LPARAM>(MakeWParam(0, 200)));
    ShowBar(kBoneScale, kBoneScaleText, 100, true);
    ShowBar(kLife, kLifeText, 0, false);
    ShowBar(kGloss, kGlossText, 0, false);
    ShowBar(kFurLength, kFurLengthText, 0, false);
    ShowBar(kMorphScale, kMorphScaleText, 100, false);
    SetTimer(m_hWnd, kPreviewTimer, 25);
    m_bDesignatedBonesOnly = false;

    m_hPreviewWnd = CreatePopupWindow(u"Preview", kPreviewSize, kPreviewSize, m_hParent, &PreviewProcedure);
    m_pPreview = new ObjectPreview();
    if (!m_pPreview->Initialize(kPreviewSize, kPreviewSize) || !m_pPreview->m_spTexture)
    {
        // Without a renderer the dialog works without its picture.
        delete m_pPreview;
        m_pPreview = nullptr;
    }
    return 1;
}

// The timers stop first, so that no tick is asked for while the preview and its window are being
// taken down. The pointers are cleared after freeing because the destructor looks at them again.
intptr_t CCustomizerDialog::OnDestroy(uintptr_t, intptr_t)
{
    for (uintptr_t timer : {kSelectionTimer, kTextureTimer, kPreviewTimer})
        KillTimer(m_hWnd, timer);
    m_aBoneNames.clear();
    if (m_pPreviewCopy)
        m_pPreviewCopy->Release();
    m_pPreviewCopy = nullptr;
    delete m_pPreview;
    m_pPreview = nullptr;
    // The preview's procedure only hides it on WM_DESTROY; the layer frees it all the same.
    if (m_hPreviewWnd)
        DestroyWindow(m_hPreviewWnd);
    m_hPreviewWnd = 0;
    return 1;
}

intptr_t CCustomizerDialog::PreviewProcedure(HDLG window, uint32 message, uintptr_t, intptr_t)
{
    // Closing only hides the preview: "Show Preview Window" brings it back. Everything else
    // gets the default processing.
    if (message != WM_CLOSE && message != WM_DESTROY)
        return 0;
    ShowWindow(window, SW_HIDE);
    return 1;
}

// The label shows the bare bar position, which suits the bars in hundredths. The life bar isn't
// filled through here because its label shows the full LIFECOUNT rather than the position.
void CCustomizerDialog::ShowBar(int bar, int text, int position, bool enable)
{
    SetBarPosition(bar, position);
    SetDlgItemText(m_hWnd, text, Number(position));
    EnableWindow(GetDlgItem(m_hWnd, bar), enable);
}

void CCustomizerDialog::SetTitle(uint32 id)
{
    const GameObjectPtr object = FindObject(id);
    if (!object)
    {
        SetWindowText(m_hWnd, u"Customizer");
        return;
    }
    const WString title = u"Customizer - selected obj: " + object->GetFolder() + u"/" + object->GetName();
    SetWindowText(m_hWnd, title);
}

// Clears what depends on the shown object. The list of independent objects stays, as it comes from
// the data folders and is filled once in OnInitDialog.
void CCustomizerDialog::ClearObjectLists()
{
    for (int id : {kBones, kModelAttachments, kAttachments, kTextures, kFurTextures, kMorphs})
        dialogrows::Clear(m_hWnd, id);
    for (int id : {kLife, kGloss, kFurLength, kMorphScale})
        EnableWindow(GetDlgItem(m_hWnd, id), false);
    // The rows of the bone list hold indices into this vector, so the two are emptied together.
    m_aBoneNames.clear();
}

intptr_t CCustomizerDialog::OnTimer(uintptr_t wParam, intptr_t)
{
    if (wParam == kTextureTimer)
    {
        // A timer repeats until it is killed, and this one is meant to fire once. OnNotify starts
        // it again on each life move, which puts the refill of the texture list half a second
        // after the last move.
        KillTimer(m_hWnd, kTextureTimer);
        FillTextures(kTextures, TEXTURELIST);
        return 1;
    }
    if (wParam == kPreviewTimer)
    {
        // A hidden preview costs no rendering; its timer goes on running and painting resumes when
        // the window is shown.
        if (IsWindowVisible(m_hPreviewWnd))
            PaintPreview();
        return 1;
    }
    // The focus is polled, so a selection made anywhere in the editor is picked up here. Loading
    // an object and applying the colour are alternatives: the tick that fills the bars does not
    // also write them back.
    const uint32 selected = FOCUSSYSTEM()->GetFocusId();
    if (selected != m_nObjectId)
        ShowObject(selected);
    else
        ApplyColor();
    PaintSolid(m_hWnd, kSwatch,
               RGB(static_cast<uint8>(GetBarPosition(kRed)), static_cast<uint8>(GetBarPosition(kGreen)),
                   static_cast<uint8>(GetBarPosition(kBlue))));
    return 1;
}

// Loads everything the dialog shows for an object. An id without an object leaves empty lists,
// white colour bars, the plain title and an empty preview.
void CCustomizerDialog::ShowObject(uint32 id)
{
    ClearObjectLists();
    // Has to be set before the fill methods below, which take the object from this member rather
    // than from a parameter.
    m_nObjectId = id;
    m_bColorMoved = false;
    const GameObjectPtr object = FindObject(id);
    if (!object)
    {
        if (m_pPreview)
        {
            m_pPreview->Clear();
            m_pPreview->CreateTarget(kPreviewSize, kPreviewSize);
        }
        SetTitle(0);
        SetColorSliders(m_hWnd, 255, 255, 255);
        for (int bar : {kRed, kGreen, kBlue})
            SetBarPosition(bar, 255);
        return;
    }
    ShowLayerColor();
    FillBones();
    FillTextures(kTextures, TEXTURELIST);
    FillTextures(kFurTextures, FURTEXTURELIST);
    SetTitle(id);
    // If SetObject does not accept the object, the preview falls back on a graphic of the object's
    // own.
    if (m_pPreview && !m_pPreview->SetObject(id))
        m_pPreview->SetObjectOwnGraphic(id);
    FillModelAttachments();
    FillAttachments();
    if (object->HasVariable<int64>(LIFECOUNT))
    {
        const int64 life = object->GetVariable<int64>(LIFECOUNT);
        // A LIFECOUNT of 1,234,567 puts the bar at 6172, while the label keeps the exact number.
        // Values over 3,000,000 leave the bar at its end, and the variable is unchanged until the
        // designer moves the bar.
        SetBarPosition(kLife, static_cast<int>(std::clamp<int64>(life / 200, 0, 15000)));
        SetDlgItemText(m_hWnd, kLifeText, Number(life));
        EnableWindow(GetDlgItem(m_hWnd, kLife), true);
    }
    // Pairs each float variable with its bar and label. ClearObjectLists has disabled these bars,
    // so one whose variable the object lacks stays disabled.
    const struct
    {
        HashKey key;
        int bar, text;
    } floats[] = {{GLOSSINESS, kGloss, kGlossText},
                  {FURLENGTH, kFurLength, kFurLengthText},
                  {MORPHSCALE, kMorphScale, kMorphScaleText}};
    for (const auto& each : floats)
        if (object->HasVariable<float>(each.key))
            ShowBar(each.bar, each.text, Hundredths(object->GetVariable<float>(each.key)), true);
    // Without a morph scale its bar stands at the neutral 100.
    if (!object->HasVariable<float>(MORPHSCALE))
        ShowBar(kMorphScale, kMorphScaleText, 100, false);
    if (object->HasVariable<Texts>(GRAPHICARRAY) && object->HasVariable<String>(MORPHSTATE))
    {
        for (const String& state : object->GetVariable<Texts>(GRAPHICARRAY))
            dialogrows::Add(m_hWnd, kMorphs, ToWide(state), 0);
        ChooseRow(kMorphs, false, ToWide(object->GetVariable<String>(MORPHSTATE)));
    }
}

// Lists the entries of the data folders whose parameters contain "parentnodename". It reads the
// parameters of each entry it visits, so it runs once at opening and not per object.
void CCustomizerDialog::FillIndependentObjects()
{
    dialogrows::Clear(m_hWnd, kIndependent);
    if (!DataImpl::Exists())
        return;
    DataImpl* data = DATA();
    DataNameSet folders;
    data->GetFolderNames(folders);
    for (const WString& folder : folders)
    {
        // The prefix test skips any folder whose name begins with "menu", not just one of exactly
        // that name.
        if (folder == u"." || folder == u".." || folder == u"config" || folder.starts_with(u"menu"))
            continue;
        const DataFolderName folderName(folder);
        const uint32 count = data->GetEntryCount(folderName);
        for (uint32 index = 0; index < count; ++index)
        {
            const WString entry = data->GetEntryName(folderName, index);
            // SelectParameters makes the entry current and GetCurrentParameters reads from the
            // current one, so the selection must succeed before the parameters are looked at.
            if (entry.empty() || !data->SelectParameters(folderName, DataEntryName(entry)))
                continue;
            const ParameterSet* parameters = data->GetCurrentParameters();
            if (parameters && parameters->count("parentnodename"))
                dialogrows::Add(m_hWnd, kIndependent, FolderAndName(folder, entry), 0);
        }
    }
}

// Offers the entries that CheckAttachment accepts for this object. Unlike the other fill methods
// it does not clear its list, so it depends on ClearObjectLists having run, as it has in
// ShowObject; a second call alone would double the rows.
void CCustomizerDialog::FillModelAttachments()
{
    const GameObjectPtr object = FindObject(m_nObjectId);
    if (!object || !DataImpl::Exists())
        return;
    WStringList folders;
    if (object->HasVariable<Texts>(ADDITIONALATTACHMENTFOLDERLIST))
        for (const String& folder : object->GetVariable<Texts>(ADDITIONALATTACHMENTFOLDERLIST))
            folders.push_back(ToWide(folder));
    folders.push_back(object->GetFolder());
    // The model's own sub-folder.
    folders.push_back(object->GetFolder() + u"\\" + object->GetName());
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    for (const WString& folder : folders)
    {
        const DataFolderName folderName(folder);
        const uint32 count = DATA()->GetEntryCount(folderName);
        for (uint32 index = 0; index < count; ++index)
        {
            const WString name = DATA()->GetEntryName(folderName, index);
            // Declared inside the loop so that every entry is checked with a fresh one. Just the
            // yes or no of the check is used here.
            Config config;
            if (!name.empty() && links->CheckAttachment(folder, object, config, name))
                dialogrows::Add(m_hWnd, kModelAttachments, FolderAndName(folder, name), 0);
        }
    }
}

// Gathers limbs, children and layers into one list, with the object id as row data. Ids whose
// object no longer exists get no row.
void CCustomizerDialog::FillAttachments()
{
    dialogrows::Clear(m_hWnd, kAttachments);
    const GameObjectPtr object = FindObject(m_nObjectId);
    if (!object)
        return;
    for (HashKey list : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
    {
        if (!object->HasVariable<Ids>(list))
            continue;
        for (uint32 id : object->GetVariable<Ids>(list))
            if (const GameObjectPtr attachment = FindObject(id))
                dialogrows::Add(m_hWnd, kAttachments, AttachmentText(attachment), id);
    }
    // The layer buttons work only for an object that has LAYERIDLIST, even if that list is empty.
    const bool layers = object->HasVariable<Ids>(LAYERIDLIST);
    for (int id : {kLayer1, kLayer2, kLayer3})
        EnableWindow(GetDlgItem(m_hWnd, id), layers);
    EnableWindow(GetDlgItem(m_hWnd, kSelectAttachment), dialogrows::Selected(m_hWnd, kAttachments) >= 0);
}

// Rebuilds the rows and m_aBoneNames together. It is called for a new object and when the filter
// box changes.
void CCustomizerDialog::FillBones()
{
    dialogrows::Clear(m_hWnd, kBones);
    m_aBoneNames.clear();
    const GameObjectPtr object = FindObject(m_nObjectId);
    if (!object)
        return;
    // The bones of the graphic's skeleton; an object without a drawn skeleton (no renderer,
    // not loaded) offers the bones it names: its scaled ones and those offered for scaling.
    Texts bones;
    if (GraphicSystemImpl::Exists())
        if (const auto* graphic =
                dynamic_cast<const GraphicObjectKFM*>(GRAPHICSYSTEM()->GetGraphicObject(m_nObjectId)))
            graphic->GetBoneNames(bones);
    if (bones.empty())
        for (HashKey list : {BONENAMELIST, kChangeableBones})
            if (object->HasVariable<Texts>(list))
                for (const String& bone : object->GetVariable<Texts>(list))
                    if (std::find(bones.begin(), bones.end(), bone) == bones.end())
                        bones.push_back(bone);
    const bool designatedOnly = IsDlgButtonChecked(m_hWnd, kDesignatedOnly) == BST_CHECKED;
    // With the filter on, an object without this variable shows no bones at all, because nothing
    // is designated.
    const Texts* designated = object->HasVariable<Texts>(kChangeableBones)
                                  ? &object->GetVariable<Texts>(kChangeableBones)
                                  : nullptr;
    for (const String& bone : bones)
    {
        if (designatedOnly &&
            (!designated || std::find(designated->begin(), designated->end(), bone) == designated->end()))
            continue;
        // The name is stored before the row is added, so size minus one is its own index. Filtered
        // bones take no index: if the first of three is left out, the other two get 0 and 1.
        m_aBoneNames.push_back(bone);
        dialogrows::Add(m_hWnd, kBones, ToWide(bone), static_cast<intptr_t>(m_aBoneNames.size() - 1));
    }
}

// The row data is the position in the texture list, which OnCommand later writes into TEXTUREINDEX
// or FURTEXTUREINDEX.
void CCustomizerDialog::FillTextures(int id, HashKey list)
{
    dialogrows::Clear(m_hWnd, id);
    const GameObjectPtr object = FindObject(m_nObjectId);
    if (!object || !object->HasVariable<Texts>(list))
        return;
    const Texts& textures = object->GetVariable<Texts>(list);
    for (std::size_t index = 0; index < textures.size(); ++index)
        dialogrows::Add(m_hWnd, id, ToWide(textures[index]), static_cast<intptr_t>(index));
}

HashKey CCustomizerDialog::CheckedColorKey() const
{
    if (IsDlgButtonChecked(m_hWnd, kLayer1) == BST_CHECKED)
        return COLORFORTEXSET1;
    if (IsDlgButtonChecked(m_hWnd, kLayer2) == BST_CHECKED)
        return COLORFORTEXSET2;
    if (IsDlgButtonChecked(m_hWnd, kLayer3) == BST_CHECKED)
        return COLORFORTEXSET3;
    if (IsDlgButtonChecked(m_hWnd, kFur) == BST_CHECKED)
        return COLORFUR;
    // Reached for the base button and also when none is checked, so a key is returned in every
    // case.
    return COLORFORTEXSET0;
}

// Loads the bars from the colour of the checked layer, or white if the object has none for it.
// Clearing m_bColorMoved at the end keeps a mere change of layer from writing the rounded bar
// values back.
void CCustomizerDialog::ShowLayerColor()
{
    const GameObjectPtr object = FindObject(m_nObjectId);
    const HashKey key = CheckedColorKey();
    NiColorA color(1.0f, 1.0f, 1.0f, 1.0f);
    if (object && object->HasVariable<NiColorA>(key))
        color = object->GetVariable<NiColorA>(key);
    // A component of 0.5 becomes 127, since 127.5 is cut off, and one above 1.0 stands at 255.
    auto toBar = [](float component)
    { return static_cast<int>(std::clamp(std::trunc(component * 255.0f), 0.0f, 255.0f)); };
    SetBarPosition(kRed, toBar(color.r));
    SetBarPosition(kGreen, toBar(color.g));
    SetBarPosition(kBlue, toBar(color.b));
    m_bColorMoved = false;
}

void CCustomizerDialog::ApplyColor()
{
    bool moved = false;
    // TakeUserMove stands before the || so that it is called for all three bars; the other way
    // round, the first moved bar would keep the rest from being asked.
    for (int bar : {kRed, kGreen, kBlue})
        moved = TakeUserMove(bar) || moved;
    // Once set, the flag holds until another layer or object is shown, so later ticks go on
    // writing the bar values.
    m_bColorMoved = m_bColorMoved || moved;
    if (!m_bColorMoved)
        return;
    const GameObjectPtr object = FindObject(m_nObjectId);
    const HashKey key = CheckedColorKey();
    if (!object || !object->HasVariable<NiColorA>(key))
        return;
    // All three components are written even if one bar moved, so an untouched 0.5 becomes 127/255,
    // about 0.498. Alpha keeps its value.
    NiColorA& color = object->GetVariable<NiColorA>(key);
    color.r = static_cast<float>(GetBarPosition(kRed)) / 255.0f;
    color.g = static_cast<float>(GetBarPosition(kGreen)) / 255.0f;
    color.b = static_cast<float>(GetBarPosition(kBlue)) / 255.0f;
}

intptr_t CCustomizerDialog::OnNotify(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(wParam);
    const GameObjectPtr object = FindObject(m_nObjectId);
    switch (id)
    {
    case kRed:
    case kGreen:
    case kBlue:
        // Relies on the ids of the three labels following one another in the same order as those
        // of the bars.
        SetDlgItemText(m_hWnd, id - kRed + kRedText, Number(GetBarPosition(id)));
        return 1;
    case kBoneScale:
        ApplyBoneSlider();
        return 1;
    case kLife:
        // Only the designer's move writes: the shown value is LIFECOUNT rounded down.
        if (object && object->HasVariable<int64>(LIFECOUNT) && TakeUserMove(kLife))
        {
            const int64 life = static_cast<int64>(GetBarPosition(kLife)) * 200;
            SetDlgItemText(m_hWnd, kLifeText, Number(life));
            object->GetVariable<int64>(LIFECOUNT) = life;
            // Setting a timer that is already running restarts it, so a long drag leads to one
            // refill of the texture list after it ends.
            SetTimer(m_hWnd, kTextureTimer, 500);
        }
        return 1;
    case kGloss:
    case kFurLength:
    case kMorphScale:
    {
        const HashKey key = id == kGloss ? GLOSSINESS : id == kFurLength ? FURLENGTH : MORPHSCALE;
        const int text = id == kGloss ? kGlossText : id == kFurLength ? kFurLengthText : kMorphScaleText;
        if (object && object->HasVariable<float>(key))
        {
            // Values put on the bar by ShowBar are not meant to be written back, as they were
            // truncated to hundredths. A move to 150 stores 1.5.
            if (TakeUserMove(id))
            {
                object->GetVariable<float>(key) = static_cast<float>(GetBarPosition(id)) * 0.01f;
                SetDlgItemText(m_hWnd, text, Number(GetBarPosition(id)));
            }
        }
        else if (id == kMorphScale && GetBarPosition(kMorphScale) != 100)
            ShowBar(kMorphScale, kMorphScaleText, 100, false);
        return 1;
    }
    default:
        return 0;
    }
}

// The label is read back through GetBoneScale instead of taken from the bar, so it shows what was
// stored: on an object without the scale lists it says 100 wherever the bar stands.
void CCustomizerDialog::ApplyBoneSlider()
{
    const intptr_t record = dialogrows::SelectedData(m_hWnd, kBones);
    if (!TakeUserMove(kBoneScale) || record < 0 || static_cast<std::size_t>(record) >= m_aBoneNames.size())
        return;
    const String& bone = m_aBoneNames[static_cast<std::size_t>(record)];
    SetBoneScale(m_nObjectId, bone, static_cast<float>(GetBarPosition(kBoneScale)) * 0.01f);
    SetDlgItemText(m_hWnd, kBoneScaleText, Number(Hundredths(GetBoneScale(m_nObjectId, bone))));
}

// Resetting all goes through the rows of the list, so bones hidden by the designated filter keep
// their scales. Setting 1.0 removes a bone's entry; it does not store a 1.0.
void CCustomizerDialog::ResetBones(bool all)
{
    if (all)
    {
        for (int row = 0; row < dialogrows::Count(m_hWnd, kBones); ++row)
        {
            const intptr_t record = dialogrows::Data(m_hWnd, kBones, row);
            if (record < 0 || static_cast<std::size_t>(record) >= m_aBoneNames.size())
                break;
            SetBoneScale(m_nObjectId, m_aBoneNames[static_cast<std::size_t>(record)], 1.0f);
        }
    }
    else
    {
        const intptr_t record = dialogrows::SelectedData(m_hWnd, kBones);
        if (record < 0 || static_cast<std::size_t>(record) >= m_aBoneNames.size())
            return;
        SetBoneScale(m_nObjectId, m_aBoneNames[static_cast<std::size_t>(record)], 1.0f);
    }
    ShowBar(kBoneScale, kBoneScaleText, 100, true);
}

// Unchecks the other four along with checking one, so CheckedColorKey finds a single answer. The
// bars do not follow by themselves; ShowLayerColor has to be called afterwards to load them.
void CCustomizerDialog::CheckLayer(int button)
{
    for (int id : {kBase, kLayer1, kLayer2, kLayer3, kFur})
        CheckDlgButton(m_hWnd, id, id == button ? BST_CHECKED : BST_UNCHECKED);
}

// Takes the first row that colours the layer. If there is none, the selection and the select
// button stay as they were.
void CCustomizerDialog::ChooseLayerAttachment(int layer)
{
    for (int row = 0; row < dialogrows::Count(m_hWnd, kAttachments); ++row)
        if (LayerOf(static_cast<uint32>(dialogrows::Data(m_hWnd, kAttachments, row))) ==
            static_cast<uint32>(layer))
        {
            SendDlgItemMessage(m_hWnd, kAttachments, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            // LB_SETCURSEL sends no LBN_SELCHANGE, so OnAttachmentChosen does not run and the
            // button is enabled here.
            EnableWindow(GetDlgItem(m_hWnd, kSelectAttachment), true);
            return;
        }
}

void CCustomizerDialog::OnAttachmentChosen()
{
    const intptr_t chosen = dialogrows::SelectedData(m_hWnd, kAttachments);
    EnableWindow(GetDlgItem(m_hWnd, kSelectAttachment), chosen >= 0);
    if (chosen < 0)
        return;
    const uint32 layer = LayerOf(static_cast<uint32>(chosen));
    // The layer buttons must have consecutive ids: layer 2 gives kLayer1 + 2 - 1, which is
    // kLayer2.
    CheckLayer(layer ? kLayer1 + static_cast<int>(layer) - 1 : kBase);
    if (layer)
        ShowLayerColor();
}

// Attaches the chosen entry in one of two ways: through an inventory, if the target has its own or
// is an actor of the current user, or else directly with Customization::AttachItem.
void CCustomizerDialog::AttachFromList(int id)
{
    const WString text = GetChosenRow(id, false);
    const std::size_t split = text.find(u'\\');
    // The target is the object in focus now, which can differ from m_nObjectId until the next
    // selection tick.
    const uint32 targetId = FOCUSSYSTEM()->GetFocusId();
    const GameObjectPtr target = FindObject(targetId);
    if (split == WString::npos || !target)
        return;
    const WString folder = text.substr(0, split);
    const WString name = text.substr(split + 1);
    GameObjectPtr item;
    const ObjectsHost::CurrentUser user = ObjectsHost::Get()->GetCurrentUser();
    // The target's own inventory takes precedence. The avatar's inventory is used when the target
    // is another object that counts as the user's actor, and the item is then equipped on that
    // target.
    const bool ownInventory = target->HasVariable<bool>(INVENTORY) && target->GetVariable<bool>(INVENTORY);
    const bool userActor = !ownInventory && user.avatar && user.avatar->GetId() != targetId &&
                           ObjectsHost::Get()->IsUserActor(user.avatar->GetId(), targetId);
    if (ownInventory || userActor)
    {
        const uint32 ownerId = ownInventory ? targetId : user.avatar->GetId();
        AppGameObject::CreateObject(item, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        if (!item)
            return;
        if (!Inventory::AddItemToInventory(ownerId, item->GetId(), true))
        {
            // An item the owner may not take is not left lying about.
            AppGameObject::DestroyObject(item->GetId(), false, 0);
            return;
        }
        Inventory::EquipItem(ownerId, item->GetId(), ownInventory ? 0 : targetId, true, true, true);
    }
    else
    {
        Customization::AttachItem(&item, targetId, name, folder, Customization::kReplace);
        if (!item)
            return;
        AppGameObject::Activate(item, true);
    }
    // FillAttachments reads m_nObjectId, so the target is put there for the call. The old id must
    // come back afterwards: if the focus has moved, the next tick still sees a difference and
    // loads the whole object, not just this list.
    const uint32 shown = m_nObjectId;
    m_nObjectId = targetId;
    FillAttachments();
    m_nObjectId = shown;
}

void CCustomizerDialog::DestroyChosenAttachment()
{
    const int row = dialogrows::Selected(m_hWnd, kAttachments);
    if (row < 0)
        return;
    const uint32 id = static_cast<uint32>(dialogrows::Data(m_hWnd, kAttachments, row));
    // The row goes only after the object was really destroyed; otherwise the list would lose an
    // attachment that still exists.
    if (!AppGameObject::DestroyObject(id, false, 0))
        return;
    SendDlgItemMessage(m_hWnd, kAttachments, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    if (dialogrows::Count(m_hWnd, kAttachments) == 0 || dialogrows::Selected(m_hWnd, kAttachments) < 0)
        EnableWindow(GetDlgItem(m_hWnd, kSelectAttachment), false);
}

// Stores the chosen state and then takes the object out of its place and puts it back, so that its
// graphic is set up again with the new state. MORPHSTATE must therefore be written before that
// step.
void CCustomizerDialog::ApplyMorphState()
{
    const GameObjectPtr object = FindObject(m_nObjectId);
    const WString chosen = GetChosenRow(kMorphs, false);
    if (!object || chosen.empty() || !object->HasVariable<Texts>(GRAPHICARRAY) ||
        !object->HasVariable<String>(MORPHSTATE))
        return;
    const String state = ToNarrow(chosen);
    const Texts& states = object->GetVariable<Texts>(GRAPHICARRAY);
    // A state the object does not offer names no graphic: nothing to set up.
    if (std::find(states.begin(), states.end(), state) == states.end())
        return;
    object->GetVariable<String>(MORPHSTATE) = state;
    if (!GraphicSystemImpl::Exists())
        return;
    // An attached object is renewed through its parent link, a free one through the scene, and one
    // that is in neither just keeps the new state.
    const uint32 parent = object->HasVariable<uint32>(PARENTID) ? object->GetVariable<uint32>(PARENTID) : 0;
    if (parent)
    {
        ObjectSubordinator* links = ObjectSubordinator::GetInstance();
        // Attached again only if it was detached, so a failed detach does not lead to a second
        // attachment.
        if (links->Detach(object->GetId()))
            links->Attach(parent, object->GetId());
    }
    else if (GRAPHICSYSTEM()->IsInScene(object))
    {
        GRAPHICSYSTEM()->RemoveFromScene(object->GetId());
        GRAPHICSYSTEM()->AddToScene(object);
    }
}

void CCustomizerDialog::OpenChooser()
{
    if (!FindObject(m_nObjectId))
        return;
    COLORREF color = m_nChooserColor;
    if (!ChooseColor(m_hWnd, color, m_aCustomColors))
        return;
    // This moves the bars and writes nothing to the object; the colour reaches it through
    // ApplyColor on a later selection tick. The reset button takes the same way with white.
    SetColorSliders(m_hWnd, GetRValue(color), GetGValue(color), GetBValue(color));
}

bool CCustomizerDialog::PaintPreview()
{
    if (!m_pPreview || !m_hPreviewWnd)
        return false;
    // A scene graphic that went with its object (destroyed, reloaded) is not drawn from.
    if (m_pPreview->m_pGraphic && m_pPreview->m_uOwnership == ObjectPreview::kOwnerScene &&
        (!GraphicSystemImpl::Exists() || !m_pPreview->m_spObject ||
         GRAPHICSYSTEM()->GetGraphicObject(m_pPreview->m_spObject->GetId()) != m_pPreview->m_pGraphic))
    {
        // The graphic pointer is compared with the scene's current one for the object but not
        // followed, since the graphic behind it may be gone. Clear must run before Render, which
        // would draw from it.
        m_pPreview->Clear();
        m_pPreview->CreateTarget(kPreviewSize, kPreviewSize);
    }
    // Nothing shown: the target keeps the background it was cleared to.
    if (m_pPreview->m_pGraphic)
        m_pPreview->Render(true);
    return PaintPreviewTarget(m_pPreview->m_spTexture.Get(), m_pPreviewCopy, m_hPreviewWnd);
}

// The low word of wParam is the control and the high word its notification code. 1 means the
// command was handled here, 0 that the control is unknown to this dialog.
intptr_t CCustomizerDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    const GameObjectPtr object = FindObject(m_nObjectId);
    switch (id)
    {
    case kIndependent:
    case kModelAttachments:
        if (code == LBN_DBLCLK)
            AttachFromList(id);
        return 1;
    case kAttachments:
        if (code == LBN_SELCHANGE)
            OnAttachmentChosen();
        else if (code == LBN_DBLCLK)
            DestroyChosenAttachment();
        return 1;
    case kSelectAttachment:
    {
        const intptr_t chosen = dialogrows::SelectedData(m_hWnd, kAttachments);
        // The title changes at once, while the lists and bars follow when the selection timer
        // finds a different focus id.
        if (chosen >= 0 && ObjectAction::SelectObject(static_cast<uint32>(chosen), true))
            SetTitle(static_cast<uint32>(chosen));
        return 1;
    }
    case kBones:
        if (code == LBN_SELCHANGE)
        {
            const intptr_t record = dialogrows::SelectedData(m_hWnd, kBones);
            if (record >= 0 && static_cast<std::size_t>(record) < m_aBoneNames.size())
                ShowBar(kBoneScale, kBoneScaleText,
                        Hundredths(GetBoneScale(m_nObjectId, m_aBoneNames[static_cast<std::size_t>(record)])),
                        true);
        }
        return 1;
    case kDesignatedOnly:
    {
        const bool checked = IsDlgButtonChecked(m_hWnd, kDesignatedOnly) == BST_CHECKED;
        // The list is refilled only if the box really changed, because a refill drops the selected
        // bone.
        if (checked != m_bDesignatedBonesOnly)
            FillBones();
        m_bDesignatedBonesOnly = checked;
        return 1;
    }
    case kResetBone:
    case kResetAllBones:
        ResetBones(id == kResetAllBones);
        return 1;
    case kTextures:
    case kFurTextures:
        if (code == LBN_DBLCLK && object)
        {
            const HashKey key = id == kTextures ? TEXTUREINDEX : FURTEXTUREINDEX;
            // A negative number means no row is selected, and the variable is then left alone.
            const intptr_t index = dialogrows::SelectedData(m_hWnd, id);
            if (index >= 0 && object->HasVariable<int32>(key))
                object->GetVariable<int32>(key) = static_cast<int32>(index);
        }
        return 1;
    case kResetTexture:
    case kResetFurTexture:
    {
        const HashKey key = id == kResetTexture ? TEXTUREINDEX : FURTEXTUREINDEX;
        // -1 is no valid row index, so it can't be confused with a texture chosen from the list.
        if (object && object->HasVariable<int32>(key))
            object->GetVariable<int32>(key) = -1;
        return 1;
    }
    case kSwatch:
        if (code == STN_CLICKED)
            OpenChooser();
        return 1;
    case kResetColor:
        SetColorSliders(m_hWnd, 255, 255, 255);
        return 1;
    case kBase:
    case kFur:
        ShowLayerColor();
        return 1;
    case kLayer1:
    case kLayer2:
    case kLayer3:
        ShowLayerColor();
        // Layer numbers start at 1 and the button ids are consecutive, so kLayer3 gives 3.
        ChooseLayerAttachment(id - kLayer1 + 1);
        return 1;
    case kResetGloss:
        // Only the bar is moved here; GLOSSINESS is written in OnNotify, where position 100 means
        // 1.0.
        SendDlgItemMessage(m_hWnd, kGloss, TBM_SETPOS, 1, 100);
        return 1;
    case kResetFurLength:
        // Works like the gloss reset: position 40 stands for a fur length of 0.4.
        SendDlgItemMessage(m_hWnd, kFurLength, TBM_SETPOS, 1, 40);
        return 1;
    case kMorphs:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            ApplyMorphState();
        return 1;
    case kShowPreview:
        // SW_SHOWNA shows the window without activating it, so the keyboard focus stays where it
        // was.
        if (m_hPreviewWnd)
            ShowWindow(m_hPreviewWnd, SW_SHOWNA);
        return 1;
    default:
        return 0;
    }
}
