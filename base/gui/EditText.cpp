/*
 * Implements a text field that keeps its text, one placed entry per character and the length in
 * step, with the cursor as an index from 0 to the length. Input handlers change text and entries
 * at the same index, then Layout measures each character, wraps or cuts, and records screen
 * positions. UpdateCursor lays out again, scrolls a single line until the cursor shows and moves
 * the cursor component there. Draw and mouse placement only read the entries, so a change of text,
 * position or size must go through Layout first.
 */
#include "base/gui/EditText.h"

#include <algorithm>

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"

namespace gui
{
const int32 EditText::TYPE = NextComponentTypeId();

namespace
{
// Enter arrives as key 13 but is stored in the text as this character.
constexpr char16_t kLineBreak = 10;

GuiColor TimesColour(const GuiColor& a, const GuiColor& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

EditText::EditText(Container* parent) : Container(parent, TYPE)
{
    // Enter is dealt with in OnKeyDown. Were 10 and 13 not passed through, OnKeyChar would also
    // insert them as text.
    m_passThrough = {10, 13};
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
    {
        GuiRect rect;
        renderer->MeasureText(rect, u"a", 1, 0);
        // Without a renderer, or with an empty measure, the line height keeps its default of 16.
        if (rect.bottom > rect.top)
            m_iLineHeight = rect.bottom - rect.top;
    }
    StoreBaseSize();
}

EditText::~EditText() = default;

// Remembers the size that was asked for. Layout replaces the pixel height with the text's height,
// and without this copy the field could not shrink back when lines are removed.
void EditText::StoreBaseSize()
{
    m_iBaseWidth = m_iPixelWidth;
    m_iBaseHeight = m_iPixelHeight;
}

Component* EditText::HitTest(int32 x, int32 y)
{
    return Component::HitTest(x, y);
}

void EditText::SetPixelSize(int32 width, int32 height, bool update)
{
    // The update is held back until the base size is stored, because OnLayoutChanged runs Layout,
    // which reads m_iBaseHeight.
    Container::SetPixelSize(width, height, false);
    StoreBaseSize();
    if (update)
        OnLayoutChanged();
}

void EditText::SetPixelRect(int32 x, int32 y, int32 width, int32 height, bool update)
{
    // Moves without an update, so that position and size are both in place for the single layout
    // that follows.
    SetPixelPos(x, y, false);
    SetPixelSize(width, height, update);
}

void EditText::SetRelSize(float width, float height, bool update)
{
    Container::SetRelSize(width, height, update);
    StoreBaseSize();
}

void EditText::SetRelWidth(float width, bool update)
{
    Container::SetRelWidth(width, update);
    StoreBaseSize();
}

void EditText::SetRelHeight(float height, bool update)
{
    Container::SetRelHeight(height, update);
    StoreBaseSize();
}

void EditText::SetRelRect(float x, float y, float width, float height, bool update)
{
    Container::SetRelRect(x, y, width, height, update);
    StoreBaseSize();
}

void EditText::OnLayoutChanged()
{
    Container::OnLayoutChanged();
    // Entries hold absolute screen positions, so even a plain move needs a new layout.
    // UpdateCursor alone would not do: it returns before laying out when there is no cursor
    // component.
    Layout();
    UpdateCursor();
}

void EditText::UpdateColors()
{
    Container::UpdateColors();
    // Multiplied channel by channel: a shadow of 0.2 under a parent of 0.5 gives 0.1. It is
    // skipped while the shadow is off, so code that turns m_bShadow on should call this again.
    if (m_bShadow)
        m_kEffectiveShadow = m_pParent ? TimesColour(m_kOwnShadow, m_pParent->GetEffectiveColor()) : m_kOwnShadow;
}

void EditText::SetTextColors(const GuiColor& colour, const GuiColor& shadow)
{
    m_kTint = {Clamp01(colour.r), Clamp01(colour.g), Clamp01(colour.b), Clamp01(colour.a)};
    m_kOwnShadow = shadow;
    UpdateColors();
}

WString EditText::Shown(char16_t character) const
{
    if (m_bPassword)
        return u"*";
    // A space measures nothing in some fonts; a comma stands in for its width.
    return WString(1, character == u' ' ? u',' : character);
}

// Removes everything from index on for good, keeping text, entries and length equal and pulling
// the cursor back inside. The index must not exceed the length, or resize would pad the text.
void EditText::CutAt(int32 index)
{
    m_sText.resize(static_cast<size_t>(index));
    m_entries.resize(static_cast<size_t>(index));
    m_iLength = index;
    m_iCursor = std::min(m_iCursor, m_iLength);
}

bool EditText::Layout()
{
    // An empty or hidden field returns here with its entries and size left as they were.
    if (m_iLength == 0 || !m_bVisible)
        return true;
    // Being over the character limit does not make the result false. With a limit of 5, inserting
    // X after the A of "ABCDE" leaves "AXBCD": the last character falls off.
    if (m_iCharLimit != -1 && m_iCharLimit < m_iLength)
        CutAt(std::max(m_iCharLimit, 0));
    if (m_iLength == 0)
        return true;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (renderer)
        renderer->SelectFont(m_iFont);
    const int32 left = m_iPixelX;
    const int32 top = m_iPixelY;
    const int32 right = m_iPixelX + m_iPixelWidth;
    int32 penX = left;
    int32 penY = top;
    int32 line = 1;
    int32 tallest = 0;
    // Keeps the first visible character inside the text. The scroll loop in UpdateCursor depends
    // on this to end.
    if (m_iFirstVisible >= m_iLength)
        m_iFirstVisible = m_iLength - 1;
    m_iFirstVisible = std::max(m_iFirstVisible, 0);
    m_iCursor = std::max(m_iCursor, m_iFirstVisible);

    // Captures the pen by reference, so measuring again after a wrap uses the new line's position.
    // Without a renderer every character has zero width.
    auto measure = [&](const WString& shown) {
        GuiRect rect{penX, penY, penX, penY};
        if (renderer)
            renderer->MeasureText(rect, shown.c_str(), static_cast<int32>(shown.size()), 0);
        return rect;
    };
    bool result = true;
    for (int32 i = m_iFirstVisible; i < m_iLength; ++i)
    {
        const char16_t character = m_sText[static_cast<size_t>(i)];
        const WString shown = Shown(character);
        GuiRect rect = measure(shown);
        // A character that touches the right edge already wraps: with right at 110, one ending at
        // 110 moves down and one ending at 109 stays. A scrolling single line never wraps, and
        // Draw clips what runs over. The test is not repeated after the wrap, so a character wider
        // than the field still gets a line of its own.
        if (rect.right >= right && !(IsSingleLine() && m_bHorizontalScroll))
        {
            ++line;
            if (m_iLineLimit != -1 && line > m_iLineLimit)
            {
                CutAt(i);
                // Tells InsertCharacter that the text did not fit, so that it can put the old text
                // back.
                result = false;
                break;
            }
            penY += m_iLineHeight;
            penX = left;
            rect = measure(shown);
        }
        Entry& entry = m_entries[static_cast<size_t>(i)];
        entry = {character, rect.left, rect.top, rect.right, rect.bottom, line};
        if (character == kLineBreak && !m_bPassword)
        {
            ++line;
            if (m_iLineLimit != -1 && line > m_iLineLimit)
            {
                // Leaves the loop at once, since entry refers to an element that this cut has just
                // removed. The result stays true, unlike for a wrap past the limit.
                CutAt(i);
                break;
            }
            penX = left;
            penY += m_iLineHeight;
            // A line break becomes a zero-width entry at the start of the line it opens. In "ab",
            // break, "cd" the entries' lines are 1, 1, 2, 2, 2. The cursor and line functions
            // below rely on this and treat a break specially.
            entry = {character, penX, penY, penX, penY + m_iLineHeight, line};
        }
        else
            penX += rect.right - rect.left;
        // The entry, not the measure: a line break's own line counts with its height.
        tallest = std::max(tallest, entry.y1 - top);
    }
    Container::SetPixelSize(m_iPixelWidth, std::max(tallest, m_iBaseHeight - 2), false);
    return result;
}

bool EditText::GetCursorPosition(int32& x, int32& y)
{
    m_iCursor = std::clamp(m_iCursor, 0, m_iLength);
    if (m_iLength == 0)
        return false;
    if (m_iCursor < m_iLength)
    {
        const Entry& entry = m_entries[static_cast<size_t>(m_iCursor)];
        // The break's own entry lies on the next line, so a cursor standing on it is shown behind
        // the character before it.
        if (entry.character == kLineBreak && m_iCursor >= 1)
        {
            const Entry& previous = m_entries[static_cast<size_t>(m_iCursor - 1)];
            x = previous.x1;
            y = previous.y0;
            return true;
        }
        // Before a leading line break the cursor stands where that break's line begins.
        x = entry.x0;
        y = entry.y0;
        return true;
    }
    const Entry& last = m_entries.back();
    x = last.x1;
    y = last.y0;
    return true;
}

void EditText::UpdateCursor()
{
    if (!m_pCursor)
        return;
    // There are no entries to take a position from, so the cursor goes to the field's top left
    // corner plus its offsets.
    if (m_iLength == 0)
    {
        m_pCursor->SetPixelRect(m_iPixelX + m_iCursorOffsetX, m_iPixelY + m_iCursorOffsetY, m_iCursorWidth,
                                m_iCursorHeight, true);
        return;
    }
    // A scrolling line starts over from its first character: laid out from where it had
    // scrolled to, a cursor left of that would be pushed back up to it.
    const bool scrolls = IsSingleLine() && m_bHorizontalScroll;
    if (scrolls)
        m_iFirstVisible = 0;
    Layout();
    int32 x = 0;
    int32 y = 0;
    GetCursorPosition(x, y);
    if (scrolls)
    {
        // Scrolls until the cursor shows; a first character that no longer moves ends it.
        const int32 right = m_iPixelX + m_iPixelWidth;
        // With right at 110 a cursor at 108 still scrolls and one at 107 does not. Each pass drops
        // one character on the left and lays out again, which shifts the rest. At the last
        // character Layout puts m_iFirstVisible back, and the comparison below ends the loop.
        while (x + 2 >= right)
        {
            const int32 before = m_iFirstVisible;
            ++m_iFirstVisible;
            Layout();
            if (m_iFirstVisible == before)
                break;
            GetCursorPosition(x, y);
        }
    }
    m_pCursor->SetPixelRect(x + m_iCursorOffsetX, y + m_iCursorOffsetY, m_iCursorWidth, m_iCursorHeight, true);
}

int32 EditText::LastLine() const
{
    return m_iLength == 0 ? 1 : m_entries[static_cast<size_t>(m_iLength - 1)].line;
}

int32 EditText::CurrentLine() const
{
    if (m_iCursor >= m_iLength)
        return LastLine();
    const Entry& entry = m_entries[static_cast<size_t>(m_iCursor)];
    // Matches where GetCursorPosition shows the cursor: on a break it still belongs to the line
    // before, so Home and End act on the line the user sees.
    if (entry.character == kLineBreak && m_iCursor > 0)
        return m_entries[static_cast<size_t>(m_iCursor - 1)].line;
    return entry.line;
}

void EditText::GoToLineStart(int32 line)
{
    if (IsSingleLine())
        m_iCursor = 0;
    else
    {
        auto it = std::find_if(m_entries.begin(), m_entries.begin() + m_iLength,
                               [line](const Entry& entry) { return entry.line == line; });
        if (it == m_entries.begin() + m_iLength)
            return;
        m_iCursor = static_cast<int32>(it - m_entries.begin()) + (it->character == kLineBreak ? 1 : 0);
    }
    UpdateCursor();
}

void EditText::GoToLineEnd(int32 line)
{
    if (IsSingleLine())
        m_iCursor = m_iLength;
    else
    {
        int32 after = -1;
        for (int32 i = 0; i < m_iLength; ++i)
            if (m_entries[static_cast<size_t>(i)].line == line)
                after = i + 1;
        if (after < 0)
            return;
        m_iCursor = after;
    }
    UpdateCursor();
}

// Picks a line from y, then a gap between characters from x. Some paths return without moving the
// cursor component, which is why Press and MoveLines call UpdateCursor afterwards.
void EditText::PlaceCursorAt(int32 x, int32 y)
{
    int32 line = 0;
    if (y < m_iPixelY)
        line = 0;
    else if (y > m_iPixelY + m_iPixelHeight)
        line = LastLine();
    else
        line = (y - m_iPixelY) / std::max(m_iLineHeight, 1) + 1;
    line = std::min(line, LastLine());

    bool first = true;
    int32 lastOnLine = -1;
    for (int32 i = m_iFirstVisible; i < m_iLength; ++i)
    {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        if (entry.line != line)
            continue;
        const float middle = static_cast<float>(entry.x0) + static_cast<float>(entry.x1 - entry.x0) * 0.5f;
        // A point left of the middle of the line's first character means the start of the line,
        // which lies behind the break if a break opened it.
        if (first && middle >= static_cast<float>(x))
        {
            GoToLineStart(line);
            return;
        }
        first = false;
        lastOnLine = i;
        if (entry.x0 <= x && x <= entry.x1)
        {
            // The nearer edge wins: for a character from 10 to 20, x = 14 puts the cursor before
            // it and x = 15 after it.
            m_iCursor = std::min(static_cast<float>(x) >= middle ? i + 1 : i, m_iLength);
            return;
        }
    }
    if (IsSingleLine())
        m_iCursor = m_iLength;
    else if (lastOnLine >= 0)
        m_iCursor = lastOnLine + 1;
    else
        return;
    UpdateCursor();
}

void EditText::MoveLines(int32 direction)
{
    if (!m_pCursor)
        return;
    const int32 y = m_pCursor->GetPixelY() + m_pCursor->GetPixelHeight() / 2 + direction * m_iLineHeight;
    PlaceCursorAt(m_pCursor->GetPixelX(), y);
    UpdateCursor();
}

void EditText::SetCursor(int32 index)
{
    m_iCursor = std::clamp(index, 0, m_iLength);
    UpdateCursor();
}

void EditText::SetText(const WString& text)
{
    m_sText = text;
    m_iLength = static_cast<int32>(text.size());
    m_iCursor = 0;
    m_iFirstVisible = 0;
    // Layout writes entries by index, so there must be one per character before it runs.
    m_entries.assign(static_cast<size_t>(m_iLength), Entry());
    Layout();
    UpdateCursor();
    OnLayoutChanged();
    if (m_pParent)
        m_pParent->OnContentChanged();
}

void EditText::SetLineLimit(int32 lines)
{
    // Lowering the limit can cut text in Layout, and raising it later does not bring that text
    // back.
    m_iLineLimit = lines;
    Layout();
    UpdateCursor();
    if (m_pParent)
        m_pParent->OnContentChanged();
}

void EditText::AddPassThroughChar(char16_t code)
{
    m_passThrough.push_back(code);
}

// Null is accepted and leaves the field without a cursor: scrolling and the Up and Down keys then
// do nothing.
void EditText::SetCursorComponent(Component* component)
{
    if (component && !HasChild(component))
        AddChild(component, true, true);
    m_pCursor = component;
    UpdateCursor();
}

void EditText::SetCursorPicture(IGuiTexture* texture)
{
    // Made even without a texture, so there is always a component for UpdateCursor to place.
    auto* picture = new Picture();
    if (texture)
        picture->SetTextureFrom(texture, 1.0f, 1.0f);
    SetCursorComponent(picture);
}

// Last step of every edit. The cursor is placed and the parent told before the event is posted.
void EditText::AfterEdit()
{
    UpdateCursor();
    if (m_pParent)
        m_pParent->OnContentChanged();
    Post(evtTextChanged);
}

void EditText::InsertCharacter(char16_t character)
{
    // Layout cuts text destructively, so the old state is copied first. In a full single line that
    // does not scroll, putting x before "abc" would leave "xab"; the copy restores "abc". A
    // multi-line field keeps the cut instead.
    const WString text = m_sText;
    const STDvector<Entry> entries = m_entries;
    const int32 length = m_iLength;
    const int32 cursor = m_iCursor;
    m_sText.insert(static_cast<size_t>(m_iCursor), 1, character);
    m_entries.insert(m_entries.begin() + m_iCursor, Entry());
    ++m_iLength;
    ++m_iCursor;
    if (!Layout() && IsSingleLine())
    {
        m_sText = text;
        m_entries = entries;
        m_iLength = length;
        m_iCursor = cursor;
        Layout();
    }
    AfterEdit();
}

void EditText::DeleteForward()
{
    if (m_iCursor >= m_iLength)
        return;
    m_sText.erase(static_cast<size_t>(m_iCursor), 1);
    m_entries.erase(m_entries.begin() + m_iCursor);
    --m_iLength;
    Layout();
    AfterEdit();
}

void EditText::DeleteBackward()
{
    if (m_iCursor <= 0)
    {
        UpdateCursor();
        return;
    }
    // Steps back first, so that the cursor names the character to remove and already stands where
    // it belongs afterwards.
    --m_iCursor;
    m_sText.erase(static_cast<size_t>(m_iCursor), 1);
    m_entries.erase(m_entries.begin() + m_iCursor);
    --m_iLength;
    Layout();
    AfterEdit();
}

bool EditText::OnKeyChar(int32 character, bool handled)
{
    if (!TakesKeys(handled))
        return false;
    if (character == 8)
    {
        DeleteBackward();
        return true;
    }
    // Swallowed here and in OnKeyDown, because Escape takes effect on release, in OnKeyUp.
    if (character == 27)
        return true;
    if (std::find(m_passThrough.begin(), m_passThrough.end(), static_cast<char16_t>(character)) != m_passThrough.end())
        return Container::OnKeyChar(character, handled);
    InsertCharacter(static_cast<char16_t>(character));
    return true;
}

bool EditText::OnKeyDown(int32 key, bool handled)
{
    if (!TakesKeys(handled))
        return false;
    // These are key codes, not characters: 46 deletes here, while as a character it is a period
    // and reaches the text through OnKeyChar.
    switch (key)
    {
    case 13:
        // Only fields that hold a single line leave on Enter; others insert a line break. The
        // event is posted in both cases.
        if (m_iLineLimit == 0 || m_iLineLimit == 1)
        {
            if (m_bLeaveOnEnter)
                Deactivate();
        }
        else
            InsertCharacter(kLineBreak);
        Post(evtTextEnter);
        return true;
    case 35:
        GoToLineEnd(CurrentLine());
        return true;
    case 36:
        GoToLineStart(CurrentLine());
        return true;
    case 37:
        SetCursor(m_iCursor - 1);
        return true;
    case 39:
        SetCursor(m_iCursor + 1);
        return true;
    case 38:
        MoveLines(-1);
        return true;
    case 40:
        MoveLines(1);
        return true;
    case 27:
        return true;
    case 46:
        DeleteForward();
        return true;
    default:
        return Container::OnKeyDown(key, handled);
    }
}

// Claims the repeat while the field takes keys, but does nothing with it.
bool EditText::OnKeyRepeat(int32, bool handled)
{
    return TakesKeys(handled);
}

bool EditText::OnKeyUp(int32 key, bool handled)
{
    // Has to be asked before Deactivate, since an inactive field takes no keys.
    if (!TakesKeys(handled))
        return false;
    if (key == 27)
    {
        m_bDeactivationPending = true;
        Deactivate();
        Post(evtTextEscape);
    }
    return Container::OnKeyUp(key, handled);
}

void EditText::Press()
{
    GuiHost::Get()->SetCursor(cursorPressed);
    m_bLeftPressed = true;
    Post(evtPressed);
    UpdateControllers();
    int32 x = 0;
    int32 y = 0;
    GuiHost::Get()->GetMousePosition(x, y);
    PlaceCursorAt(x, y);
    UpdateCursor();
    Activate();
}

void EditText::PressOutside()
{
    // The flag that lets Enter leave the field also decides whether a press elsewhere does.
    if (m_bLeaveOnEnter && m_bActive)
        Deactivate();
}

void EditText::MouseOver()
{
    Post(evtMouseOver);
    GuiHost::Get()->SetCursor(cursorOver);
}

void EditText::PressedMove()
{
    Post(evtPressedMove);
    GuiHost::Get()->SetCursor(cursorPressed);
}

void EditText::Release()
{
    m_bLeftPressed = false;
    Post(evtReleased);
    GuiHost::Get()->SetCursor(cursorOver);
}

void EditText::Update()
{
    UpdateControllers();
    // The cursor is updated by hand, as Container's own Update is not called.
    if (m_pCursor)
        m_pCursor->Update();
}

void EditText::Draw()
{
    if (!m_bVisible)
        return;
    if (m_bDrawsBackground)
        GUIMANAGER()->DrawRect(m_iPixelHeight, m_kEffectiveBackground, m_iPixelX, m_iPixelY, m_iPixelWidth);
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (!renderer)
        return;
    // Inside a list the field keeps the list's clip: a row scrolled past the list's edge
    // draws nothing beyond it, and the list's clip holds again for the rows after it.
    GuiRect given;
    const bool clipped = renderer->GetClipViewport(given);
    GuiRect clip{m_iPixelX, m_iPixelY, m_iPixelX + m_iPixelWidth, m_iPixelY + m_iPixelHeight};
    if (clipped)
        clip = GuiRect{std::max(clip.left, given.left), std::max(clip.top, given.top),
                       std::min(clip.right, given.right), std::min(clip.bottom, given.bottom)};
    // Returns before the viewport is changed, so there is nothing to restore. Past this point the
    // clip is set, and each way out has to reach the restore at the end.
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    renderer->SetClipViewport(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    renderer->SelectFont(m_iFont);
    const uint32 alignment = alignLeft | alignTop;
    for (int32 i = m_iFirstVisible; i < m_iLength; ++i)
    {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        // Shown is not used here, since it would draw a comma for every space.
        const WString shown = m_bPassword ? WString(u"*") : WString(1, m_sText[static_cast<size_t>(i)]);
        if (m_bShadow)
        {
            // Drawn one pixel right and down, and before the character, so that the text lies on
            // top.
            const GuiRect shadow{entry.x0 + 1, entry.y0 + 1, entry.x1 + 1, entry.y1 + 1};
            renderer->DrawText(shadow, m_kEffectiveShadow, alignment, shown.c_str(), 1);
        }
        renderer->DrawText(GuiRect{entry.x0, entry.y0, entry.x1, entry.y1}, m_kEffectiveTint, alignment, shown.c_str(),
                           1);
    }
    if (m_bActive && m_pCursor)
        m_pCursor->Draw();
    if (clipped)
        renderer->SetClipViewport(given.left, given.top, given.right - given.left, given.bottom - given.top);
    else
        renderer->RestoreViewport();
}
} // namespace gui
