/*
 * Carries a game window from its layout to its opening and closing. The constructor takes defaults
 * from the prototype and the standard values; LoadGuiLayer then overlays the style record, loads
 * the layout, lets the subclass build its controls and adds the controllers. A deferred window is
 * just registered at first, and Open or EnsureLoaded does the rest later. Show and Hide start a
 * change of state, the move controllers' finish callbacks complete it, and the colour controllers
 * follow the same states. The style fields must be final before CreateMoveControllers, which
 * copies them into the controllers.
 */
#include "game/frontend/GuiAppContainer.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/gameobject/Config.h"
#include "base/gui/ButtonBase.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
// The style record's keys with the fields they fill; a key the record lacks, or holds
// with another type, leaves its field as it was.
struct StyleColour
{
    // Red, green, blue, alpha: InitStyle pairs these by index with its channel pointers, so the
    // order counts.
    const char* keys[4];
    gui::GuiColor GuiAppContainer::*field;
};
struct StyleDuration
{
    // The record holds milliseconds as a uint16, so at most 65535, while the field holds update
    // ticks; InitStyle converts.
    const char* key;
    uint32 GuiAppContainer::*field;
};
struct StyleText
{
    const char* key;
    WString GuiAppContainer::*field;
};

const StyleColour kStyleColours[] = {
    {{"guitextcolorr", "guitextcolorg", "guitextcolorb", "guitextcolora"}, &GuiAppContainer::m_kTextColor},
    {{"guitextshadowcolorr", "guitextshadowcolorg", "guitextshadowcolorb", "guitextshadowcolora"},
     &GuiAppContainer::m_kTextShadowColor},
    {{"guiblinkcolorr", "guiblinkcolorg", "guiblinkcolorb", "guiblinkcolora"}, &GuiAppContainer::m_kBlinkColor},
};
const StyleDuration kStyleDurations[] = {
    {"guitimemovingin", &GuiAppContainer::m_uTimeMovingIn},
    {"guitimemovingout", &GuiAppContainer::m_uTimeMovingOut},
    {"guitimeturningonlight", &GuiAppContainer::m_uTimeTurningOnLight},
    {"guitimeturningofflight", &GuiAppContainer::m_uTimeTurningOffLight},
};
// The key "guitextalignment" fills m_sClipping, the third of the three alignment words, and not a
// horizontal or vertical alignment.
const StyleText kStyleTexts[] = {
    {"guifont", &GuiAppContainer::m_sFontName},
    {"guitextalignmenthor", &GuiAppContainer::m_sTextAlignmentHor},
    {"guitextalignmentver", &GuiAppContainer::m_sTextAlignmentVer},
    {"guitextalignment", &GuiAppContainer::m_sClipping},
};

template <class T>
void ReadStyleKey(Config& style, const char* key, T& value)
{
    // T comes from the field, so the field's own type decides which stored type is accepted. A
    // field whose type differs from the record's needs its own read and cast, as the blink
    // interval does.
    if (style.HasValue<T>(key))
        value = style.GetValue<T>(key, nullptr, value);
}
} // namespace

GuiAppContainer::GuiAppContainer(const gui::Container& prototype, const WString& layoutName)
    : gui::Container(nullptr, prototype.GetTypeId()), m_sLayoutName(layoutName)
{
    // The plain fields only: the prototype is fresh, and sharing its child and callback
    // lists would leave two owners of each entry.
    SetName(prototype.GetName());
    SetOwnerName(prototype.GetOwnerName());
    SetAltText(prototype.GetAltText());
    m_sTooltip = prototype.GetTooltip();
    m_bHasTooltip = prototype.HasTooltip();
    m_bVisible = prototype.IsVisible();
    m_bEnabled = prototype.IsEnabled();
    m_iPixelX = prototype.GetPixelX();
    m_iPixelY = prototype.GetPixelY();
    m_iPixelWidth = prototype.GetPixelWidth();
    m_iPixelHeight = prototype.GetPixelHeight();
    m_fRelX = prototype.GetRelX();
    m_fRelY = prototype.GetRelY();
    m_fRelWidth = prototype.GetRelWidth();
    m_fRelHeight = prototype.GetRelHeight();
    m_kTint = prototype.GetColor();
    m_kEffectiveTint = prototype.GetEffectiveColor();
    m_kOffset = prototype.GetOffset();
    m_kEffectiveOffset = prototype.GetEffectiveOffset();
    m_kBackground = prototype.GetSecondColor();
    m_kEffectiveBackground = prototype.GetEffectiveSecondColor();
    m_bAcceptsClicks = prototype.m_bAcceptsClicks;
    m_bRelativePosRules = prototype.m_bRelativePosRules;
    m_bRelativeSizeRules = prototype.m_bRelativeSizeRules;
    m_bBlocksHover = prototype.m_bBlocksHover;
    m_bFollowsParentColors = prototype.m_bFollowsParentColors;
    m_bDrawsBackground = prototype.m_bDrawsBackground;
    m_bInheritsBackground = prototype.m_bInheritsBackground;
    m_bArrowEntry = prototype.m_bArrowEntry;
    m_bAlwaysFocused = prototype.m_bAlwaysFocused;
    m_bRaiseToFront = prototype.m_bRaiseToFront;
    m_bDraggable = prototype.m_bDraggable;
    m_kBlinkColor = prototype.m_kBlinkColor;
    m_iBlinkInterval = prototype.m_iBlinkInterval;
    m_bModal = prototype.m_bModal;
    m_bAttachOnOpen = prototype.m_bAttachOnOpen;
    m_fGridOriginX = prototype.m_fGridOriginX;
    m_fGridOriginY = prototype.m_fGridOriginY;
    m_fColumnGap = prototype.m_fColumnGap;
    m_fRowHeight = prototype.m_fRowHeight;
    m_fRowGap = prototype.m_fRowGap;
    // The window belongs to its accessor; the manager must not delete it with its children.
    m_bOwnedByParent = false;

    // Defaults for a window without a style record. They are copied at construction, so a later
    // change to the standard values does not reach this window. m_sClipping gets no default here
    // and stays empty until a record sets it.
    const gui::StdValues* values = STDVALUES();
    m_kTextColor = values->m_kTextColor;
    m_kTextShadowColor = values->m_kTextShadowColor;
    m_fShadowStrength = values->m_fShadowStrength;
    m_uTimeMovingIn = values->m_uTimeMovingIn;
    m_uTimeMovingOut = values->m_uTimeMovingOut;
    m_uTimeTurningOnLight = values->m_uTimeTurningOnLight;
    m_uTimeTurningOffLight = values->m_uTimeTurningOffLight;
    m_sFontName = values->m_sFont;
    m_sTextAlignmentHor = values->m_sTextAlignmentHor;
    m_sTextAlignmentVer = values->m_sTextAlignmentVer;
    m_uFontSize = values->m_uFontSize;
    m_afStartPos[0] = values->m_afStartPosMovingIn[0];
    m_afStartPos[1] = values->m_afStartPosMovingIn[1];
}

GuiAppContainer::~GuiAppContainer()
{
    // Runs for a window that was never loaded as well, since the destructor does not test the
    // flags.
    UnregisterWindow(this);
}

bool GuiAppContainer::LoadGuiLayer(bool deferred)
{
    if (m_bInitialised)
        return true;
    // A load that runs now clears the flag here; LoadDeferred sets it again afterwards. A deferred
    // window passes RegisterWindow twice, once when it is put off and once when it is loaded.
    m_bDeferred = deferred;
    RegisterWindow(this);
    if (deferred)
        return true;

    // The style comes first because the controllers, colours, font and alignment below are all
    // made from the fields it fills.
    if (!InitStyle())
        ErrorAt(u"GuiAppContainer", 157)->Console(m_sLayoutName);
    if (!m_sLayoutName.empty())
    {
        // A layout that fails to load is logged and the work goes on; whether the window counts as
        // initialised is decided by BuildControls alone.
        if (!gui::LoadContainer(this, m_sLayoutName, true))
            ErrorAt(u"GuiAppContainer", 164)->DebugFormat(u"Could not load gui layer: #", m_sLayoutName);
        // The language folder is shared by the whole program, so it is pointed at this window
        // before BuildControls looks up texts.
        LANGUAGE()->SetFolder(m_sLayoutName);
    }
    // The flag is still false while BuildControls runs, so a handler that tests it ignores events
    // until the build has succeeded.
    m_bInitialised = BuildControls();
    CreateMoveControllers();
    SetTextColors(m_kTextColor, m_kTextShadowColor);
    SetFont(m_sFontName, m_uFontSize);
    SetTextAlignment(m_sTextAlignmentHor, m_sTextAlignmentVer, m_sClipping);
    // Must follow SetTextAlignment: a caption gets its own centring here, which the window's
    // general alignment would otherwise replace.
    AttachButtonCaptions();
    Update();
    return m_bInitialised;
}

void GuiAppContainer::AttachButtonCaptions()
{
    // Found first: a caption leaves the window's children for its button's. Each text goes
    // to the first button of its name.
    // The buttons by name first: a damaged layout's vector may make thousands of texts.
    std::unordered_map<std::u16string_view, gui::ButtonBase*> buttons;
    // emplace keeps the entry already there, so among buttons of equal name the first child wins.
    for (gui::Component* child : GetChildren())
        if (auto* button = dynamic_cast<gui::ButtonBase*>(child))
            buttons.emplace(std::u16string_view(button->GetName()), button);
    STDvector<std::pair<gui::ButtonBase*, gui::Text*>> pairs;
    if (!buttons.empty())
        for (gui::Component* text : GetChildren())
            if (text->GetTypeId() == gui::Text::TYPE && !text->GetName().empty())
                if (const auto found = buttons.find(std::u16string_view(text->GetName())); found != buttons.end())
                    pairs.emplace_back(found->second, static_cast<gui::Text*>(text));
    for (const auto& [button, caption] : pairs)
    {
        // Only the fit and no-clip bits survive. A caption set to one side with alignFit ends up
        // centred both ways with alignFit still set.
        const uint32 clipping = caption->GetAlignment() & (gui::alignFit | gui::alignNoClip);
        button->SetTextComponent(caption);
        caption->SetAlignment(clipping | gui::alignCenterHor | gui::alignCenterVer);
    }
}

bool GuiAppContainer::LoadDeferred()
{
    // The flag comes back after success too, so IsDeferred tells how the window was set up and not
    // whether it still waits for loading.
    const bool loaded = LoadGuiLayer(false);
    m_bDeferred = true;
    return loaded;
}

bool GuiAppContainer::EnsureLoaded()
{
    if (!m_bInitialised && m_bDeferred)
        LoadDeferred();
    return m_bInitialised;
}

uint32 GuiAppContainer::GetTextAlignment() const
{
    return gui::TextAlignmentFlags(m_sTextAlignmentHor, m_sTextAlignmentVer, m_sClipping);
}

void GuiAppContainer::Open()
{
    if (!m_bInitialised)
    {
        // A deferred window whose load failed is tried again at each Open. One that failed at
        // start-up without being deferred falls to the next test and stays shut.
        if (m_bDeferred && !LoadDeferred())
            return;
        if (!m_bInitialised)
            return;
    }
    Show();
}

void GuiAppContainer::Close()
{
    Hide();
}

void GuiAppContainer::Show()
{
    // The qualified call is needed: a plain Open would be this class's override, which calls Show
    // again without end. Hide names the base's Close for the same reason.
    gui::Container::Open();
    // Without controllers nothing would ever finish the opening.
    if (IsOpening() && GetControllers().empty())
        OnOpened();
    BringOverlayWindowsToFront();
}

void GuiAppContainer::Hide()
{
    gui::Container::Close();
    // With no controllers the window is closed at once, and there is no move left for the Update
    // below to start.
    if (IsClosing() && GetControllers().empty())
    {
        OnClosed();
        return;
    }
    // The move-out starts now, as the move-in does within the opening, so that each takes
    // exactly its ticks.
    Update();
}

void GuiAppContainer::SetState(uint32) {}

void GuiAppContainer::OnActivePlayerChanged() {}

bool GuiAppContainer::ReadStyle(Config&)
{
    return true;
}

bool GuiAppContainer::InitStyle()
{
    if (m_sLayoutName.empty())
        return true;
    const gui::GuiHost& application = *gui::GuiHost::Get();
    const WString general = u"menucontrollers";
    // For a screen of 1280 by 720 this gives "menucontrollers\1280x720".
    const WString resolution = general + u"\\" + ToWString(application.GetScreenWidth()) + u"x" +
        ToWString(application.GetScreenHeight());
    // The resolution's record hides the general one whole; keys are not merged.
    WString folder;
    if (Config::Exists(m_sLayoutName, resolution))
        folder = resolution;
    else if (Config::Exists(m_sLayoutName, general))
        folder = general;
    else
        return true;
    Config style(m_sLayoutName, folder);

    ReadStyleKey(style, "guishadowstrength", m_fShadowStrength);
    for (const StyleDuration& row : kStyleDurations)
        if (style.HasValue<uint16>(row.key))
        {
            const uint16 ms = style.GetValue<uint16>(row.key, nullptr, 0);
            // A stored 500 becomes 0.5 seconds and then ticks. A key that is absent keeps the
            // standard duration, which is in ticks already.
            this->*row.field = gui::StdValues::SecondsToTicks(static_cast<float>(ms) * 0.001f);
        }
    if (style.HasValue<NiPoint3>("guistartposmoveingin"))
    {
        // The start position is stored as a point of three values; z is ignored.
        const NiPoint3 start = style.GetValue<NiPoint3>("guistartposmoveingin", nullptr, NiPoint3());
        m_afStartPos[0] = start.x;
        m_afStartPos[1] = start.y;
    }
    for (const StyleColour& row : kStyleColours)
    {
        gui::GuiColor& colour = this->*row.field;
        // A record may set single channels: with just the red key present, the other three keep
        // their defaults.
        float* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
        for (int i = 0; i < 4; ++i)
            ReadStyleKey(style, row.keys[i], *channels[i]);
    }
    for (const StyleText& row : kStyleTexts)
        if (style.HasValue<String>(row.key))
            this->*row.field = ToWide(style.GetValue<String>(row.key, nullptr, String()));
    ReadStyleKey(style, "guifontsize", m_uFontSize);
    // Stored unsigned but kept signed, so ReadStyleKey, which would ask for an int32, cannot be
    // used.
    if (style.HasValue<uint32>("guiblinkinterval"))
        m_iBlinkInterval = static_cast<int32>(style.GetValue<uint32>("guiblinkinterval", nullptr, 0));
    // Last, so that a subclass reading the same record sees the base fields filled and may
    // override them before the controllers are made.
    return ReadStyle(style);
}

void GuiAppContainer::AddMoveController(uint32 ticks, bool (gui::Container::*state)() const, const float (&end)[4],
                                        void (gui::Container::*finish)())
{
    auto* controller = new gui::ControllerSetUVPosSize(this);
    controller->m_iDuration = static_cast<int32>(ticks);
    // The cast gives the query the same class as the member pointer, gui::Container, where a bare
    // this would be a GuiAppContainer.
    controller->AddQuery(gui::Condition::AllTrue, static_cast<const gui::Container*>(this), state);
    for (int i = 0; i < 4; ++i)
        controller->m_fEnd[i] = end[i];
    // This callback ends the opening or closing: without it the window would reach its place and
    // remain in the passing state.
    controller->AddFinishCallback(NewCallback<MethodCallback<gui::Container>>(this, finish));
}

void GuiAppContainer::CreateMoveControllers()
{
    using State = bool (gui::Container::*)() const;
    using Step = void (gui::Container::*)();
    struct Move
    {
        uint32 ticks;
        State state;
        float end[4];
        Step finish;
    };
    struct Light
    {
        uint32 ticks;
        State states[2];
        float grey;
    };
    // Puts the window at its starting place, so that the first opening has a way to slide.
    SetRelPos(m_afStartPos[0], m_afStartPos[1], true);
    // With a start of (-1, 0) the window slides in to (0, 0) and out again to (-1, 0), its
    // relative size staying 1 by 1. The values are copied, so changing m_afStartPos later does not
    // alter the way out.
    const Move moves[] = {
        {m_uTimeMovingIn, &gui::Container::IsOpening, {0.0f, 0.0f, 1.0f, 1.0f}, &gui::Container::OnOpened},
        {m_uTimeMovingOut, &gui::Container::IsClosing, {m_afStartPos[0], m_afStartPos[1], 1.0f, 1.0f},
         &gui::Container::OnClosed},
    };
    // Each light covers a passing and a lasting state, so a fade longer than the slide can run on
    // after the window is open or closed.
    const Light lights[] = {
        {m_uTimeTurningOnLight, {&gui::Container::IsOpening, &gui::Container::IsOpen}, 1.0f},
        {m_uTimeTurningOffLight, {&gui::Container::IsClosed, &gui::Container::IsClosing}, m_fShadowStrength},
    };
    const gui::Container* self = this;
    for (const Move& move : moves)
        AddMoveController(move.ticks, move.state, move.end, move.finish);
    for (const Light& light : lights)
    {
        auto* controller = new gui::ControllerSetColor(this);
        controller->m_iDuration = static_cast<int32>(light.ticks);
        for (State state : light.states)
            controller->AddQuery(gui::Condition::AnyTrue, self, state);
        // The three colours share one grey and alpha stays 1, so the window darkens and does not
        // turn transparent: a shadow strength of 0.4 ends at (0.4, 0.4, 0.4, 1).
        controller->m_kEnd[0] = {light.grey, light.grey, light.grey, 1.0f};
    }
}
