/*
 * Edits the colour of one game object with three sliders and copies colour, attachments and
 * texture choice to the pieces linked with it. UpdateFromObject moves the object's colour into the
 * sliders, and OnChannelChanged writes a moved slider back; m_bUpdating keeps the first from
 * triggering the second. ApplyAll starts from the focused object rather than m_uTargetId, spreads
 * the colour first and then rebuilds the attachments. The limits from ReadStyle reach the sliders
 * in BuildControls, so the style has to be read before that.
 */
#include "game/frontend/GuiColorSetting.h"

#include <algorithm>
#include <set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSettings.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"

GuiColorSetting* GUICOLORSETTING()
{
    return GuiColorSetting::Instance();
}

namespace
{
GameObjectPtr ColourObject(uint32 id)
{
    // An id of 0 gives an empty pointer without asking the manager, so callers can pass a missing
    // parent or focus straight in and test the result.
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

bool IsTrue(const GameObject& object, HashKey key)
{
    return object.GetBoolVariable(key);
}

bool IsFencePiece(const GameObject& object)
{
    return IsTrue(object, FENCE) || IsTrue(object, JAMBLESSRAIL) || IsTrue(object, GATE) ||
           IsTrue(object, JAMB);
}

uint32 ParentIdOf(GameObject& object)
{
    return object.HasVariable<uint32>(PARENTID) ? object.GetVariable<uint32>(PARENTID) : 0;
}

// A texture layer whose parent is a fence piece: the parent.
GameObjectPtr FenceParentOfLayer(GameObject& object)
{
    if (!object.HasVariable<String>(TEXTURELAYER))
        return GameObjectPtr();
    GameObjectPtr parent = ColourObject(ParentIdOf(object));
    return parent && IsFencePiece(*parent) ? parent : GameObjectPtr();
}

// The name up to its first "_", or the whole name without one.
WString NamePrefix(const WString& name)
{
    const size_t cut = name.find(u'_');
    return cut == WString::npos ? name : name.substr(0, cut);
}

// The object and, recursively, the objects its LINKEDOBJECTS lead to whose names pass the
// test; each once, so that a ring of links ends.
template <class Test> std::set<uint32> LinkedGroup(const GameObjectPtr& start, Test passes)
{
    // The start belongs to the group without being tested.
    std::set<uint32> group{start->GetId()};
    STDvector<GameObjectPtr> open{start};
    while (!open.empty())
    {
        const GameObjectPtr object = open.back();
        open.pop_back();
        if (!object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
            continue;
        for (uint32 id : object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS))
        {
            GameObjectPtr linked = ColourObject(id);
            // An object that fails the test is not followed either, so objects linked only through
            // it stay out. The insert comes last and reports false for an id already in the group,
            // which keeps it from being queued twice.
            if (linked && passes(*linked) && group.insert(id).second)
                open.push_back(linked);
        }
    }
    return group;
}

STDvector<uint32> AttachmentIds(GameObject& object)
{
    // The ids are copied out of the three lists, so a caller can destroy the objects without
    // walking the live lists while doing so.
    STDvector<uint32> ids;
    for (HashKey key : {HashKey(CHILDIDLIST), HashKey(LIMBIDLIST), HashKey(LAYERIDLIST)})
        if (object.HasVariable<STDvector<uint32>>(key))
            for (uint32 id : object.GetVariable<STDvector<uint32>>(key))
                ids.push_back(id);
    return ids;
}

// The name with its first "from" turned into "to"; the name itself without one.
WString Swapped(const WString& name, std::u16string_view from, std::u16string_view to)
{
    WString out = name;
    const size_t at = out.find(from);
    if (at != WString::npos)
        out.replace(at, from.size(), to);
    return out;
}

GameObjectPtr NewObject(const WString& name, const WString& folder)
{
    GameObjectPtr made;
    // Created at the origin, since the caller attaches it to another object or destroys it again.
    // The pointer can come back empty and has to be tested.
    AppGameObject::CreateObject(made, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, -1, 0, 0);
    return made;
}
} // namespace

GuiColorSetting::GuiColorSetting()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"colorsetting")
{
    // Slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiColorSetting::ReadStyle(Config& style)
{
    // A limit missing from the style leaves the member's present value in place.
    if (style.HasValue<float>("guimaxcolor"))
        m_fMaxColor = style.GetValue<float>("guimaxcolor", nullptr, 1.0f);
    if (style.HasValue<float>("guimincolor"))
        m_fMinColor = style.GetValue<float>("guimincolor", nullptr, 0.0f);
    return true;
}

bool GuiColorSetting::BuildControls()
{
    // A second call must not add another set of bars as children.
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiColorSetting>;
    if (!InitButton(this, u"applyall", m_pApplyAll, NewCallback<Handler>(this, &GuiColorSetting::ApplyAll),
                    gui::evtClicked, true))
        return false;
    // Ties the four layout names of a bar to the member that keeps it and the handler for its
    // moves, so one loop can build the three channels.
    struct Bar
    {
        const char16_t *forward, *back, *track, *thumb;
        gui::ScrollBar* GuiColorSetting::*member;
        void (GuiColorSetting::*moved)();
    };
    const Bar bars[] = {
        {u"scrollred_right", u"scrollred_left", u"scrollredback", u"scrollred_thumb",
         &GuiColorSetting::m_pRed, &GuiColorSetting::OnRedChanged},
        {u"scrollblue_right", u"scrollblue_left", u"scrollblue_back", u"scrollblue_thumb",
         &GuiColorSetting::m_pBlue, &GuiColorSetting::OnBlueChanged},
        {u"scrollgreen_right", u"scrollgreen_left", u"scrollgreen_back", u"scrollgreen_thumb",
         &GuiColorSetting::m_pGreen, &GuiColorSetting::OnGreenChanged},
    };
    for (const Bar& row : bars)
    {
        gui::ScrollBar* bar =
            CreateScrollBar(this, row.forward, row.back, row.track, row.thumb, false, false);
        if (!bar)
            return false;
        this->*row.member = bar;
        AddChild(bar, false, true);
        bar->SetMin(m_fMinColor);
        bar->SetMax(m_fMaxColor);
        // Set before the callback is added below, so this first position does not reach the colour
        // handlers.
        bar->SetPosition(m_fMaxColor);
        // The bar's own moved notification.
        bar->AddEventCallback(0, NewCallback<Handler>(this, row.moved));
    }
    const char16_t* const texts[] = {u"slidertext1", u"slidertext2", u"slidertext3"};
    for (int i = 0; i < 3; ++i)
        if (!(m_apSliderTexts[i] = static_cast<gui::Text*>(Find(texts[i], gui::Text::TYPE, true, true))))
            return false;
    return (m_pCaption = static_cast<gui::Text*>(Find(u"caption", gui::Text::TYPE, true, true))) != nullptr;
}

void GuiColorSetting::Show()
{
    if (!m_bInitialised)
        return;
    UpdateFromObject();
    GuiAppContainer::Show();
}

void GuiColorSetting::Hide()
{
    // A repeated call while closing or closed ends here and does not close the inventory a second
    // time.
    if (!m_bInitialised || IsClosing() || IsClosed())
        return;
    GuiAppContainer::Hide();
    FrontendHost* host = FrontendHost::Get();
    // An inventory open in another mode is left alone.
    if (host->IsInventoryInColourMode())
        host->CloseInventory();
}

bool GuiColorSetting::CanBeColoured(const GameObject& object)
{
    return object.HasVariable<NiColorA>(ColourKeyOf(object));
}

HashKey GuiColorSetting::ColourKeyOf(const GameObject& object)
{
    // Checking, reading and writing a colour must use the same key: an animal's colour lies under
    // COLORFUR, that of other objects under COLORFORTEXSET0.
    return object.GetBoolVariable(ANIMAL) ? HashKey(COLORFUR) : HashKey(COLORFORTEXSET0);
}

void GuiColorSetting::SetControlsEnabled(bool enabled)
{
    // The casts give the list one element type. Null controls are skipped, so this can run on a
    // partly built window.
    for (gui::Component* control :
         {static_cast<gui::Component*>(m_pCaption), static_cast<gui::Component*>(m_pRed),
          static_cast<gui::Component*>(m_pGreen), static_cast<gui::Component*>(m_pBlue)})
        if (control)
            control->SetEnabled(enabled);
    for (gui::Text* text : m_apSliderTexts)
        if (text)
            text->SetEnabled(enabled);
}

void GuiColorSetting::UpdateFromObject()
{
    if (!m_bInitialised)
        return;
    const GameObjectPtr object = ColourObject(m_uTargetId);
    if (!object)
    {
        Close();
        return;
    }
    // Apply-all is offered for fence pieces and for texture layers lying on one.
    if (!m_bUpdating && m_pApplyAll)
        m_pApplyAll->SetEnabled(IsFencePiece(*object) || FenceParentOfLayer(*object));
    const HashKey key = ColourKeyOf(*object);
    // A texture layer shows its colour with the sliders disabled. For a fur colour the next test
    // replaces this result, and the graphics setting alone decides.
    bool enabled = !object->HasVariable<String>(TEXTURELAYER);
    if (key == HashKey(COLORFUR))
        enabled = GetGraphicSettings().IsEnabled(kFeatureFur);
    // The sliders are set while enabled: a disabled bar keeps its place.
    SetControlsEnabled(true);
    const bool coloured = object->HasVariable<NiColorA>(key);
    // An object without a colour shows as white; nothing is added to the object itself.
    const NiColorA colour = coloured ? object->GetVariable<NiColorA>(key) : NiColorA{1.0f, 1.0f, 1.0f, 1.0f};
    // The earlier flag is put back afterwards instead of false, so a call made during another
    // update does not end that update's protection.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    m_pRed->SetPosition(colour.r);
    m_pGreen->SetPosition(colour.g);
    m_pBlue->SetPosition(colour.b);
    m_bUpdating = updating;
    SetControlsEnabled(enabled);
}

void GuiColorSetting::ResetSliders()
{
    if (!m_bInitialised)
        return;
    // The flag keeps these moves from being written to the target as a colour change.
    m_bUpdating = true;
    SetControlsEnabled(true);
    for (gui::ScrollBar* bar : {m_pRed, m_pGreen, m_pBlue})
        bar->SetPosition(1.0f);
    SetControlsEnabled(false);
    m_bUpdating = false;
}

void GuiColorSetting::OnChannelChanged(int channel)
{
    if (!IsOpen() && !IsOpening())
        return;
    GameObjectPtr object = ColourObject(m_uTargetId);
    if (!object)
        return;
    // The colour belongs to the top of an attachment chain; each parent once, so that a ring
    // of parents from damaged data ends rather than hangs.
    std::set<uint32> visited{object->GetId()};
    // An object with SOURCENODENAME hands the change up to its parent. If the parent cannot be
    // found, the walk stops and the object reached so far takes the colour.
    while (object->HasVariable<String>(SOURCENODENAME))
    {
        GameObjectPtr parent = ColourObject(ParentIdOf(*object));
        if (!parent)
            break;
        // With target 7, parent 5 and 7 again as the parent of 5, the second 7 is refused and no
        // colour is written, as a ring has no top.
        if (!visited.insert(parent->GetId()).second)
            return;
        object = parent;
    }
    if (m_bUpdating)
        return;
    const HashKey key = ColourKeyOf(*object);
    if (!object->HasVariable<NiColorA>(key))
        return;
    NiColorA& colour = object->GetVariable<NiColorA>(key);
    // The channel number indexes both arrays, so their order must agree: 0 is red, 1 green, 2
    // blue. Other values are not allowed.
    gui::ScrollBar* const bars[3] = {m_pRed, m_pGreen, m_pBlue};
    float* const channels[3] = {&colour.r, &colour.g, &colour.b};
    *channels[channel] = bars[channel]->GetPosition();
    // The channel was written in place through a reference, so the change has to be announced
    // separately.
    object->SetVariableChanged<NiColorA>(key);
}

void GuiColorSetting::ApplyAll()
{
    if (!IsOpen() && !IsOpening())
        return;
    // Without a focus system the id is 0, which yields no object and ends the call.
    const GameObjectPtr object = ColourObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->GetFocusId() : 0);
    if (!object)
        return;
    const HashKey key = ColourKeyOf(*object);
    if (!object->HasVariable<NiColorA>(key))
        return;
    NiColorA& colour = object->GetVariable<NiColorA>(key);
    colour.g = m_pGreen->GetPosition();
    // This returns without effect for an object that is neither fence nor jamb nor a layer on one,
    // such as a gate; the rebuild after it still runs.
    ApplyColourToGroup(object->GetId(), colour, key);
    RebuildFenceAttachments(object);
}

void GuiColorSetting::ApplyColourToGroup(uint32 objectId, const NiColorA& colour, HashKey key)
{
    GameObjectPtr group = ColourObject(objectId);
    if (!group)
        return;
    // A texture layer is replaced by the fence piece it lies on, because the links are followed
    // from the piece. That parent can also be a gate or a jambless rail, which the next test turns
    // away.
    if (!IsTrue(*group, FENCE) && !IsTrue(*group, JAMB))
        if (GameObjectPtr parent = FenceParentOfLayer(*group))
            group = parent;
    if (!IsTrue(*group, FENCE) && !IsTrue(*group, JAMB))
        return;
    const WString prefix = NamePrefix(group->GetName());
    // Links are followed through objects of any name and the name is tested afterwards, so a piece
    // behind a differently named one is still reached. For a group named "oak_f_1" the prefix is
    // "oak", and it may stand anywhere in the member's name.
    for (uint32 id : LinkedGroup(group, [](const GameObject&) { return true; }))
    {
        GameObjectPtr member = ColourObject(id);
        if (member && member->GetName().find(prefix) != WString::npos && member->HasVariable<NiColorA>(key))
        {
            member->GetVariable<NiColorA>(key) = colour;
            member->SetVariableChanged<NiColorA>(key);
        }
    }
}

void GuiColorSetting::RemoveAttachments(const GameObjectPtr& object)
{
    if (!object)
        return;
    for (uint32 id : AttachmentIds(*object))
        AppGameObject::DestroyObject(id, false, 0);
}

void GuiColorSetting::RebuildFenceAttachments(const GameObjectPtr& object)
{
    if (!object)
        return;
    const STDvector<uint32> attachments = AttachmentIds(*object);
    // An index of -1 means no valid texture choice: the variables are missing or the index lies
    // outside the list. The members are then set to -1 as well.
    int32 index = -1;
    WString texture;
    if (object->HasVariable<STDvector<String>>(TEXTURELIST) && object->HasVariable<int32>(TEXTUREINDEX))
    {
        const STDvector<String>& list = object->GetVariable<STDvector<String>>(TEXTURELIST);
        index = object->GetVariable<int32>(TEXTUREINDEX);
        if (index >= 0 && static_cast<size_t>(index) < list.size())
            texture = ToWide(list[static_cast<size_t>(index)]);
        else
            index = -1;
    }
    const bool fencePart = IsTrue(*object, FENCE) || IsTrue(*object, JAMB);
    const bool jamb = IsTrue(*object, JAMB);
    const std::u16string_view ownMarker = jamb ? u"_j_" : u"_f_";
    // A fence or jamb matches linked pieces by the part before the first "_", so both kinds of one
    // family are found. Another object needs its whole name as the start of theirs.
    const WString prefix = fencePart ? NamePrefix(object->GetName()) : object->GetName();
    // Unlike in ApplyColourToGroup, the name test steers the walk itself, so a linked object with
    // another name also cuts off what lies behind it.
    const std::set<uint32> group =
        LinkedGroup(object, [&](const GameObject& linked) { return linked.GetName().starts_with(prefix); });
    STDvector<GameObjectPtr> members;
    for (uint32 id : group)
        if (id != object->GetId())
            if (GameObjectPtr member = ColourObject(id))
                members.push_back(member);
    // With nothing to copy, the loop below never runs and its removal step never happens, so the
    // members are cleared here.
    if (attachments.empty())
    {
        for (const GameObjectPtr& member : members)
            RemoveAttachments(member);
    }
    const WString ownPrefix = prefix + WString(ownMarker);
    // The jamb and field variants of a name of this part's own kind; the name for both else.
    const auto variants = [&](const WString& name, WString& jambName, WString& fieldName)
    {
        // For a fence with prefix "oak", the attachment "oak_f_lamp" gives "oak_j_lamp" for jambs
        // and stays as it is for fields. From a jamb the swap goes the other way, and a name such
        // as "rose" serves both.
        const bool own = fencePart && name.starts_with(ownPrefix);
        jambName = own && !jamb ? Swapped(name, u"_f_", u"_j_") : name;
        fieldName = own && jamb ? Swapped(name, u"_j_", u"_f_") : name;
    };
    // Old attachments are removed during the first round only; later rounds would otherwise delete
    // what the earlier ones attached. An attachment that no longer exists does not count as a
    // round.
    bool first = true;
    for (uint32 attachmentId : attachments)
    {
        const GameObjectPtr attachment = ColourObject(attachmentId);
        if (!attachment)
            continue;
        WString jambName, fieldName;
        variants(attachment->GetName(), jambName, fieldName);
        // An object one member refused, held for the next member so that it need not be created
        // again.
        GameObjectPtr offered;
        for (const GameObjectPtr& member : members)
        {
            GameObjectPtr made =
                offered ? offered
                        : NewObject(IsTrue(*member, JAMB) ? jambName : fieldName, attachment->GetFolder());
            // The object now belongs to this member's attempt. Left set, it would be offered again
            // after being attached.
            offered = GameObjectPtr();
            // This has to happen before Attach, or the new object would be removed with the old
            // ones.
            if (first)
                RemoveAttachments(member);
            if (!made)
                continue;
            if (ObjectSubordinator::GetInstance()->Attach(member->GetId(), made->GetId()))
                continue;
            // A refused fence attachment is destroyed because the next member may need the other
            // variant. For other objects both variants have the same name, so the refused one fits
            // the next member too.
            if (fencePart)
                AppGameObject::DestroyObject(made->GetId(), false, 0);
            else
                offered = made;
        }
        // Refused by the last member as well, it has no owner and must not stay in the world.
        if (offered)
            AppGameObject::DestroyObject(offered->GetId(), false, 0);
        first = false;
    }
    WString jambTexture, fieldTexture;
    // Texture names follow the same naming as attachments, so a jamb can receive its own version
    // of a field texture.
    variants(texture, jambTexture, fieldTexture);
    for (const GameObjectPtr& member : members)
    {
        if (!member->HasVariable<STDvector<String>>(TEXTURELIST) || !member->HasVariable<int32>(TEXTUREINDEX))
            continue;
        int32& memberIndex = member->GetVariable<int32>(TEXTUREINDEX);
        // The source has no valid choice, so the member loses its own.
        if (index == -1)
        {
            memberIndex = -1;
            continue;
        }
        if (texture.empty())
            continue;
        // The texture is matched by name because its place can differ between lists. With "b" at
        // index 1 of {a, b}, a member holding {b, c} gets index 0. A member whose list lacks the
        // name keeps its index.
        const String sought = ToNarrow(IsTrue(*member, JAMB) ? jambTexture : fieldTexture);
        const STDvector<String>& list = member->GetVariable<STDvector<String>>(TEXTURELIST);
        const auto found = std::find(list.begin(), list.end(), sought);
        if (found != list.end())
            memberIndex = static_cast<int32>(found - list.begin());
    }
}
