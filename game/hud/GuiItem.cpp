/*
 * Gives an item button its effects and its answers. AddItemControllers puts colour controllers on
 * the button and rectangle controllers on its overlay, first state picture and selection frame,
 * switched by queries on the button's state. A wait controller sets the ready flag, which the
 * hover and press looks require. A kept cell goes through ShowAgainInCell and then
 * RestartCellEffects, which takes the former's result. Price, attractiveness and bool parameters
 * come from the object when the id yields one, else from the catalogue data; texts come from the
 * language entries of one shared current folder.
 */
#include "game/hud/GuiItem.h"

#include <sstream>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Controller.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Kontor.h"

namespace
{
// Colour ticks of the hover, press and disabled looks, and of the fade towards transparency
// before an item is ready.
constexpr int32 kItemLookTicks = 8;
constexpr int32 kItemHideTicks = 25;

// The current language folder, selected again when the scope ends.
class ItemFolderScope
{
public:
    // The name is held by value, so folder switches inside the scope cannot change what the
    // destructor selects again.
    ItemFolderScope() : m_sFolder(LANGUAGE()->GetFolderName()) {}
    ~ItemFolderScope() { LANGUAGE()->SetFolder(m_sFolder); }
    // A copy would select the folder a second time, at the end of its own life.
    ItemFolderScope(const ItemFolderScope&) = delete;
    ItemFolderScope& operator=(const ItemFolderScope&) = delete;

private:
    WString m_sFolder;
};

gui::ControllerSetColor* AddItemColour(gui::Component* item, int32 ticks, const gui::GuiColor& colour,
                                       const gui::GuiColor& additive)
{
    auto* controller = new gui::ControllerSetColor(item);
    controller->m_iDuration = ticks;
    controller->m_kEnd[0] = colour;
    controller->m_kEnd[1] = additive;
    return controller;
}

// Scales the target's rectangle about its centre: x 0.1 and width 0.4 at scale 1.05 give width
// 0.42 and x 0.09. The rectangle is read now, not when the effect runs, so the target must be at
// its rest size when this is called; a half-grown one would become the new base.
gui::ControllerSetUVPosSize* AddItemRect(gui::Component* target, int32 ticks, float scale)
{
    auto* controller = new gui::ControllerSetUVPosSize(target);
    controller->m_iDuration = ticks;
    const float w = target->GetRelWidth();
    const float h = target->GetRelHeight();
    const float end[4] = {target->GetRelX() + (w - w * scale) / 2.0f, target->GetRelY() + (h - h * scale) / 2.0f,
                          w * scale, h * scale};
    for (int i = 0; i < 4; ++i)
        controller->m_fEnd[i] = end[i];
    controller->SetEndModesAbsolute();
    return controller;
}

// Milliseconds as GUI ticks, cut to 16 bits as the style stores them.
int32 ItemGridTicks(uint16 milliseconds)
{
    // The tick length is in seconds: 100 ms at 0.03 s per tick give 3.33, cut to 3. The 16-bit cut
    // wraps instead of clamping, so 80000 ticks would become 14464. A tick length of zero or less
    // gives 0 and avoids the division.
    const float tick = gui::GuiHost::Get()->GetTickLength();
    if (tick <= 0.0f)
        return 0;
    return static_cast<uint16>(static_cast<int32>(static_cast<float>(milliseconds) * 0.001f / tick));
}
} // namespace

void TakePooledPart(gui::Component* part)
{
    part->SetParent(nullptr, false, false, false, false);
    part->m_bOwnedByParent = false;
    part->DeleteControllers();
    // The last use may have left the part hidden, as Reset does with the extra marker and
    // ShowAgainInCell with the selection frame.
    part->SetVisible(true);
}

void RestartController(gui::Controller* controller)
{
    // The update has to come between the two writes, since it is the step in which the controller
    // sees itself switched off. The controller ends up enabled even if it was off before the call.
    controller->m_bEnabled = false;
    controller->Update();
    controller->m_bEnabled = true;
}

void UnlinkPooledItem(GuiItem& item)
{
    item.DeleteChildren();
    item.SetOverlay(nullptr);
    item.SetStatePictures(nullptr);
}

bool ReadItemGridStyle(Config& style, ItemGridStyle& out)
{
    // A value the record lacks would be made with its default, so presence is asked first.
    if (!style.HasValue<uint16>("guiitemsresizetime"))
        return false;
    // Kept in milliseconds too, because it is the default handed to the showing time's lookup,
    // whose result is converted to ticks afterwards.
    const uint16 resize = style.GetValue<uint16>("guiitemsresizetime", nullptr, 120);
    out.resizeTicks = ItemGridTicks(resize);
    if (!style.HasValue<float>("guiitemsresizover"))
        return false;
    out.hoverScale = style.GetValue<float>("guiitemsresizover", nullptr, 1.05f);
    if (!style.HasValue<float>("guiitemsresizepressed"))
        return false;
    out.pressedScale = style.GetValue<float>("guiitemsresizepressed", nullptr, 1.0f);
    if (!style.HasValue<uint16>("guiitemsshowing"))
    {
        // Every field of out is set by now, although the answer is still false.
        out.showingTicks = out.resizeTicks;
        return false;
    }
    out.showingTicks = ItemGridTicks(style.GetValue<uint16>("guiitemsshowing", nullptr, resize));
    return true;
}

GuiItem::GuiItem() = default;

GuiItem::~GuiItem() = default;

void GuiItem::IconPlace(WString& folder, WString& name) const
{
    if (m_sIconName.empty())
    {
        folder = m_sFolder;
        name = m_sName;
        return;
    }
    // The last backslash splits: "a\b\lamp" gives folder "a\b" and name "lamp".
    const size_t cut = m_sIconName.rfind(u'\\');
    folder = cut == WString::npos ? WString() : m_sIconName.substr(0, cut);
    name = cut == WString::npos ? m_sIconName : m_sIconName.substr(cut + 1);
}

bool GuiItem::ShowAgainInCell(const gui::GuiColor& startColour, gui::Component* selectionFrame)
{
    // Must be read before the flag is cleared below; afterwards the caller could no longer tell a
    // finished cell from one still fading in.
    const bool ready = IsReady();
    const gui::GuiColor& c = startColour;
    const gui::GuiColor& now = GetColor();
    if (now.r != c.r || now.g != c.g || now.b != c.b || now.a != c.a)
        SetColor(c.r, c.g, c.b, c.a, true);
    SetReady(false);
    if (m_abAnimate[0] != 0)
    {
        m_abAnimate[0] = 0;
        SetButtonState(GetState());
    }
    if (selectionFrame && selectionFrame->IsVisible())
        selectionFrame->SetVisible(false);
    return ready;
}

// Call it after ShowAgainInCell and pass that method's answer: IsReady is already false by then.
// Without a wait, neither early exit applies and all controllers start over.
void GuiItem::RestartCellEffects(gui::ControllerWait* fadeWait, bool wasReady)
{
    // A wait neither started nor finished has not run since the last fill, so there is nothing to
    // start over.
    if (!wasReady && fadeWait && !fadeWait->IsStarted() && !fadeWait->IsFinished())
        return;
    // Restarting the wait is enough here, as the cleared ready flag has already changed the
    // conditions of the other effects. The disabled look does not depend on that flag, so a
    // disabled item takes the full restart below.
    if (wasReady && !IsDisabled() && fadeWait)
    {
        RestartController(fadeWait);
        return;
    }
    for (gui::Controller* controller : GetControllers())
        RestartController(controller);
}

// The overlay and the state pictures are not replaced here; UnlinkPooledItem cuts those links.
void GuiItem::Reset()
{
    DeleteControllers();
    DeleteChildren();
    m_abAnimate[0] = 0;
    m_abAnimate[1] = 1;
    m_abAnimate[2] = 1;
    SetButtonState(GetState());
    // The window empties its grid itself; only this side of the link goes.
    m_pParent = nullptr;
    m_bOwnedByParent = false;
    m_sFolder.clear();
    m_sName.clear();
    m_sKey.clear();
    m_sIconName.clear();
    // The extra marker is only detached and hidden, not deleted; the item merely drops its pointer
    // to it.
    if (m_pExtraMarker)
    {
        m_pExtraMarker->SetParent(nullptr, false, false, false, false);
        m_pExtraMarker->SetVisible(false);
    }
    m_pExtraMarker = nullptr;
    m_pSelectionFrame = nullptr;
    m_pLinkedObject = nullptr;
    m_uObjectId = 0;
    m_bFree = false;
    m_iBuildIndex = -1;
}

// Supplies the test that asks the virtual IsAvailable, so a subclass that overrides IsAvailable
// changes the effects without adding controllers of its own.
void GuiItem::AddItemControllers(gui::Component* marker, int32 showDelayTicks, float hoverScale, float pressedScale,
                                 int32 resizeTicks, int32 fadeInTicks)
{
    AddControllersWith(marker, &GuiItem::IsAvailableForEffects, showDelayTicks, hoverScale, pressedScale,
                       resizeTicks, fadeInTicks);
}

// The overlay, first state picture and selection frame are read once, here, so they must be set
// and placed before the call; one set later gets no resize effects. Missing ones are skipped.
// Without a marker not even the wait is added, so nothing here would make the item ready.
void GuiItem::AddControllersWith(gui::Component* marker, AvailableQuery available, int32 showDelayTicks,
                                 float hoverScale, float pressedScale, int32 resizeTicks, int32 fadeInTicks)
{
    if (!marker)
        return;
    gui::Component* targets[3] = {GetOverlay(), GetStateCount() > 0 ? GetStatePicture(0) : nullptr,
                                  m_pSelectionFrame};
    // IsSelectedItem compares against this link, which keeps a selected item at its rest size.
    m_pLinkedObject = marker;
    AddColourControllers(available, showDelayTicks, fadeInTicks);
    for (gui::Component* target : targets)
        if (target)
            AddResizeControllers(target, hoverScale, pressedScale, resizeTicks);
}

void GuiItem::AddColourControllers(AvailableQuery available, int32 showDelayTicks, int32 fadeInTicks)
{
    using gui::Condition;
    const GuiItem* self = this;

    // The wait runs while the item is not ready, and its end calls MarkReady, which ends its own
    // condition. Clearing the flag, as ShowAgainInCell does, makes the condition true again.
    auto* wait = new gui::ControllerWait(this);
    wait->m_iDuration = showDelayTicks;
    wait->AddQuery(Condition::NoneTrue, self, &GuiItem::IsReady);
    wait->AddFinishCallback(NewCallback<MethodCallback<GuiItem>>(this, &GuiItem::MarkReady));

    const gui::GuiColor none{0.0f, 0.0f, 0.0f, 0.0f};
    // Until the item is ready, its colour heads for full transparency.
    AddItemColour(this, kItemHideTicks, {1.0f, 1.0f, 1.0f, 0.0f}, none)
        ->AddQuery(Condition::NoneTrue, self, &GuiItem::IsReady);

    // Depends on availability alone, so an unavailable item takes the disabled colour whether it
    // is ready or not.
    AddItemColour(this, kItemLookTicks, STDVALUES()->m_kDisabledColor, none)
        ->AddQuery(Condition::NoneTrue, self, available);

    gui::ControllerSetColor* pressed = AddItemColour(this, kItemLookTicks, {0.5f, 0.5f, 0.5f, 1.0f}, none);
    pressed->AddQuery(Condition::AllTrue, self, &GuiItem::IsHoveredAndPressed);
    pressed->AddQuery(Condition::AllTrue, self, available);
    pressed->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);
    // An item whose selection frame is showing does not darken when pressed.
    if (m_pSelectionFrame)
        pressed->AddQuery(Condition::NoneTrue, self, &GuiItem::IsFrameShown);

    gui::ControllerSetColor* hover =
        AddItemColour(this, kItemLookTicks, {1.0f, 1.0f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.1f, 0.0f});
    hover->AddQuery(Condition::AllTrue, self, &GuiItem::IsHovered);
    hover->AddQuery(Condition::AllTrue, self, available);
    hover->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);

    // Serves both the fade-in and the way back from the hover and pressed looks, so fadeInTicks
    // sets the pace of both.
    gui::ControllerSetColor* normal = AddItemColour(this, fadeInTicks, {1.0f, 1.0f, 1.0f, 1.0f}, none);
    normal->AddQuery(Condition::NoneTrue, self, &GuiItem::IsHoveredAndPressed);
    normal->AddQuery(Condition::NoneTrue, self, &GuiItem::IsHovered);
    normal->AddQuery(Condition::AllTrue, self, available);
}

void GuiItem::AddResizeControllers(gui::Component* target, float hoverScale, float pressedScale, int32 resizeTicks)
{
    using gui::Condition;
    const GuiItem* self = this;
    // A selected item keeps its size: its rectangle wins over the hover and press sizes.
    gui::ControllerSetUVPosSize* selected = AddItemRect(target, 1, 1.0f);
    selected->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);
    selected->AddQuery(Condition::AllTrue, self, &GuiItem::IsSelectedItem);

    // One tick makes the part snap back when the pointer leaves, while growing and shrinking take
    // resizeTicks.
    gui::ControllerSetUVPosSize* rest = AddItemRect(target, 1, 1.0f);
    rest->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);
    rest->AddQuery(Condition::NoneTrue, self, &GuiItem::IsHoveredAndPressed);
    rest->AddQuery(Condition::NoneTrue, self, &GuiItem::IsHovered);

    gui::ControllerSetUVPosSize* pressed = AddItemRect(target, resizeTicks, pressedScale);
    pressed->AddQuery(Condition::AllTrue, self, &GuiItem::IsHoveredAndPressed);
    pressed->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);

    gui::ControllerSetUVPosSize* hover = AddItemRect(target, resizeTicks, hoverScale);
    hover->AddQuery(Condition::AllTrue, self, &GuiItem::IsHovered);
    hover->AddQuery(Condition::AllTrue, self, &GuiItem::IsReady);
}

bool GuiItem::IsAvailableForEffects() const
{
    // The queries are const methods but IsAvailable is not, hence the cast. Overrides run each
    // time a controller asks, so they should be cheap.
    return const_cast<GuiItem*>(this)->IsAvailable();
}

bool GuiItem::IsFrameShown() const
{
    return m_pSelectionFrame && m_pSelectionFrame->IsVisible();
}

bool GuiItem::IsUnique()
{
    if (!Config::Exists(m_sName, m_sFolder))
        return false;
    Config config(m_sName, m_sFolder);
    const bool* unique = config.FindValue<bool>("unique");
    return unique && *unique;
}

// Entries are looked up in the current language folder, so each folder switch must precede its
// lookup. With a stage list of A and B the text is the heading, A and B on a line each, then a
// blank line and the item's description if it has one.
WString GuiItem::GetDescription()
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sFolder);
    if (Config::Exists(m_sName, m_sFolder))
    {
        Config config(m_sName, m_sFolder);
        if (const STDvector<String>* stages = config.FindValue<STDvector<String>>("stagelist"))
        {
            // A stage list that is present but empty gives no text at all, even if the item has a
            // description.
            if (stages->empty())
                return WString();
            language->SetFolder(u"global");
            WString text = language->GetEntry(u"fit_in_showthemes").textual;
            language->SetFolder(u"stage");
            for (const String& stage : *stages)
                text += u"\n" + language->GetEntry(ToWide(stage)).textual;
            // Needed for the lookup below and for the folder the caller finds afterwards.
            language->SetFolder(m_sFolder);
            const WString description = language->GetEntry(m_sName).description;
            if (!description.empty())
                text += u"\n\n" + description;
            return text;
        }
    }
    return language->GetEntry(m_sName).description;
}

WString GuiItem::GetNameInFolder(const WString& folder)
{
    // Must stand before the folder switch. The returned text is built before the scope ends, so it
    // still comes from the requested folder.
    ItemFolderScope keep;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(m_sName).textual;
}

WString GuiItem::GetName()
{
    return GetNameInFolder(m_sFolder);
}

// The free flag wins over everything. An id that yields no object falls back to the catalogue
// price instead of failing.
int32 GuiItem::GetPrice()
{
    if (m_bFree)
        return 0;
    if (const GameObjectPtr object = AirlineObject(m_uObjectId))
        return EcoSimImpl::GetSaleValue(object);
    return Kontor::GetItemPrice(m_sName, m_sFolder);
}

WString GuiItem::GetPriceText()
{
    return ToWString(GetPrice());
}

bool GuiItem::GetAttractiveness(float& out)
{
    if (const GameObjectPtr object = AirlineObject(m_uObjectId))
    {
        out = AppAI::GetObjectAttractiveness(object);
        return true;
    }
    if (!Config::Exists(m_sName, m_sFolder))
        return false;
    Config config(m_sName, m_sFolder);
    const float* attractiveness = config.FindValue<float>("attractiveness");
    if (!attractiveness)
        return false;
    // Copied out while config still exists, as the pointer comes from it.
    out = *attractiveness;
    return true;
}

WString GuiItem::GetAttractivenessText()
{
    float value = 0.0f;
    if (!GetAttractiveness(value))
        return WString();
    std::ostringstream text;
    // Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 shows
    // as "2", 0.25 as "0.25".
    text << value;
    return ToWide(text.str());
}

bool GuiItem::GetBoolParameter(const String& key)
{
    // An existing object decides alone: if it lacks the variable the answer is false, and the data
    // record is not asked.
    if (const GameObjectPtr object = AirlineObject(m_uObjectId))
        return object->HasVariable<bool>(key.c_str()) && object->GetVariable<bool>(key.c_str());
    if (!Config::Exists(m_sName, m_sFolder))
        return false;
    Config config(m_sName, m_sFolder);
    const bool* value = config.FindValue<bool>(key.c_str());
    return value && *value;
}

void GuiInventoryItem::Reset()
{
    // The base clears the shared item state; only the fields added by this class are left to do
    // here.
    GuiItem::Reset();
    m_pLinkedComponent = nullptr;
    m_iFurTextureIndex = -1;
    m_iTextureIndex = -1;
}
