#pragma once
// The text entry field: single-line (scrolling sideways) or multi-line, with a text
// cursor, password display, a line limit and a character limit. It lays its text out
// character by character with the renderer's measuring and edits at the cursor only (no
// selection, no clipboard). The cursor is a child component; its blinking is the
// controllers' that the layout loader puts on it.
#include "base/gui/Container.h"

namespace gui
{
class IGuiTexture;

class EditText : public Container
{
public:
    static const int32 TYPE;

    // Where one character lies, in screen pixels; lines count from 1.
    struct Entry
    {
        char16_t character = 0;
        int32 x0 = 0;
        int32 y0 = 0;
        int32 x1 = 0;
        int32 y1 = 0;
        int32 line = 0;
    };

    explicit EditText(Container* parent);
    ~EditText() override;

    const WString& GetText() const override { return m_sText; }
    Component* HitTest(int32 x, int32 y) override;
    void SetPixelSize(int32 width, int32 height, bool update) override;
    void SetPixelRect(int32 x, int32 y, int32 width, int32 height, bool update) override;
    void SetRelSize(float width, float height, bool update) override;
    void SetRelWidth(float width, bool update) override;
    void SetRelHeight(float height, bool update) override;
    void SetRelRect(float x, float y, float width, float height, bool update) override;
    void OnLayoutChanged() override;
    void UpdateColors() override;
    void SetTextColors(const GuiColor& colour, const GuiColor& shadow) override;
    void MouseOver() override;
    void PressedMove() override;
    void Press() override;
    void PressOutside() override;
    void Release() override;
    bool OnKeyChar(int32 character, bool handled) override;
    bool OnKeyDown(int32 key, bool handled) override;
    bool OnKeyRepeat(int32 key, bool handled) override;
    bool OnKeyUp(int32 key, bool handled) override;
    void Update() override;
    void Draw() override;

    // Cursor and scroll back to the start; no event.
    void SetText(const WString& text);
    // 1 single line, -1 no limit.
    void SetLineLimit(int32 lines);
    void AddPassThroughChar(char16_t code);
    void SetCursorComponent(Component* component);
    void SetCursorPicture(IGuiTexture* texture);

    int32 GetLength() const { return m_iLength; }
    int32 GetLineLimit() const { return m_iLineLimit; }
    int32 GetCursor() const { return m_iCursor; }
    void SetCursor(int32 index);
    int32 GetFirstVisible() const { return m_iFirstVisible; }
    int32 GetLineHeight() const { return m_iLineHeight; }
    Component* GetCursorComponent() const { return m_pCursor; }
    const STDvector<Entry>& GetEntries() const { return m_entries; }
    const GuiColor& GetEffectiveShadowColor() const { return m_kEffectiveShadow; }
    // The cursor's place; false for an empty text.
    bool GetCursorPosition(int32& x, int32& y);
    // The cursor goes to the character under the point (callers update the cursor).
    void PlaceCursorAt(int32 x, int32 y);

    bool m_bEditable = true;
    bool m_bHorizontalScroll = true;
    bool m_bLeaveOnEnter = true;
    bool m_bPassword = false;
    bool m_bShadow = true;
    int32 m_iCharLimit = -1;
    int32 m_iFont = 0;
    int32 m_iCursorWidth = 2;
    int32 m_iCursorHeight = 16;
    int32 m_iCursorOffsetX = -1;
    int32 m_iCursorOffsetY = 1;

private:
    bool IsSingleLine() const { return m_iLineLimit == 1; }
    bool TakesKeys(bool handled) const { return m_bEditable && m_bActive && !handled; }
    void StoreBaseSize();
    // What a character is measured and drawn as.
    WString Shown(char16_t character) const;
    // False when the text was cut because it wrapped past the line limit.
    bool Layout();
    void CutAt(int32 index);
    void UpdateCursor();
    void InsertCharacter(char16_t character);
    void DeleteForward();
    void DeleteBackward();
    void AfterEdit();
    int32 LastLine() const;
    int32 CurrentLine() const;
    void GoToLineStart(int32 line);
    void GoToLineEnd(int32 line);
    void MoveLines(int32 direction);

    int32 m_iBaseWidth = 0;
    int32 m_iBaseHeight = 0;
    int32 m_iFirstVisible = 0;
    WString m_sText;
    int32 m_iLength = 0;
    int32 m_iLineLimit = 1;
    STDvector<Entry> m_entries;
    STDvector<char16_t> m_passThrough;
    GuiColor m_kOwnShadow{0.2f, 0.2f, 0.2f, 1.0f};
    GuiColor m_kEffectiveShadow{0.2f, 0.2f, 0.2f, 1.0f};
    int32 m_iLineHeight = 16;
    int32 m_iCursor = 0;
    Component* m_pCursor = nullptr;
};
} // namespace gui
