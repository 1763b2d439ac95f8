// The object information window's page functions: the airline objects' text pages (airplane,
// airplane type, passenger), the staff member's cost or salary rows, a plant's ripeness picture
// and the tabs the other objects switch to.
#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudTextPage.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"

namespace
{
using TextStream = WStringStream;

// The first text of the label in the folder; the label itself without a language.
WString ObjectInfoText(const char16_t* folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    // The folder is chosen by a separate call on the shared language object, so each lookup names
    // its own folder right before GetEntry.
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// Indexed by the airplane's SCHEDULESTATE, so the order is the meaning: state 4 gives "fly".
const char16_t* const kAirplaneStates[] = {u"idle", u"embark",    u"takeoff",   u"ascend",     u"fly",
                                           u"descend", u"touchdown", u"disembark", u"maintenance"};
const char16_t* const kPassengerStates[] = {u"idle",  u"booked", u"checkin",   u"securitycheck", u"wait",
                                            u"embark", u"aboard", u"disembark", u"exit"};

// The parameter type accepts tables of exactly nine words, which is what the bound below relies
// on. A state outside the table gives an empty word: 8 is "maintenance" for an airplane, while -1
// and 9 give nothing.
WString StateWord(const char16_t* const (&words)[9], int32 state)
{
    return state >= 0 && state < 9 ? WString(words[state]) : WString();
}

// The label is a key in "global"; the value is printed as it comes, so a caller that needs it
// translated does that first.
void Line(TextStream& stream, const WString& label, const WString& value)
{
    stream << ObjectInfoText(u"global", label) << u": " << value << u"\n";
}

// A technical line: the unit looked up before the label, glued to the value.
void UnitLine(TextStream& stream, const char16_t* label, const WString& value, const char16_t* unit)
{
    const WString unitText = ObjectInfoText(u"global", unit);
    stream << ObjectInfoText(u"global", label) << u": " << value << unitText << u"\n";
    stream.flush();
}

// Null when the object lacks the variable, which lets a page leave the line out without adding a
// record to the object.
template <class T>
const T* Present(const GameObject& object, HashKey key)
{
    return FindVariable<T>(object, key);
}

// The technical block and the airport line of an airplane or an airplane type.
void AppendAirplaneLines(GameObject& object, TextStream& stream)
{
    GuiBaseObjectInfo::AppendTravelLines(object, stream);
    const bool* airplane = Present<bool>(object, AIRPLANE);
    // Both tests are needed, since the flag can be absent or present as false. In either case the
    // technical block is left out and the travel and airport lines remain.
    if (airplane && *airplane)
    {
        struct LongRow
        {
            const char16_t* label;
            HashKey key;
            const char16_t* unit;
        };
        const LongRow longs[] = {{u"price", WORTH, u"$"},        {u"weight", WEIGHT, u"t"},
                                 {u"thrust", THRUST, u"kN"},     {u"airdrag", AIRDRAG, u"kN"},
                                 {u"maxfuel", MAXFUEL, u"l"},    {u"consumption", CONSUMPTION, u"l"}};
        // Read with GetVariable rather than Present, so all six rows appear even for an object
        // that lacks some of the values. This is why the object is taken by non-const reference.
        for (const LongRow& row : longs)
            UnitLine(stream, row.label, ToWString(object.GetVariable<int32>(row.key)), row.unit);
        // Speed and range are floats and so cannot join the int32 table above.
        UnitLine(stream, u"speed", ToWString(object.GetVariable<float>(TRAVELSPEED)), u"kph");
        UnitLine(stream, u"range", ToWString(object.GetVariable<float>(RANGE)), u"km");
    }
    if (const String* port = Present<String>(object, LASTPORTNAME))
        Line(stream, u"airport", ToWide(*port));
}
} // namespace

void GuiBaseObjectInfo::AppendTravelLines(const GameObject& object, WStringStream& stream)
{
    // The first four lines appear only where the object has the variable. The two carrier lines
    // are always written, with an empty name and 0 as defaults.
    if (const int32* countdown = Present<int32>(object, SCHEDULESTATECOUNTDOWN))
        Line(stream, u"schedulestatecountdown", ToWString(*countdown));
    if (const String* last = Present<String>(object, LASTPORTNAME))
        Line(stream, u"lastairport", ToWide(*last));
    if (const String* target = Present<String>(object, TARGETPORTNAME))
        Line(stream, u"targetairport", ToWide(*target));
    if (const uint32* interactor = Present<uint32>(object, INTERACTORID))
        Line(stream, u"interactor", ToWString(*interactor));
    Line(stream, u"carrier", FindValueOr<WString>(object, CARRIER, WString()));
    Line(stream, u"carriernumber", ToWString(FindValueOr<int32>(object, CARRIERNUMBER, 0)));
}

void GuiBaseObjectInfo::BuildTextPage(const WString& text)
{
    // The layout is switched first, because the text goes into the text area, which layout 0
    // selects over the tables.
    SetPageLayout(0);
    FillScrollingText(m_pText, *this, text);
}

void GuiBaseObjectInfo::FillAirplanePage(GuiBaseObjectInfo* window, const GameObjectPtr& airplane)
{
    if (!window || !airplane || !window->m_bInitialised)
        return;
    // The controls are used without null checks here and in the other page functions; the
    // m_bInitialised test above stands in for them.
    window->m_pName->SetText(FindValueOr<WString>(*airplane, OBJECTNAME, WString()), true);
    TextStream stream;
    // Without a state the whole line is dropped. State 2, for example, becomes the word "takeoff",
    // which is then looked up in the "airplanestate" folder.
    if (const int32* state = Present<int32>(*airplane, SCHEDULESTATE))
        stream << ObjectInfoText(u"global", u"airplanestate") << u": "
               << ObjectInfoText(u"airplanestate", StateWord(kAirplaneStates, *state)) << u"\n";
    AppendAirplaneLines(*airplane, stream);
    window->BuildTextPage(stream.str());
}

void GuiBaseObjectInfo::FillAirplaneTypePage(GuiBaseObjectInfo* window, const GameObjectPtr& object)
{
    if (!window || !object || !window->m_bInitialised)
        return;
    // A type is no single airplane in service: it gets the same technical lines, but neither a
    // state line nor a name set here.
    TextStream stream;
    AppendAirplaneLines(*object, stream);
    window->BuildTextPage(stream.str());
}

void GuiBaseObjectInfo::FillPassengerPage(GuiBaseObjectInfo* window, const GameObjectPtr& passenger)
{
    if (!window || !passenger || !window->m_bInitialised)
        return;
    TextStream stream;
    // Read with its record when missing: every passenger has a state.
    const int32 state = passenger->GetVariable<int32>(SCHEDULESTATE);
    stream << ObjectInfoText(u"global", u"portagestate") << u": "
           << ObjectInfoText(u"portagestate", StateWord(kPassengerStates, state)) << u"\n";
    AppendTravelLines(*passenger, stream);
    const String location = HudHost::Get()->GetLocationName();
    // An empty location name is not looked up; the line is still written, with nothing after the
    // colon.
    const WString locationText = location.empty() ? WString() : ObjectInfoText(u"location", ToWide(location));
    Line(stream, u"location", locationText);
    window->BuildTextPage(stream.str());
}

void GuiBaseObjectInfo::FillAnimalPage(GuiBaseObjectInfo* window, const GameObjectPtr& animal)
{
    // The page has no text of its own here: the call only switches to page 1 and asks for it to be
    // filled.
    if (window && animal)
        window->SelectPage(1, true);
}

void GuiBaseObjectInfo::FillVisitorPage(GuiBaseObjectInfo* window, const GameObjectPtr& visitor)
{
    if (window && visitor)
        window->SelectPage(1, true);
}

void GuiBaseObjectInfo::FillStaffPage(GuiBaseObjectInfo* window, const GameObjectPtr& staff)
{
    if (!window || !staff || !window->m_bInitialised)
        return;
    // The rows need the table layout: the text layout the fill starts with hides them under the
    // previous object's text.
    if (const int32* maintenance = Present<int32>(*staff, MAINTENANCE))
    {
        window->SetPageLayout(3);
        // The total is an int64, unlike the monthly value, and has to be looked up with that type.
        // It may be missing, in which case the row shows "0".
        const int64* total = FindVariable<int64>(*staff, MAINTENANCETOTAL);
        // Row 0 is the heading, its first cell empty above the row labels. With a monthly cost of
        // 120 and no total, row 1 reads maintenance, 120, 0.
        window->SetThreeColumnRow(0, WString(), ObjectInfoText(u"global", u"month"),
                                  ObjectInfoText(u"global", u"total"));
        window->SetThreeColumnRow(1, ObjectInfoText(u"global", u"maintenance"), ToWString(*maintenance),
                                  total ? ToWString(static_cast<long long>(*total)) : WString(u"0"));
        return;
    }
    window->SetPageLayout(2);
    window->SetTextRow(0, ObjectInfoText(u"global", u"salary"), ToWString(FindValueOr<int32>(*staff, SALARY, 0)));
}

void GuiBaseObjectInfo::FillPlantPage(GuiBaseObjectInfo* window, const GameObjectPtr& plant)
{
    if (!window || !plant || !window->m_bInitialised || !plant->GetBoolVariable(PLANT))
        return;
    // The first fruit or blossom by id gives the picture.
    // Read only where present: a plant without limbs must not leave a record at every refresh.
    std::set<uint32> children;
    // The set merges the three lists, drops repeated ids and sorts them: lists {7, 3} and {3, 5}
    // are visited as 3, 5, 7, whatever order the lists had.
    for (HashKey list : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
        if (const auto* ids = FindVariable<STDvector<uint32>>(*plant, list))
            children.insert(ids->begin(), ids->end());
    for (uint32 id : children)
    {
        // A listed id may no longer lead to an object; such ids are passed over.
        const GameObjectPtr child = StatusObject(id);
        if (!child)
            continue;
        // Fruit wins over blossom within one child, but the lowest id wins between children: a
        // blossom with id 3 hides a fruit with id 5.
        const char16_t* picture = child->GetBoolVariable(FRUIT)     ? u"mellow"
                                  : child->GetBoolVariable(BLOSSOM) ? u"bloom"
                                                                     : nullptr;
        if (!picture)
            continue;
        // StatusIcon returns null for a name it does not know, so both words above must stay among
        // the status icon names built by the window.
        window->StatusIcon(picture)->SetVisible(true);
        break;
    }
    // The tab is switched even when no child gave a picture.
    window->SelectPage(9, true);
}

void GuiBaseObjectInfo::FillFacilityPage(GuiBaseObjectInfo* window, const GameObjectPtr& object)
{
    if (!window || !object)
        return;
    // Having the variable is enough: an object with a FEE of 0 still counts as earning and goes to
    // page 7 instead of 8.
    const bool earns = Present<int32>(*object, FEE) || Present<int32>(*object, INCOME);
    window->SelectPage(earns ? 7 : 8, true);
}

void GuiBaseObjectInfo::FillBuildInfoPage(GuiBaseObjectInfo* window, const GameObjectPtr& object)
{
    if (window && object)
        window->SelectPage(11, true);
}
