/*
 * Loads the credits text, cuts it into blocks and plays headings and bodies through two looping
 * countdowns. The countdowns are separate, and stay in step because they get equal block counts
 * and the same four times. Show rebuilds both at every call, while the release handlers all lead
 * to QuitOnRelease, which ends the program only if the window is built and visible.
 */
#include "game/frontend/GuiCredits.h"

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gui/Countdown.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiMainMenu.h"

namespace
{
// Longer lines go on as the next line.
constexpr std::size_t kCreditsLineLimit = 1999;

// Ties a style key to the member it fills, so a new time needs only a row in the table below.
struct CreditsTime
{
    const char* key;
    float GuiCredits::*field;
};
const CreditsTime kCreditsTimes[] = {
    {"guicreditsopeningtime", &GuiCredits::m_fOpeningTime},
    {"guicreditsdisplayingtime", &GuiCredits::m_fDisplayingTime},
    {"guicreditsclosingtime", &GuiCredits::m_fClosingTime},
    {"guicreditswaitingtime", &GuiCredits::m_fWaitingTime},
};

const gui::GuiColor kCreditsColour = {0.85f, 0.85f, 0.0f, 1.0f};

// The leading bytes FF FE mark little-endian UTF-16: the pair 41 00 becomes 0x0041, "A", and an
// odd last byte is dropped. Without the mark the bytes go through ToWide. An unreadable file and
// an empty one both give an empty string.
WString ReadTextFile(const WString& path)
{
    STDvector<uint8> bytes;
    if (!ReadWholeFile(path, bytes))
        return WString();
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    {
        WString text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        return text;
    }
    return ToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Does nothing when the base application is not an Application.
void QuitApplication()
{
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->QuitAtOnce();
}

// Each block gets the same rectangle. On a screen 1000 pixels high a share of 0.3 puts its top at
// 300 and 0.45 at 450, which is how bodies start below their headings.
STDvector<gui::GuiRect> BlockRects(std::size_t count, float topShare)
{
    const gui::GuiHost& application = *gui::GuiHost::Get();
    const int32 width = application.GetScreenWidth();
    const int32 height = application.GetScreenHeight();
    const gui::GuiRect rect = {0, static_cast<int32>(static_cast<float>(height) * topShare), width, height};
    return STDvector<gui::GuiRect>(count, rect);
}
} // namespace

GuiCredits* GUICREDITS()
{
    return GuiCredits::Instance();
}

GuiCredits::GuiCredits() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"credits") {}

GuiCredits::~GuiCredits() = default;

bool GuiCredits::ReadStyle(Config& style)
{
    // A key absent from the style leaves the member's default in place.
    for (const CreditsTime& row : kCreditsTimes)
        if (style.HasValue<float>(row.key))
            this->*row.field = style.GetValue<float>(row.key, nullptr, this->*row.field);
    return true;
}

bool GuiCredits::BuildControls()
{
    m_pBackscreen = static_cast<gui::Picture*>(Find(u"creditsbackscreen", gui::Picture::TYPE, true, true));
    // SetBackscreenVisible may have been called before the picture existed, so the remembered wish
    // is applied here.
    if (m_pBackscreen)
        m_pBackscreen->SetVisible(m_bBackscreenVisible);
    return true;
}

void GuiCredits::SetBackscreenVisible(bool visible)
{
    m_bBackscreenVisible = visible;
    if (m_bInitialised && m_pBackscreen)
        m_pBackscreen->SetVisible(visible);
}

WString GuiCredits::ReadCreditsText()
{
    const LanguageImpl* language = LANGUAGE();
    const WString fileName = u"credits_" + language->GetLanguage() + u".txt";
    for (const WString& folder : language->GetFolders())
    {
        // An empty file counts like a missing one, and the search goes on to the next folder.
        WString text = ReadTextFile(folder + u"\\" + fileName);
        if (!text.empty())
            return text;
    }
    return WString();
}

void GuiCredits::SplitBlocks(const WString& text, WStringList& headings, WStringList& bodies)
{
    WStringList lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a text ending in a line feed yields one last
    // empty line, which is harmless because it only closes a block.
    while (start <= text.size())
    {
        std::size_t end = text.find(u'\n', start);
        if (end == WString::npos)
            end = text.size();
        // The test for piece == start lets an empty line through once, so that it is recorded and
        // can end a block. A line of 4500 characters becomes pieces of 1999, 1999 and 502; one of
        // exactly 3998 stops after two, without an empty third.
        for (std::size_t piece = start; piece < end || piece == start; piece += kCreditsLineLimit)
        {
            lines.push_back(text.substr(piece, std::min(kCreditsLineLimit, end - piece)));
            if (end - piece <= kCreditsLineLimit)
                break;
        }
        start = end + 1;
    }
    bool inBlock = false;
    for (const WString& line : lines)
    {
        // With Windows line ends a blank line still holds its carriage return, so a length of 1
        // has to count as blank too.
        if (line.size() <= 1)
        {
            inBlock = false;
            continue;
        }
        if (!inBlock)
        {
            // Both lists grow together, which keeps heading i paired with body i; a block of a
            // single line gets an empty body.
            headings.push_back(line);
            bodies.emplace_back();
            inBlock = true;
        }
        else
            bodies.back() += line + u"\n";
    }
}

void GuiCredits::Show()
{
    if (!m_bInitialised)
        return;
    const WString text = ReadCreditsText();
    // This comes before any change to the window or the menu, so without a text nothing is shown.
    if (text.empty())
    {
        QuitApplication();
        return;
    }
    // A second showing starts over rather than stacking a second pair.
    delete m_pHeadings;
    delete m_pBodies;
    m_pBodies = new gui::Countdown();
    m_pHeadings = new gui::Countdown();
    m_pBodies->m_bLoop = true;
    m_pHeadings->m_bLoop = true;

    WStringList headings;
    WStringList bodies;
    SplitBlocks(text, headings, bodies);

    int32 headingFont = 0;
    int32 bodyFont = 0;
    // Without a renderer both fonts stay 0.
    if (gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer())
    {
        headingFont = renderer->CreateFont(u"Arial", 32, false);
        bodyFont = renderer->CreateFont(u"Arial", 22, false);
    }
    AddChild(m_pBodies, true, true);
    AddChild(m_pHeadings, true, true);
    // Times and block count must match those of the bodies below, or headings would drift away
    // from their texts.
    m_pHeadings->Start(headings, m_fOpeningTime, m_fDisplayingTime, m_fClosingTime, m_fWaitingTime,
                       BlockRects(headings.size(), 0.3f), kCreditsColour, headingFont, false);
    m_pBodies->Start(bodies, m_fOpeningTime, m_fDisplayingTime, m_fClosingTime, m_fWaitingTime,
                     BlockRects(bodies.size(), 0.45f), kCreditsColour, bodyFont, false);
    GUIMAINMENU()->Close();
    GuiAppContainer::Show();
}

bool GuiCredits::QuitOnRelease()
{
    if (m_bInitialised && IsVisible())
        QuitApplication();
    return false;
}

bool GuiCredits::OnLeftUp(int32, int32, bool)
{
    return QuitOnRelease();
}

bool GuiCredits::OnMiddleUp(int32, int32, bool)
{
    return QuitOnRelease();
}

bool GuiCredits::OnRightUp(int32, int32, bool)
{
    return QuitOnRelease();
}

bool GuiCredits::OnKeyUp(int32, bool)
{
    return QuitOnRelease();
}

// A press does nothing; quitting waits for the release.
bool GuiCredits::OnLeftDown(int32, int32, bool)
{
    return false;
}

bool GuiCredits::OnLeftDoubleClick(int32, int32, bool)
{
    return false;
}

bool GuiCredits::OnRightDown(int32, int32, bool)
{
    return false;
}

bool GuiCredits::OnRightDoubleClick(int32, int32, bool)
{
    return false;
}

bool GuiCredits::OnKeyChar(int32, bool)
{
    return false;
}

bool GuiCredits::OnKeyDown(int32, bool)
{
    return false;
}

bool GuiCredits::OnKeyRepeat(int32, bool)
{
    return false;
}
