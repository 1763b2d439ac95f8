#pragma once
// The last lines of the console log in a scrollable text, newest at the bottom. The
// manager builds its look, gives it the mouse before everything else and draws it on
// top; it is not a child of the manager. The error system feeds it through its console
// listener once the look is built.
#include <deque>

#include "base/gui/ScrollableContainer.h"
#include "base/utils/Singleton.h"

namespace gui
{
class Text;

class Console : public ScrollableContainer, public Singleton<Console>
{
public:
    static const int32 TYPE;
    static constexpr size_t kMaxLines = 20;

    Console();
    ~Console() override;

    // Refreshes first when lines came in while it was hidden.
    void Open() override;

    void Append(const WString& text);
    void CommitLine();
    // The current line becomes "<number>: ".
    void BeginLine();
    // One console-log record: appended, committed, a new line begun.
    void AddRecord(const WString& text);
    // The error system's console records come here from now on, unless another listener
    // already takes them.
    void Listen();
    void BuildText();
    // The bottom-most child; it neither scrolls nor drags, and catches the mouse wherever.
    void SetBackground(Component* component);
    // Shows the kept lines with the newest visible.
    void Refresh();

    Text* GetTextComponent() const { return m_pText; }
    const std::deque<WString>& GetLines() const { return m_lines; }
    const WString& GetCurrentLine() const { return m_sCurrentLine; }

private:
    Text* m_pText = nullptr;
    Component* m_pBackground = nullptr;
    bool m_bDirty = false;
    bool m_bListening = false;
    WString m_sCurrentLine;
    std::deque<WString> m_lines;
    int32 m_iLineNumber = 1;
};
} // namespace gui

gui::Console* GUICONSOLE();
