// Message boxes and the text edit dialog under a scripted message pump: button codes,
// labels and folders, the answers of keys and the close button, pooled and nested boxes,
// message sounds, the platform's box before the GUI runs, and quitting out of a box.
#include "GuiDataFixture.h"

#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/NativeMessageBox.h"
#include "base/gui/Text.h"
#include "base/gui/TextEditDialog.h"

using namespace guitest;

namespace messageboxtest
{
const char* const kButtonRows = guitest::kMessageBoxRows;

class MessageBoxTest : public GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + kButtonRows);
        Language("messagebox\tcaptionquit\tQuit?\t\t\n"
                 "messagebox\ttextquit\tReally quit?\t\tsounds\\quit.ogg\n"
                 "quiz\tcaptionquit\tQuiz caption\t\t\n"
                 "quiz\tYes\tQuiz yes\t\t\n"
                 "global\tYes\tJa\t\t\n"
                 "global\tNo\tNein\t\t\n"
                 "global\tOk\tFine\t\t\n"
                 "global\tnobutton!\t(none)\t\t\n"
                 "global\tsave & exit\tSave & go\t\t\n"
                 "global\texit\tLeave\t\t\n"
                 "global\tcancel\tStay\t\t\n");
    }
    gui::MessageBoxW* Box(size_t index = 0) const
    {
        const auto& boxes = manager->GetMessageBoxes();
        return index < boxes.size() ? boxes[index] : nullptr;
    }
    // The shown buttons' labels, "-" for a hidden one.
    std::string Labels(const gui::MessageBoxW* box) const
    {
        std::string out;
        for (int32 i = 0; i < 3; ++i)
            out += (i ? "|" : "") +
                (box->GetButton(i)->IsVisible() ? Narrow(box->GetButtonText(i)->GetText()) : std::string("-"));
        return out;
    }
    int32 Ask(int32 c1, int32 c2, int32 c3, const std::string& folder = "")
    {
        return manager->ShowMessageBox(u"captionquit", u"textquit", c1, c2, c3, u"save & exit", u"exit", u"cancel",
                                       W(folder));
    }
};

TEST_F(MessageBoxTest, CodesLabelTheButtonsAndKeysOrTheCloseButtonAnswer)
{
    const struct
    {
        int32 codes[3];
        const char* folder;
        int32 key; // 0: the close button, -1: Escape first
        int32 answer;
        const char* labels;
        const char* caption;
    } cases[] = {
        {{3, 11, 4}, "", 13, 3, "Ja|-|Nein", "Quit?"},
        {{3, 11, 4}, "", 27, 4, "Ja|-|Nein", "Quit?"},
        {{8, 9, 10}, "", 27, 10, "Save & go|Leave|Stay", "Quit?"},
        {{12, 11, 11}, "", 13, 12, "(none)|-|-", "Quit?"},
        // Keys verbatim, labels from "global".
        {{0, 11, 11}, "notrans", 13, 0, "Fine|-|-", "captionquit"},
        // Another folder gives caption and labels.
        {{3, 11, 11}, "quiz", 13, 3, "Quiz yes|-|-", "Quiz caption"},
        {{3, 11, 4}, "", 0, 11, "Ja|-|Nein", "Quit?"},
        // The third button hidden, Escape does nothing; the close button ends it.
        {{3, 11, 11}, "", -1, 11, "Ja|-|-", "Quit?"},
    };
    for (const auto& c : cases)
    {
        std::string labels, caption;
        script.push_back([&] {
            labels = Labels(Box());
            caption = Narrow(Box()->GetCaptionText()->GetText());
            if (c.key > 0)
                Key(c.key);
            if (c.key == -1)
                Key(27);
            if (c.key <= 0)
                Click(395, 5);
        });
        EXPECT_EQ(Ask(c.codes[0], c.codes[1], c.codes[2], c.folder), c.answer) << c.labels;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(caption, c.caption) << c.labels;
        EXPECT_FALSE(manager->IsModalOpen());
        EXPECT_EQ(manager->GetMessageBoxes().size(), 1u); // the one box serves them all
    }
    EXPECT_EQ(Narrow(Box()->GetBodyText()->GetText()), "Really quit?");
}

TEST_F(MessageBoxTest, ABoxAskedFromInsideAnotherGetsItsOwn)
{
    int32 inner = -1;
    script.push_back([&] { inner = Ask(3, 11, 4); });
    script.push_back([&] {
        EXPECT_EQ(manager->GetModals().front(), Box(1));
        Key(13);
    });
    script.push_back([&] { Key(27); });
    EXPECT_EQ(Ask(3, 11, 4), 4);
    EXPECT_EQ(inner, 3);
    ASSERT_EQ(manager->GetMessageBoxes().size(), 2u);
    EXPECT_NE(Box(0), Box(1));
}

TEST_F(MessageBoxTest, QuittingEndsEveryLoopWithoutAnAnswer)
{
    int32 inner = -1;
    script.push_back([&] { inner = Ask(3, 11, 4); });
    script.push_back([&] { manager->ResetModalState(); });
    EXPECT_EQ(Ask(3, 11, 4), 11);
    EXPECT_EQ(inner, 11);
    EXPECT_FALSE(manager->IsModalOpen());
}

TEST_F(MessageBoxTest, ClosingKeepsANewerMessageSound)
{
    gui::MessageBoxW first(manager), second(manager);
    ASSERT_TRUE(first.Init());
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(first.Show(u"captionquit", u"textquit", 0, 11, 11, false, u""), 11);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"sounds\\quit.ogg"});
    second.Show(u"captionquit", u"textquit", 0, 11, 11, false, u"");
    EXPECT_EQ(host.releasedSounds, std::vector<int32>{1});
    first.Close();
    EXPECT_EQ(host.sound, 2); // the newer one plays on
    second.Close();
    EXPECT_EQ(host.releasedSounds, (std::vector<int32>{1, 2}));
    // A text without audio plays nothing.
    second.Show(u"captionquit", u"captionquit", 0, 11, 11, false, u"");
    EXPECT_EQ(host.sounds.size(), 2u);
}

struct NativeCall
{
    uint32_t flags = 0;
    std::string text, caption;
    int answer = 0;
    int calls = 0;
};
NativeCall g_native;

int AnswerNatively(std::u16string_view text, std::u16string_view caption, uint32_t flags)
{
    ++g_native.calls;
    g_native.flags = flags;
    g_native.text = std::string(text.begin(), text.end());
    g_native.caption = std::string(caption.begin(), caption.end());
    return g_native.answer;
}

TEST_F(MessageBoxTest, BeforeTheGuiThePlatformsBoxAnswers)
{
    win32::SetMessageBoxHandler(&AnswerNatively);
    manager->Clear();
    const struct
    {
        int32 codes[3];
        uint32_t style;
        int answer;
        int32 code;
    } cases[] = {
        {{3, 11, 4}, win32::MB_YESNO, win32::IDYES, 3},
        {{3, 11, 4}, win32::MB_YESNO, win32::IDNO, 4},
        {{11, 0, 11}, win32::MB_OK, win32::IDOK, 0},
        {{0, 11, 2}, win32::MB_OKCANCEL, win32::IDCANCEL, 2},
        {{1, 6, 11}, win32::MB_RETRYCANCEL, win32::IDRETRY, 5}, // the larger style wins
        {{1, 11, 11}, win32::MB_ABORTRETRYIGNORE, win32::IDABORT, 6},
        {{1, 11, 11}, win32::MB_ABORTRETRYIGNORE, win32::IDIGNORE, 1},
        {{8, 9, 10}, win32::MB_OK, 99, 2}, // custom labels have no platform button
    };
    for (const auto& c : cases)
    {
        g_native.answer = c.answer;
        EXPECT_EQ(Ask(c.codes[0], c.codes[1], c.codes[2]), c.code) << c.answer;
        EXPECT_EQ(g_native.flags, c.style) << c.answer;
    }
    EXPECT_EQ(g_native.caption, "captionquit"); // untranslated
    EXPECT_EQ(g_native.text, "textquit");

    // In full screen nothing can be shown: no answer is taken for the player.
    const int calls = g_native.calls;
    manager->m_bFullscreen = true;
    EXPECT_EQ(Ask(3, 11, 4), 11);
    EXPECT_EQ(g_native.calls, calls);
    win32::SetMessageBoxHandler(nullptr);
}

TEST_F(MessageBoxTest, WithoutItsLayoutOrStyleThePlatformsBoxAnswers)
{
    win32::SetMessageBoxHandler(&AnswerNatively);
    g_native.answer = win32::IDNO;
    std::filesystem::remove(m_folder + "/init/menu/messagebox.txt");
    IndexMenus();
    EXPECT_EQ(Ask(3, 11, 4), 4);
    EXPECT_TRUE(manager->GetMessageBoxes().empty());

    // A layout without one of its elements leaves the box unbuilt too.
    Table("messagebox", "Picture||messageboxback||0|0|400|200\nButton||button1||10|150|100|30\n");
    EXPECT_EQ(Ask(3, 11, 4), 4);
    gui::MessageBoxW box(manager);
    EXPECT_FALSE(box.Init());
    EXPECT_EQ(box.Show(u"a", u"b", 3, 11, 4, true, u""), 2);
    win32::SetMessageBoxHandler(nullptr);
}

namespace
{
std::vector<std::pair<int, int32>> g_answers;
template <int Listener> void HearAnswer(int32 code)
{
    g_answers.emplace_back(Listener, code);
}
template <int Listener> Callback1Param<void, int32>* Listen()
{
    return NewCallback<FunctionCallback1Param<void, int32>>(&HearAnswer<Listener>);
}
} // namespace

// A box that does not wait: the call returns with the box open, the click's code reaches
// the listener later, a question asked meanwhile takes a box of the pool, and a newer
// notice replaces the one showing (its listener goes unheard).
TEST_F(MessageBoxTest, AModelessBoxReturnsAtOnceAndAnswersWhenClicked)
{
    g_answers.clear();
    ASSERT_TRUE(manager->ShowMessageBoxModeless(u"captionquit", u"textquit", 6, 11, 1, Listen<1>()));
    gui::MessageBoxW* box = manager->GetModelessBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsOpen() || box->IsOpening());
    EXPECT_FALSE(manager->IsModalOpen());
    EXPECT_TRUE(manager->GetMessageBoxes().empty()) << "not one of the pool";
    EXPECT_TRUE(box->GetButton(0)->IsVisible() && !box->GetButton(1)->IsVisible() && box->GetButton(2)->IsVisible());
    EXPECT_TRUE(script.empty() && g_answers.empty());

    script.push_back([&] { Key(13); });
    EXPECT_EQ(Ask(3, 11, 4), 3);
    EXPECT_NE(Box(), box);
    EXPECT_TRUE(g_answers.empty()) << "the other box's answer is not the notice's";

    for (int frame = 0; frame < 20; ++frame)
        TickFrame(manager);
    Click(300, 160);
    EXPECT_EQ(g_answers, (std::vector<std::pair<int, int32>>{{1, 1}}));

    g_answers.clear();
    ASSERT_TRUE(manager->ShowMessageBoxModeless(u"captionquit", u"textquit", 6, 11, 1, Listen<2>()));
    ASSERT_TRUE(manager->ShowMessageBoxModeless(u"captionquit", u"second", 6, 11, 1, Listen<3>()));
    EXPECT_EQ(manager->GetModelessBox(), box);
    for (int frame = 0; frame < 20; ++frame)
        TickFrame(manager);
    Click(20, 160);
    EXPECT_EQ(g_answers, (std::vector<std::pair<int, int32>>{{3, 6}}));

    manager->Clear();
    EXPECT_EQ(manager->GetModelessBox(), nullptr);
    EXPECT_FALSE(manager->ShowMessageBoxModeless(u"captionquit", u"textquit", 6, 11, 1, Listen<4>()))
        << "before the GUI runs there is no box that does not wait";
}

class TextEditDialogTest : public MessageBoxTest
{
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        Table("texteditdialog", std::string("Picture||texteditdialogback||0|0|400|200\n"
                                            "EditBox||texteditbox||10|100|200|20\n") +
                                    kButtonRows);
    }
};

TEST_F(TextEditDialogTest, ButtonsAnswerOnlyWithText)
{
    WString text;
    script.push_back([&] {
        Key(13); // nothing: the entry is empty
        EXPECT_TRUE(manager->IsModalOpen());
    });
    script.push_back([&] {
        Click(20, 105);
        Character(u'a');
        Character(u'b');
    });
    script.push_back([&] { Key(13); });
    EXPECT_EQ(manager->ShowTextEditDialog(text, u"captionquit", u"textquit", 3, 11, 4), 3);
    EXPECT_EQ(Narrow(text), "ab");

    // A name dialog's only Ok stands in the middle: Enter in the entry answers it.
    text.clear();
    script.push_back([&] {
        Character(u'c');
        Key(13);
    });
    EXPECT_EQ(manager->ShowTextEditDialog(text, u"captionquit", u"textquit", 11, 0, 11), 0);
    EXPECT_EQ(Narrow(text), "c");

    // The close button answers 11 even with an empty entry; Escape does nothing there.
    text.clear();
    script.push_back([&] {
        Key(27);
        EXPECT_TRUE(manager->IsModalOpen());
        Click(395, 5);
    });
    EXPECT_EQ(manager->ShowTextEditDialog(text, u"captionquit", u"textquit", 3, 11, 4), 11);

    // Without its layout the dialog cannot be built.
    std::filesystem::remove(m_folder + "/init/menu/texteditdialog.txt");
    IndexMenus();
    EXPECT_EQ(manager->ShowTextEditDialog(text, u"captionquit", u"textquit", 3, 11, 4), 12);
}
} // namespace messageboxtest
