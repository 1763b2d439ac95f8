/*
 * Runs the glossary window, which shows a name, a scrolling description and a rendered picture of
 * one object. BuildControls wires the layout once, and until it has succeeded the showing, opening
 * and turning methods return at once. ShowEntry makes an object of its own for the picture, while
 * ShowExistingObject borrows one the game already has; both set the texts, replace the preview and
 * end in PresentPreview, which puts the rendered texture into a picture. While the window is open
 * a tick handler renders the preview again, so angle and zoom changed by the buttons show at the
 * next tick. Close and Reset release the picture, the preview and the objects made for it.
 */
#include "game/frontend/GuiGlossary.h"

#include <algorithm>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/ObjectPreview.h"
#include "base/graphics/RadarTexture.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiRenderedTexture.h"
#include "game/actors/ActorController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"

GuiGlossary* GUIGLOSSARY()
{
    return GuiGlossary::Instance();
}

namespace
{
// These three are cast to AnimCode and handed to ActorController::StartAnimation, so they must
// stay in step with the animation codes.
constexpr int32 kGlossaryStand = 110;
constexpr int32 kGlossaryWalk = 114;
constexpr int32 kGlossarySwim = 134;
constexpr float kGlossaryTurn = 5.0f;
// A factor, not an amount: zooming out multiplies by it and zooming in divides by it, so one step
// each way cancels out above the minimum.
constexpr float kGlossaryZoomStep = 0.9f;
constexpr float kGlossaryMinZoom = 0.1f;
constexpr uint32 kGlossaryTextureSize = 1024;
constexpr int32 kGlossaryEscape = 27;
constexpr int32 kGlossaryWaitCursor = 5;
constexpr int32 kGlossaryArrowCursor = 2;

// Id 0 counts as no object and is not looked up; the result is then an empty pointer, which
// callers must test.
GameObjectPtr GlossaryObject(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

GuiGlossary::GuiGlossary() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"glossary") {}

// The tick handler goes first because its callback points at this window. The holder was made
// without a parent, so it is deleted here.
GuiGlossary::~GuiGlossary()
{
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
    ClearPreview();
    delete m_pHolder;
}

// Four keys must be present with the right type, though their values are not read here; if one is
// missing the result is false and no member has changed. The three object keys are optional, and
// without them the members keep the values they had.
bool GuiGlossary::ReadStyle(Config& style)
{
    for (const char* key : {"guiitemsresizetime", "guiitemsshowing"})
        if (!style.HasValue<uint16>(key))
            return false;
    for (const char* key : {"guiitemsresizover", "guiitemsresizepressed"})
        if (!style.HasValue<float>(key))
            return false;
    if (style.HasValue<NiPoint3>("objectoffset"))
        m_kObjectOffset = style.GetValue<NiPoint3>("objectoffset", nullptr, m_kObjectOffset);
    if (style.HasValue<NiColorA>("objectbackgroundcolor"))
        m_kBackground = style.GetValue<NiColorA>("objectbackgroundcolor", nullptr, m_kBackground);
    if (style.HasValue<float>("objectdirection"))
        m_fObjectDirection = style.GetValue<float>("objectdirection", nullptr, m_fObjectDirection);
    return true;
}

// False at the first control that cannot be had, which leaves m_bInitialised unset and the window
// inert. A later call after success changes nothing.
bool GuiGlossary::BuildControls()
{
    if (m_bInitialised)
        return true;
    // A text outside the window that only carries the name of the shown entry; the test keeps a
    // second attempt after a failure from making another.
    if (!m_pHolder)
        m_pHolder = new gui::Text();
    m_pExit = static_cast<gui::Button*>(Find(u"exit", gui::Button::TYPE, true, true));
    if (!m_pExit)
        return false;
    AddStandardButtonHighlight(m_pExit);
    using Click = MethodCallback<GuiGlossary>;
    m_pExit->AddEventCallback(gui::evtClicked,
                              NewCallback<MethodCallback<gui::Container>>(this, &gui::Container::Close));
    m_pExit->AddEnterHotKey();
    m_pExit->AddHotKey(kGlossaryEscape, m_pExit);
    BringToFront(m_pExit);
    if (!(m_pField =
              static_cast<gui::Picture*>(Find(u"render2texturefield", gui::Picture::TYPE, true, true))))
        return false;
    // The field only marks a place: PresentPreview copies its rectangle and inserts the picture in
    // front of it, so it stays hidden but must not be removed.
    m_pField->SetVisible(false);
    if (!(m_pItemName = static_cast<gui::Text*>(Find(u"itemname", gui::Text::TYPE, true, true))))
        return false;
    BringToFront(m_pItemName);
    m_pItemName->SetText(WString(), true);
    m_pDescription = dynamic_cast<gui::ScrollableContainer*>(
        Find(u"description", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pDescription)
        return false;
    m_pDescriptionText = new gui::Text(m_pDescription);
    if (!InitScrollBar(this, m_pDescription, u"scrolldescription_top", u"scrolldescription_bottom",
                       u"scrolldescription_back", u"scrolldescription_thumb"))
        return false;
    struct Turn
    {
        const char16_t* name;
        void (GuiGlossary::*handler)();
    };
    const Turn turns[] = {{u"left", &GuiGlossary::OnLeft},
                          {u"right", &GuiGlossary::OnRight},
                          {u"zoomin", &GuiGlossary::OnZoomIn},
                          {u"zoomout", &GuiGlossary::OnZoomOut}};
    // The button pointer is not kept, as the handlers reach the window through the callback alone.
    for (const Turn& turn : turns)
    {
        gui::Button* button = nullptr;
        if (!InitButton(this, turn.name, button, NewCallback<Click>(this, turn.handler), gui::evtClicked,
                        true))
            return false;
    }
    m_bInitialised = true;
    return true;
}

void GuiGlossary::Open()
{
    if (!m_bInitialised)
        return;
    using Handler = MethodCallback1Param<GuiGlossary, bool, const EventData&>;
    RegisterTickHandler(kUpdateHandler, NewCallback<Handler>(this, &GuiGlossary::UpdateGlossary), 1,
                        m_bUpdateRegistered);
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(kGlossaryWaitCursor);
    GuiAppContainer::Show();
    host->SetCursor(kGlossaryArrowCursor);
}

// Reset comes before Hide, so the next opening starts without the last entry's name, texts or
// picture.
void GuiGlossary::Close()
{
    if (!m_bInitialised)
        return;
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
    ClearPreview();
    Reset();
    GuiAppContainer::Hide();
}

// Empty before the controls are built and after Reset. The static string lets a reference be
// returned even without a holder.
const WString& GuiGlossary::GetShownName() const
{
    static const WString none;
    return m_pHolder ? m_pHolder->GetName() : none;
}

// The scroll position is set to 0 again after the content change, so a new text starts at its top
// even when the last one was scrolled down.
void GuiGlossary::SetDescription(const WString& text)
{
    if (!m_bInitialised || !m_pDescriptionText)
        return;
    m_pDescription->SetScrollPosition(0.0f);
    m_pDescriptionText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pDescriptionText->SetText(text, true);
    m_pDescription->OnContentChanged();
    m_pDescription->SetScrollPosition(0.0f);
}

// Sets up a preview only when there is none. As both show methods clear the old one first, each
// entry starts at the style's direction and not at the angle the last one was turned to.
void GuiGlossary::EnsurePreview()
{
    if (m_pPreview)
        return;
    m_pPreview = new ObjectPreview();
    // Without a renderer the preview draws nothing; turning and zooming still work on it.
    m_pPreview->Initialize(kGlossaryTextureSize, kGlossaryTextureSize);
    m_pPreview->m_bRotating = false;
    m_pPreview->m_fAngle = m_fObjectDirection;
    m_pPreview->m_kBackground = m_kBackground;
    m_pPreview->m_kCameraOffset = m_kObjectOffset;
}

// The language folder must be set before the entry is looked up. An entry without a description
// borrows that of the record named by its "import" value, looked up in the same folder.
void GuiGlossary::ShowEntry(const WString& name, const WString& folder)
{
    if (!m_bInitialised)
        return;
    m_pHolder->SetName(name);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    m_pItemName->SetText(language->GetEntry(name).textual, true);
    WString description = language->FindEntry(name).description;
    if (description.empty() && Config::Exists(name, folder))
    {
        Config data(name, folder);
        if (data.HasValue<String>("import"))
            description =
                language->FindEntry(ToWide(data.GetValue<String>("import", nullptr, String()))).description;
    }
    SetDescription(description);
    ClearPreview();
    EnsurePreview();
    CreatePreviewObject(folder, name);
    // An actor was set walking or swimming by CreatePreviewObject and is now put into the standing
    // animation; other animated objects keep the first one.
    GameObjectPtr object = m_pPreview->m_spObject;
    if (object && object->GetBoolVariable(ACTOR))
        StartPreviewAnimation(object, kGlossaryStand);
    PresentPreview(object);
}

// Makes the entry's object at the origin and hands it to the preview. An empty name or a failed
// creation leaves the preview without an object, and the caller goes on with the texts alone.
void GuiGlossary::CreatePreviewObject(const WString& folder, const WString& name)
{
    if (name.empty())
        return;
    GameObjectPtr object;
    AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, -1, 0, 0);
    if (!object)
        return;
    // Without its controllers the object is not steered by the AI while it poses.
    if (AISystemImpl::Exists())
        AISYSTEM()->DetachControllers(object->GetId());
    // Noted before anything else is done with it, as ClearPreview destroys just the ids in this
    // list.
    m_MadeObjects.push_back(object->GetId());
    if (object->HasVariable<AnimCode>(ANIMATION))
        ActorController::StartAnimation(
            object,
            static_cast<AnimCode>(object->GetBoolVariable(WATERNAVIGATOR) ? kGlossarySwim : kGlossaryWalk));
    // Playing is switched off and the time set to 0, which holds the object at the start of its
    // animation. Changing its variables is harmless to the game, as the object exists for the
    // picture alone.
    if (object->HasVariable<bool>(PLAY))
    {
        object->GetVariable<bool>(PLAY) = false;
        if (object->HasVariable<float>(TIME))
            object->GetVariable<float>(TIME) = 0.0f;
    }
    if (object->HasVariable<STDvector<uint32>>(SLOTLIST))
    {
        // A dirt layer would hide the object's look in its picture.
        GameObjectPtr layer = GlossaryObject(
            ObjectSubordinator::GetInstance()->GetChildInSlot(object->GetId(), "texturelayer3"));
        if (layer && layer->GetName().find(u"dirt") != WString::npos &&
            object->HasVariable<NiColorA>(COLORFORTEXSET3))
            object->GetVariable<NiColorA>(COLORFORTEXSET3).a = 0.0f;
    }
    // The object's own graphic is the fallback when SetObject refuses it.
    if (!m_pPreview->SetObject(object->GetId()))
        m_pPreview->SetObjectOwnGraphic(object->GetId());
}

// Starts the animation, then stops it at time 0 for a still pose. An actor without PLAY still has
// its time reset.
void GuiGlossary::StartPreviewAnimation(const GameObjectPtr& object, int32 code)
{
    if (!object)
        return;
    if (object->HasVariable<AnimCode>(ANIMATION))
        ActorController::StartAnimation(object, static_cast<AnimCode>(code));
    if (object->HasVariable<bool>(PLAY) || object->GetBoolVariable(ACTOR))
    {
        if (object->HasVariable<bool>(PLAY))
            object->GetVariable<bool>(PLAY) = false;
        if (object->HasVariable<float>(TIME))
            object->GetVariable<float>(TIME) = 0.0f;
    }
}

// Shows an object that belongs to the game: its id is not added to m_MadeObjects, so clearing the
// preview leaves it alive, and its animation and colours are not touched. An unknown id returns
// before anything changes, so the current entry stays on show.
void GuiGlossary::ShowExistingObject(uint32 id)
{
    if (!m_bInitialised)
        return;
    GameObjectPtr object = GlossaryObject(id);
    if (!object)
        return;
    m_pHolder->SetName(object->GetName());
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(object->GetFolder());
    m_pItemName->SetText(language->GetEntry(object->GetName()).textual, true);
    const WString description = language->FindEntry(object->GetName()).description;
    if (!description.empty())
        SetDescription(description);
    else if (object->HasVariable<String>(KIND))
    {
        language->SetFolder(u"kind");
        SetDescription(language->FindEntry(ToWide(object->GetVariable<String>(KIND))).description);
    }
    ClearPreview();
    EnsurePreview();
    if (!m_pPreview->SetObject(id))
        m_pPreview->SetObjectOwnGraphic(id);
    PresentPreview(object);
}

// Needs a preview, so EnsurePreview must have run. The object may be empty; its height then counts
// as 0.
void GuiGlossary::PresentPreview(const GameObjectPtr& object)
{
    const float height = object && object->HasVariable<NiPoint3>(DIMENSION)
                             ? object->GetVariable<NiPoint3>(DIMENSION).z
                             : 0.0f;
    // The camera looks at three quarters of the object's height: a height of 2.0 gives an offset
    // of 1.5.
    m_pPreview->m_kLookAtOffset = NiPoint3(0.0f, 0.0f, 0.75f * height);
    m_pPreview->UpdateCamera();
    m_pPreview->Render(false);
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (textures && m_pTexture)
        textures->ReleaseTexture(m_pTexture);
    // Cleared even if no new texture can be attached, so the picture is then made without one and
    // no stale pointer is left.
    m_pTexture = nullptr;
    IDirect3DTexture9* device =
        m_pPreview->m_spTexture ? RadarTexture::PrepareDeviceTexture(m_pPreview->m_spTexture.Get()) : nullptr;
    if (textures && device)
        m_pTexture = textures->AddAttachedTexture(device);
    delete m_pPreviewPicture;
    m_pPreviewPicture = new gui::Picture();
    m_pPreviewPicture->CopyRect(m_pField, true);
    if (m_pTexture)
        m_pPreviewPicture->SetTextureFrom(m_pTexture, 1.0f, 1.0f);
    m_pPreviewPicture->SetVisible(true);
    // At the hidden placeholder's place among the children, not at the back: the window's
    // pane lies behind the placeholder and would cover the picture; the controls in front
    // of the placeholder still draw over it.
    AddChildInFrontOf(m_pPreviewPicture, m_pField);
}

// Does nothing while no entry is shown, as ClearPreview leaves the preview null.
bool GuiGlossary::UpdateGlossary(const EventData&)
{
    if (m_bInitialised && m_pPreview)
    {
        m_pPreview->UpdateCamera();
        m_pPreview->Render(true);
    }
    return false;
}

void GuiGlossary::ClearPreview()
{
    // Over a copy: a destruction may come back here through the object's dependants.
    const STDvector<uint32> made = std::move(m_MadeObjects);
    m_MadeObjects.clear();
    // The preview lets go of its object before the objects are destroyed. It is deleted last and
    // then nulled, so if a nested call has already done so, the outer delete meets null and does
    // nothing.
    if (m_pPreview)
        m_pPreview->Clear();
    for (uint32 id : made)
        AppGameObject::DestroyObject(id, false, 0);
    delete m_pPreview;
    m_pPreview = nullptr;
}

// The picture goes before the texture it shows; both pointers end null, so a second call is
// harmless.
void GuiGlossary::ReleasePicture()
{
    delete m_pPreviewPicture;
    m_pPreviewPicture = nullptr;
    if (m_pTexture)
        if (gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager())
            textures->ReleaseTexture(m_pTexture);
    m_pTexture = nullptr;
}

void GuiGlossary::Reset()
{
    if (!m_bInitialised)
        return;
    ReleasePicture();
    ClearPreview();
    m_pHolder->SetName(WString());
    m_pItemName->SetText(WString(), true);
    SetDescription(WString());
}

void GuiGlossary::OnLeft()
{
    if (m_bInitialised && m_pPreview)
        m_pPreview->m_fAngle += kGlossaryTurn;
}

void GuiGlossary::OnRight()
{
    if (m_bInitialised && m_pPreview)
        m_pPreview->m_fAngle -= kGlossaryTurn;
}

void GuiGlossary::OnZoomIn()
{
    if (m_bInitialised && m_pPreview)
        m_pPreview->m_fZoom = std::max(m_pPreview->m_fZoom / kGlossaryZoomStep, kGlossaryMinZoom);
}

// Starting at 1.0 the zoom goes to 0.9, then 0.81; the 22nd step would give about 0.098 and is
// held at 0.1, so it never reaches zero.
void GuiGlossary::OnZoomOut()
{
    if (m_bInitialised && m_pPreview)
        m_pPreview->m_fZoom = std::max(m_pPreview->m_fZoom * kGlossaryZoomStep, kGlossaryMinZoom);
}
