#pragma once
// The notice window: one short text at a time that some part of the game wants the player to
// see now. Notices wait in arrival order; one whose text is already waiting is dropped, and
// one of the key that shows only starts the shown one's fade-out again. Each takes its font,
// colour and time on screen from the notice system's settings of its key (a key without
// settings is passed over), speaks the key's speech unless another speech still plays, and
// goes on a click on the window or when its time is up. Without its layout ("notice", loaded
// at the first notice) notices are dropped.
#include <initializer_list>
#include <list>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/hud/NoticeData.h"

namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiNotice : public GuiAppContainer, public Singleton<GuiNotice>
{
public:
    GuiNotice();

    // The text is the key's entry in the language folder "message" (left selected); the
    // argument forms fill its "#" placeholders in order, numbers in plain decimal.
    void AddNotice(NoticeData notice);
    void AddNotice(NoticeData notice, const WString& value);
    void AddNotice(NoticeData notice, const WString& first, const WString& second);
    void AddNotice(NoticeData notice, int64 value);
    void AddNotice(NoticeData notice, int64 first, int64 second);
    // A notice whose text is set already.
    virtual void QueueNotice(NoticeData& notice);
    // The next waiting notice, or the window closes when none waits.
    virtual void ShowNext();
    // Removes the shown notice: the next one shows, or the window fades out.
    void Close() override;
    // Drops every notice, the shown one too, and closes.
    void ClearNotices();
    // While opening or open: some notice shows (empty key), or that key's.
    bool IsShowing(const String& key) const;

    void Update() override;
    bool BuildControls() override;
    // A fade over the style's move-in and move-out times instead of a slide.
    void CreateMoveControllers() override;

    const std::list<NoticeData>& GetQueue() const { return m_queue; }
    const String& GetCurrentKey() const { return m_sCurrentKey; }
    bool IsAutoFade() const { return m_bAutoFade; }
    uint32 GetTickCount() const { return m_uTickCount; }
    uint32 GetTickLimit() const { return m_uTickLimit; }
    uint32 GetSpeech() const { return m_uSpeech; }
    gui::Text* GetTextControl() const { return m_pText; }

private:
    // The layout, loaded at the first use; false when the window cannot be built.
    bool EnsureLayout();
    // The key's text with its "#" filled by the values in order, then queued.
    void AddNoticeFilled(NoticeData notice, std::initializer_list<const WString*> values);
    void StyleShownNotice(const NoticeData& notice);
    void SpeakShownNotice();
    void OnClicked();

    std::list<NoticeData> m_queue;
    uint32 m_uSpeech = 0;
    String m_sCurrentKey;
    bool m_bAutoFade = false;
    uint32 m_uTickCount = 0;
    // Whole timer ticks: a long fade-out is not cut to 16 bits.
    uint32 m_uTickLimit = 0;
    gui::Picture* m_pBack = nullptr;
    gui::Text* m_pText = nullptr;
    gui::Button* m_pExit = nullptr;
};

GuiNotice* GUINOTICE();
