/*
 * Builds a message box window from a layout, fills it anew for each Show and maps the clicked
 * button back to the caller's code. Init must succeed first: it reads the style, loads the layout
 * and wires the controls, and one missing element is enough to leave the box unusable. Show sets
 * the texts, starts the body's sound, labels the buttons and opens the window. A click goes
 * through Choose, which stores the button index and closes the box, and Answer turns that index
 * into a code. Text and label lookups both switch the folder of the shared language object.
 */
#include "base/gui/MessageBoxW.h"

#include "base/gameobject/Config.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"

namespace gui
{
const int32 MessageBoxW::TYPE = NextComponentTypeId();
const WString kNoTranslation = u"notrans";

namespace
{
// The label keys of button codes 0 to 7.
const char16_t* const kCodeLabels[] = {u"Ok", u"Ignore", u"Cancel", u"Yes", u"No", u"Retry", u"Abort", u"Next"};
const char16_t* const kButtonNames[3] = {u"button1", u"button2", u"button3"};
const char16_t* const kButtonTextNames[3] = {u"button1text", u"button2text", u"button3text"};
const char16_t* const kButtonWords[3] = {u"Yes", u"No", u"Cancel"};

// A missing key leaves the value as it was, so the caller must put the default in first.
template <class T>
void ReadStyleValue(Config& config, const char* key, T& value)
{
    if (config.HasValue<T>(key))
        value = config.GetValue<T>(key, nullptr, value);
}
} // namespace

MessageBoxW::MessageBoxW() : MessageBoxW(nullptr, TYPE) {}

MessageBoxW::MessageBoxW(Container* parent) : MessageBoxW(parent, TYPE) {}

MessageBoxW::MessageBoxW(Container* parent, int32 typeId) : Window(parent, typeId)
{
    // These are starting values. ReadStyle replaces the colours in every case, but font,
    // alignments and size only where the record has the key.
    const StdValues* style = STDVALUES();
    m_kTextColor = style->m_kTextColor;
    m_kTextShadowColor = style->m_kTextShadowColor;
    m_sFont = style->GetFont();
    m_sAlignmentHor = style->GetTextAlignmentHor();
    m_sAlignmentVer = style->GetTextAlignmentVer();
    m_iFontSize = static_cast<int16>(style->m_uFontSize);
    m_bCenterOnOpen = true;
}

MessageBoxW::~MessageBoxW() = default;

bool MessageBoxW::ReadStyle()
{
    const WString folder = u"menucontrollers";
    const WString name = u"messagebox";
    if (!Config::Exists(name, folder))
        return false;
    Config config(name, folder);
    // The timings are required, and they are read before the look, so a record without them leaves
    // colours and font unchanged.
    if (!StdValues::ReadMovingTicks(config, m_uMovingIn, m_uMovingOut))
        return false;

    const char* const colourKeys[8] = {"guitextcolorr",       "guitextcolorg",       "guitextcolorb",
                                       "guitextcolora",       "guitextshadowcolorr", "guitextshadowcolorg",
                                       "guitextshadowcolorb", "guitextshadowcolora"};
    float* const channels[8] = {&m_kTextColor.r,       &m_kTextColor.g,       &m_kTextColor.b,
                                &m_kTextColor.a,       &m_kTextShadowColor.r, &m_kTextShadowColor.g,
                                &m_kTextShadowColor.b, &m_kTextShadowColor.a};
    const float defaults[8] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.2f};
    // The key, channel and default tables share one index and must keep the same order. The
    // default is written first because ReadStyleValue leaves a missing key's channel alone; a
    // missing "guitextshadowcolora" therefore gives 0.2.
    for (int i = 0; i < 8; ++i)
    {
        *channels[i] = defaults[i];
        ReadStyleValue(config, colourKeys[i], *channels[i]);
    }
    const std::pair<const char*, WString*> texts[] = {{"guifont", &m_sFont},
                                                      {"guitextalignmenthor", &m_sAlignmentHor},
                                                      {"guitextalignmentver", &m_sAlignmentVer},
                                                      {"guitextalignment", &m_sAlignment}};
    for (const auto& [key, field] : texts)
        if (config.HasValue<String>(key))
            *field = ToWide(config.GetValue<String>(key, nullptr, String()));
    // The record holds the size as uint16 while the field is int16, hence the copy; the current
    // size serves as the default.
    uint16 size = static_cast<uint16>(m_iFontSize);
    ReadStyleValue(config, "guifontsize", size);
    m_iFontSize = static_cast<int16>(size);
    return true;
}

template <class T>
T* MessageBoxW::Require(const WString& name, int32 typeId)
{
    Component* found = Find(name, typeId, false, false);
    if (!found)
    {
        // The build goes on after a miss, so one run reports all missing elements; Init checks the
        // flag at the end. The cast below relies on typeId being the type id of T.
        m_bBuildFailed = true;
        found = Find(name, typeId, true, true);
    }
    return static_cast<T*>(found);
}

// Needs the timings from ReadStyle for the fade controller. With keepTexts the body and caption
// keep their content and colour, but they still get alignment and drag callbacks.
void MessageBoxW::BuildControls(const WString& backgroundName, bool keepTexts)
{
    using ButtonHandler = void (MessageBoxW::*)();
    const ButtonHandler handlers[3] = {&MessageBoxW::OnButton1, &MessageBoxW::OnButton2, &MessageBoxW::OnButton3};
    for (int i = 0; i < 3; ++i)
    {
        Button* button = Require<Button>(kButtonNames[i], Button::TYPE);
        Text* text = Require<Text>(kButtonTextNames[i], Text::TYPE);
        // The slot is filled even when one of the pair is null, so later code tests each pointer
        // before using it. The slot index is also the position of the code in Show's arguments.
        m_apButtons[i] = button;
        m_apButtonTexts[i] = text;
        if (!button || !text)
            continue;
        AddButtonHighlightControllers(button, 1.06f, 1.0f, 10, 0.01f);
        text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
        text->SetText(kButtonWords[i], true);
        text->SetAlignment(alignFit);
        button->SetTextComponent(text);
        button->AddEventCallback(evtClicked, NewCallback<MethodCallback<MessageBoxW>>(this, handlers[i]));
    }
    if (auto* exit = Require<Button>(u"exit", Button::TYPE))
    {
        SetCloseButton(exit);
        AddSmallButtonHighlightControllers(exit, 6.0f, 8.0f, 3);
    }
    m_pText = Require<Text>(u"text", Text::TYPE);
    m_pCaption = Require<Text>(u"captiontext", Text::TYPE);
    const std::pair<Text*, uint32> texts[] = {{m_pText, alignFit}, {m_pCaption, alignCenterHor | alignCenterVer}};
    const char16_t* const words[] = {u"This is the text.", u"This is the label."};
    for (int i = 0; i < 2; ++i)
    {
        Text* text = texts[i].first;
        if (!text)
            continue;
        if (!keepTexts)
        {
            text->SetText(words[i], true);
            text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
        }
        text->SetAlignment(texts[i].second);
        // The callbacks go to the box and not to the text, so pressing on the body or caption
        // drags the whole window.
        text->AddEventCallback(evtPressed, NewCallback<MethodCallback<Component>>(this, &Component::BeginDrag));
        text->AddEventCallback(evtReleased, NewCallback<MethodCallback<Component>>(this, &Component::EndDrag));
        BringToFront(text);
    }
    SetBackground(Require<Picture>(backgroundName, Picture::TYPE));
    AddFadeController(this, kDialogAlpha, m_uMovingIn, m_uMovingOut);
    AddModalDimController(this);
    AddHoverFadeControllers(this, kDialogAlpha);
}

bool MessageBoxW::Init()
{
    // Cleared first, so a repeated Init that fails does not leave the box marked as usable.
    m_bInitialised = false;
    m_bBuildFailed = false;
    if (!ReadStyle() || !LoadContainer(this, u"messagebox", false))
        return false;
    BuildControls(u"messageboxback", false);
    if (m_bBuildFailed)
        return false;
    // Comes after BuildControls, which finds the texts and gives them a plain white that would
    // otherwise be set last.
    SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_bInitialised = true;
    return true;
}

void MessageBoxW::SetLabels(const WString& label1, const WString& label2, const WString& label3)
{
    m_asLabels[0] = label1;
    m_asLabels[1] = label2;
    m_asLabels[2] = label3;
}

void MessageBoxW::SetButtonLabel(Text* text, const WString& folder, int32 code)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder.empty() ? WString(u"global") : folder);
    WString key = u"nobutton!";
    // Codes 0 to 7 index the key table, and 8 to 10 the custom labels: code 9 gives 9 - 8 = 1, the
    // second label. Other codes keep the "nobutton!" key. Custom labels must be set before Show,
    // since they are read here.
    if (code >= codeOk && code <= codeNext)
        key = kCodeLabels[code];
    else if (code >= codeLabel1 && code <= codeLabel3)
        key = m_asLabels[code - codeLabel1];
    if (text)
        text->SetText(language->GetEntry(key).textual, true);
    language->SetFolder(u"messagebox");
}

WString MessageBoxW::TranslateTexts(const WString& captionKey, const WString& textKey, const WString& folder)
{
    WString caption = captionKey;
    WString body = textKey;
    WString soundPath;
    // Without translation the language folder stays as it is and the returned sound path is empty,
    // so Show plays nothing.
    if (folder != kNoTranslation)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(folder.empty() ? WString(u"messagebox") : folder);
        caption = language->GetEntry(captionKey).textual;
        const LanguageEntry& entry = language->GetEntry(textKey);
        body = entry.textual;
        soundPath = entry.audio;
    }
    if (m_pCaption)
        m_pCaption->SetText(caption, true);
    if (m_pText)
        m_pText->SetText(body, true);
    return soundPath;
}

void MessageBoxW::ShowButtons(const int32 codes[3], const WString& folder, bool enabled)
{
    // "notrans" applies to caption and body only. The labels are keys in any case, so the folder
    // becomes empty here and SetButtonLabel looks in "global".
    const WString labelFolder = folder == kNoTranslation ? WString() : folder;
    // All buttons are hidden first, because an earlier Show may have used more of them than this
    // one.
    for (Button* button : m_apButtons)
        if (button)
            button->SetVisible(false);
    for (int i = 0; i < 3; ++i)
    {
        Button* button = m_apButtons[i];
        if (codes[i] == codeNone || !button)
            continue;
        button->SetVisible(true);
        button->SetEnabled(enabled);
        SetButtonLabel(m_apButtonTexts[i], labelFolder, codes[i]);
    }
    // Enter answers the first button, Escape the third.
    const std::pair<int, int32> keys[] = {{0, 13}, {2, 27}};
    // The HasHotKey test keeps repeated Shows from registering the same key on a button again.
    for (const auto& [index, key] : keys)
        if (Button* button = m_apButtons[index]; button && codes[index] != codeNone && !button->HasHotKey(key))
            AddHotKey(key, button);
}

int32 MessageBoxW::Answer(const int32 codes[3], bool modal)
{
    if (!modal)
    {
        m_iChosen = -1;
        return codeNone;
    }
    // With codes {3, 4, 11}, a click on the second button stores index 1 and answers 4 (No).
    // Closing without a click leaves -1 and answers 11.
    return m_iChosen >= 0 && m_iChosen < 3 ? codes[m_iChosen] : codeNone;
}

int32 MessageBoxW::Show(const WString& captionKey, const WString& textKey, int32 code1, int32 code2, int32 code3,
                        bool modal, const WString& folder)
{
    if (!m_bInitialised)
        return codeCancel;
    m_bModal = modal;
    // The box is reused, so without this reset a close without a choice would answer with the
    // previous button.
    m_iChosen = -1;
    const WString soundPath = TranslateTexts(captionKey, textKey, folder);

    GuiHost& host = *GuiHost::Get();
    m_iSound = 0;
    if (!soundPath.empty())
    {
        // The running message sound is released before the new one starts. The returned handle is
        // kept so that Close can tell whether the host still plays this box's sound; 0 stands for
        // none.
        host.ReleaseMessageSound();
        m_iSound = host.PlayMessageSound(soundPath);
    }

    const int32 codes[3] = {code1, code2, code3};
    ShowButtons(codes, folder, true);
    // For a modal box Answer relies on Open returning only after the box has closed, as it reads
    // the choice straight away.
    Open();
    return Answer(codes, modal);
}

void MessageBoxW::Choose(int32 index)
{
    // The table holds addresses, so the event ids are read when a button is chosen and not when
    // the table is set up.
    static const int32* const kEvents[3] = {&evtMessageBoxButton1, &evtMessageBoxButton2, &evtMessageBoxButton3};
    // Stored before Close, because closing is what lets a modal Show go on and read the index.
    m_iChosen = index;
    Post(*kEvents[index]);
    Close();
}

void MessageBoxW::OnButton1()
{
    Choose(0);
}

void MessageBoxW::OnButton2()
{
    Choose(1);
}

void MessageBoxW::OnButton3()
{
    Choose(2);
}

void MessageBoxW::Close()
{
    // A newer box may have replaced the message sound; that one plays on.
    GuiHost& host = *GuiHost::Get();
    // If this box started sound 5 and a newer one has since started 6, the handles differ and 6
    // keeps playing.
    if (m_iSound != 0 && host.GetMessageSound() == m_iSound)
        host.ReleaseMessageSound();
    m_iSound = 0;
    Window::Close();
}
} // namespace gui
