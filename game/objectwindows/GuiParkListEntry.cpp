/*
 * Fills one row of a park list and marks it when selected. A build clears the values remembered in
 * m_shown, FindText, FindPicture and FindBar look up the controls, and each fill hands a present
 * object to the derived row's FillObjectValues. The value helpers then compare against m_shown,
 * and some against the control itself, before they write, so a repeated fill with equal values
 * costs little. Select and Deselect only switch the marking picture, apart from the camera move on
 * a click.
 */
#include "game/objectwindows/GuiParkListEntry.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr float kParkThird = 0.33333334f;

float UnitClamp(float value)
{
    return value <= 0.0f ? 0.0f : (value >= 1.0f ? 1.0f : value);
}
} // namespace

// The two strings are kept as pointers, not copied, so they must outlive the row, as literals do.
GuiParkListEntry::GuiParkListEntry(const WString& layoutName, GuiObjectList* list, const char16_t* source,
                                   const char16_t* emptyRecord)
    : GuiObjectListEntry(layoutName, list), m_pSource(source), m_pEmptyRecord(emptyRecord)
{
}

bool GuiParkListEntry::BuildControls()
{
    // A rebuilt control has none of the old row's values. If an old "known" flag survived, the
    // first fill could take the new control for up to date and leave it unwritten.
    m_shown = Shown();
    return GuiObjectListEntry::BuildControls();
}

void GuiParkListEntry::Select(bool fromClick)
{
    if (!m_bInitialised || !m_pSelected)
        return;
    m_pSelected->SetVisible(true);
    // A selection from the world leaves the camera where the player looks.
    if (fromClick)
        FocusCameraOnObject();
}

void GuiParkListEntry::Deselect()
{
    if (m_bInitialised && m_pSelected)
        m_pSelected->SetVisible(false);
}

void GuiParkListEntry::FillValues(const GameObjectPtr& object)
{
    if (!m_bInitialised)
        return;
    if (!object)
    {
        // Without its object the row is only logged: its controls and m_shown keep the values of
        // the last fill.
        ErrorAt(m_pSource, __LINE__)->Debug(m_pEmptyRecord);
        return;
    }
    FillObjectValues(object);
}

bool GuiParkListEntry::FindText(const char16_t* name, gui::Text*& out)
{
    return GetGuiComponent<gui::Text>(name, this, out);
}

bool GuiParkListEntry::FindPicture(const char16_t* name, gui::Picture*& out)
{
    return GetGuiComponent<gui::Picture>(name, this, out);
}

// When the full picture is missing, out is left untouched; when the bar cannot be made, it is
// null. Use it only after true.
bool GuiParkListEntry::FindBar(const char16_t* full, const char16_t* second, gui::LifeBar*& out)
{
    gui::Picture* first = nullptr;
    if (!FindPicture(full, first))
        return false;
    out = InitLifeBar(this, second, first, false);
    return out != nullptr;
}

bool GuiParkListEntry::FindSelected()
{
    if (!FindPicture(u"selecteditem", m_pSelected))
        return false;
    // A new row starts unmarked until Select shows the picture.
    m_pSelected->SetVisible(false);
    return true;
}

void GuiParkListEntry::FillSatisfaction(gui::LifeBar* bar, const GameObject& object)
{
    const float satisfaction = FindValueOr<float>(object, SATISFACTION, 1.0f);
    const bool red = satisfaction < 0.5f;
    // The timed refresh runs on every row each second: a bar that already shows the value keeps
    // its pictures and its tooltip, whose text is built anew on every change.
    if (m_shown.satisfactionKnown && m_shown.satisfaction == UnitClamp(satisfaction) && m_shown.red == red)
        return;
    // The first fill after a build also gets here. The bar may then already hold the value by
    // chance, and the missing tooltip still forces SetValue.
    if (bar->GetValue() != UnitClamp(satisfaction) || !bar->HasTooltip())
        bar->SetValue(satisfaction);
    bar->ShowSecondBar(red);
    m_shown.satisfaction = bar->GetValue();
    m_shown.red = red;
    m_shown.satisfactionKnown = true;
}

void GuiParkListEntry::FillAttractiveness(gui::LifeBar* bar, const GameObjectPtr& object)
{
    const float current = AppAI::GetObjectAttractiveness(object) * kParkThird;
    const float base = FindValueOr<float>(*object, ATTRACTIVENESS, 0.0f) * kParkThird;
    // The second bar never ends short of the first: current 1.5 and base 2.4 give 0.5 and 0.8,
    // while base 0.9 gives 0.5 for both.
    const float second = UnitClamp(std::max(base, current));
    if (m_shown.attractivenessKnown && m_shown.attractivenessSecond == second &&
        m_shown.attractiveness == UnitClamp(current))
        return;
    if (bar->m_fSecondValue != second || bar->GetValue() != UnitClamp(current) || !bar->HasTooltip())
    {
        bar->m_fSecondValue = second;
        bar->UpdateBars();
        bar->SetValue(current);
    }
    m_shown.attractivenessSecond = bar->m_fSecondValue;
    m_shown.attractiveness = bar->GetValue();
    m_shown.attractivenessKnown = true;
}

void GuiParkListEntry::KeepInFront(std::initializer_list<gui::Component*> controls)
{
    // Only a change of the child list (a click raises the button it hit) can move them back.
    if (m_shown.frontKnown && m_shown.frontVersion == m_uChildrenVersion)
        return;
    KeepControlsInFront(controls);
    // Read after the reordering, so that a version change made by BringToFront itself does not
    // cause another walk at the next fill.
    m_shown.frontVersion = m_uChildrenVersion;
    m_shown.frontKnown = true;
}

void GuiParkListEntry::KeepControlsInFront(std::initializer_list<gui::Component*> controls)
{
    const gui::ComponentList& children = GetChildren();
    // The last control brought forward stands first, so A, B, C must be found as C, B, A:
    // children[2] is compared with A, then [1] with B and [0] with C. The size test keeps these
    // indexes inside the list.
    bool leading = children.size() >= controls.size();
    size_t position = controls.size();
    for (gui::Component* control : controls)
        leading = leading && children[--position] == control;
    if (leading)
        return;
    for (gui::Component* control : controls)
        BringToFront(control);
}

void GuiParkListEntry::SetNumber(gui::Text* text, int32 value)
{
    // The number the row showed last is compared before any text is made.
    if (m_shown.numberKnown && m_shown.number == value)
        return;
    m_shown.number = value;
    m_shown.numberKnown = true;
    // Written on the stack and compared first: an unchanged number is not laid out again.
    char16_t digits[12];
    // Ten digits and a sign are the longest int32, which fits the twelve characters.
    size_t count = 0;
    // Negated as unsigned, because the lowest int32 has no positive counterpart: -2147483648 gives
    // 2147483648 without overflow.
    uint32 magnitude = value < 0 ? 0u - static_cast<uint32>(value) : static_cast<uint32>(value);
    // The body runs before the test, so 0 still writes one digit. The digits come out lowest
    // first: -205 is stored as "502-" and then reversed.
    do
    {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[count++] = u'-';
    std::reverse(digits, digits + count);
    const std::u16string_view shown(digits, count);
    if (std::u16string_view(text->GetText()) != shown)
        text->SetText(WString(shown), true);
}
