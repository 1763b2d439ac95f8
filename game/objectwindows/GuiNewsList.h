#pragma once
// The news list: the player's queued messages as rows of text, newest first, at most 30
// looked at, without the manager's reports. A click on a row moves the camera to the object
// the message concerns; "delete" erases the selected message, "delete_all" every queued one,
// "exit" goes back to the small news menu. While open it rebuilds its rows once a second.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

class GuiNewsListEntry;
struct EventData;
namespace gui
{
class Button;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiNewsList : public GuiAppContainer, public Singleton<GuiNewsList>
{
public:
    static constexpr const char* kUpdateHandler = "GuiNewsList::OnUpdateEvent";
    static constexpr size_t kMaxMessages = 30;

    GuiNewsList();
    ~GuiNewsList() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    bool OnUpdateEvent(const EventData& event);
    void UpdateNews();
    void SelectEntry(GuiNewsListEntry* row);
    void OnExit();
    void OnDelete();
    void OnDeleteAll();

    const std::vector<GuiNewsListEntry*>& GetRows() const { return m_rows; }
    GuiNewsListEntry* GetSelectedRow() const { return m_pSelectedRow; }
    bool IsHandlerRegistered() const { return m_bHandlerRegistered; }

    gui::Button* m_pExitButton = nullptr;
    gui::Button* m_pDeleteButton = nullptr;
    gui::Button* m_pDeleteAllButton = nullptr;
    gui::Text* m_pCaption = nullptr;

private:
    bool m_bHandlerRegistered = false;
    int32 m_iRowWidth = 0;
    int32 m_iRowHeight = 0;
    gui::ScrollableContainer* m_pList = nullptr;
    GuiNewsListEntry* m_pSelectedRow = nullptr;
    std::vector<GuiNewsListEntry*> m_rows;
};

GuiNewsList* GUINEWSLIST();
