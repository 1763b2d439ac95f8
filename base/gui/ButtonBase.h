#pragma once
// The container every clickable widget is made of: one picture and one text per visual
// state, of which the current state's pair is shown and hit-tested, an optional overlay
// beneath them, the hover and pressed cursors and the focus keys. The pictures, texts and
// overlay are ordinary children; the state arrays only point at them.
#include "base/gui/Container.h"

namespace gui
{
class Text;

class ButtonBase : public Container
{
public:
    ButtonBase(Container* parent, int32 stateCount, int32 typeId);
    ~ButtonBase() override;

    Component* HitTest(int32 x, int32 y) override;
    void MouseOver() override;
    void PressedMove() override;
    void Draw() override;

    // Made a child at the front and the picture of every state; null clears them.
    void SetStatePictures(Component* picture);
    void SetOverlay(Component* overlay);
    // Made a child at the front, centred both ways and the text of every state; it takes
    // the button's alternative text when that is not empty. Null does nothing.
    void SetTextComponent(Text* text);
    // Single entries, for owners that build special buttons; out of range does nothing.
    void SetStatePicture(int32 state, Component* picture);
    void SetStateText(int32 state, Text* text);
    // Null for a state out of range.
    Component* GetStatePicture(int32 state) const;
    Text* GetStateText(int32 state) const;
    Component* GetOverlay() const { return m_pOverlay; }

    // Enter as a hot key that clicks only while the button has the focus.
    void AddEnterHotKey();
    // The button takes the measured rectangle of the current state's text.
    void FitToText();

    int32 GetState() const { return m_iState; }
    int32 GetStateCount() const { return m_iStateCount; }
    bool IsFocusKey(int32 key) const;

    int32 m_iHoverCursor = 3;
    int32 m_iPressedCursor = 4;

protected:
    bool IsStatePart(const Component* child) const;
    bool HasStateIndex() const { return m_iState >= 0 && m_iState < m_iStateCount; }
    void Adopt(Component* child);
    static void ShowCursor(int32 cursor);
    // The key is one of the arrow lists' keys.
    bool IsLeftKey(int32 key) const;
    bool IsRightUpOrDownKey(int32 key) const;

    Component* m_pOverlay = nullptr;
    STDvector<Component*> m_statePictures;
    STDvector<Text*> m_stateTexts;
    int32 m_iState = 0;
    int32 m_iStateCount;
    KeyList m_focusKeys;
};
} // namespace gui
