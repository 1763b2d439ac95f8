// The file chooser on a temporary folder: which files and folders are listed, navigation,
// the name returned with its extension, and the overwrite and delete questions answered
// in the message box under a scripted pump.
#include "GuiDataFixture.h"

#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/LoadSave.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"

using namespace guitest;

namespace loadsavewindowtest
{
class LoadSaveWindowTest : public GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/loadsavemenu.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"},
              {"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("loadsavemenu", "Picture||loadsaveback||0|0|400|300\n"
                              "Button||exit||370|0|30|30\n"
                              "Text||captiontext||10|10|300|20\n"
                              "Button||loadbutton||10|260|80|30\n"
                              "Text||loadbuttontext||10|260|80|30\n"
                              "Button||savebutton||100|260|80|30\n"
                              "Button||cancelbutton||190|260|80|30\n"
                              "Button||deletebutton||280|260|80|30\n"
                              "EditText||filename||10|220|300|20\n"
                              "ScrollableContainer||scrolltext||10|40|300|160\n"
                              "Picture||scroll_top||320|40|20|20\n"
                              "Picture||scroll_bottom||320|180|20|20\n"
                              "Picture||scroll_back||320|60|20|120\n"
                              "Picture||scroll_thumb||320|60|20|20\n");
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        // These names probe the edges of the match for "sav": another case (.SAV), one letter more
        // (.save), one letter less (.sa), no extension at all, and a folder whose own x.sav must
        // not show up one level higher.
        for (const char* file : {"Game.SAV", "b.sav", "long.save", "noext", "short.sa", "sub/x.sav"})
            Write("save/" + std::string(file), "x");
        folder = Sys(m_folder + "/save");
    }
    gui::LoadSave* Window() const { return manager->GetLoadSave(); }
    std::vector<gui::Button*> Entries() const
    {
        // Children that are not buttons are skipped, so front() and back() of the result are the
        // first and last listed entries; with the files of SetUp these are "\.." and "\sub".
        std::vector<gui::Button*> entries;
        for (gui::Component* child : Window()->GetList()->GetChildren())
            if (child->GetTypeId() == gui::Button::TYPE)
                entries.push_back(static_cast<gui::Button*>(child));
        return entries;
    }
    // The listed names, "|"-separated, in list order.
    std::string Listed() const
    {
        std::string out;
        for (gui::Button* entry : Entries())
            if (const gui::Text* text = entry->GetStateText(0))
                out += (out.empty() ? "" : "|") + Narrow(text->GetText());
        return out;
    }
    // Runs the window until a script step ends it and returns its code: 0 for load, 1 for save, 2
    // for cancel. The member folder is both the starting point and the place where the window
    // leaves the folder it ended in, so one call's navigation carries over to the next.
    int32 Show(const char16_t* extension, WString& outPath, bool load = true, bool save = true)
    {
        return manager->ShowLoadSave(u"Files", outPath, extension, folder, load, save, u"");
    }
    bool Exists(const std::string& file) const { return std::filesystem::exists(m_folder + "/save/" + file); }

    WString folder;
};

TEST_F(LoadSaveWindowTest, ListsTheExtensionWithoutRegardToCaseAndEntersFolders)
{
    struct Case
    {
        const char16_t* extension;
        const char* listed;
    };
    const Case cases[] = {
        {u"sav", "\\..|Game|b|\\sub"},  // Game.SAV as Game; longer and shorter extensions not
        {u"SAV", "\\..|Game|b|\\sub"},
        {u"", "\\..|Game.SAV|b.sav|long.save|noext|short.sa|\\sub"},
    };
    for (const Case& c : cases)
    {
        std::string listed;
        script.push_back([&] {
            listed = Listed();
            Key(27);
        });
        WString outPath = u"stale";
        EXPECT_EQ(Show(c.extension, outPath), 2);
        EXPECT_EQ(listed, c.listed) << Narrow(c.extension);
        EXPECT_TRUE(outPath.empty());
    }

    // A double click on a folder enters it, on "\.." leaves it; the caller gets the folder.
    const WString top = folder;
    std::string inside, outside;
    script.push_back([&] {
        Entries().back()->DoubleClick();
        manager->DispatchEvents();
    });
    // The entries are fetched anew after each folder change, because the list is then a different
    // one. The walk goes top, sub, top, sub, and Escape leaves it in sub; the check on folder
    // below expects that even though the window was cancelled.
    script.push_back([&] {
        Window()->Update();
        inside = Listed();
        Entries().front()->DoubleClick();
        manager->DispatchEvents();
        Window()->Update();
        outside = Listed();
        Entries().back()->DoubleClick();
        manager->DispatchEvents();
        Window()->Update();
        Key(27);
    });
    WString outPath;
    Show(u"sav", outPath);
    EXPECT_EQ(inside, "\\..|x");
    EXPECT_EQ(outside, "\\..|Game|b|\\sub");
    EXPECT_EQ(Narrow(folder), Narrow(top + u"\\sub"));

    // At an empty folder there is no way up; "\." is never listed.
    folder.clear();
    std::string root;
    script.push_back([&] {
        // The bars at both ends let the first and last names be searched with their delimiters
        // too. Without them a leading "\.." would not match "|\..|", and the check would pass by
        // mistake.
        root = "|" + Listed() + "|";
        Key(27);
    });
    Show(u"", outPath);
    EXPECT_EQ(root.find("|\\..|"), std::string::npos);
    EXPECT_EQ(root.find("|\\.|"), std::string::npos);
}

TEST_F(LoadSaveWindowTest, TheNameComesBackWithItsExtensionOnceAndOverwritingAsksAboutIt)
{
    struct Case
    {
        const char16_t* typed;
        int32 answerKey; // 13 Yes, 27 No; 0: no question (the file is new)
        int32 result;
        const char* path;
    };
    // A file counts as existing without regard to case, while the returned path keeps the typed
    // case: "game" meets Game.SAV, is asked about, and comes back as game.sav.
    const Case cases[] = {
        {u"Game.sav", 13, 1, "Game.sav"}, // exists as Game.SAV: asked, and not "Game.sav.sav"
        {u"game", 13, 1, "game.sav"},
        {u"fresh", 0, 1, "fresh.sav"},
        {u"b", 27, 2, ""}, // No keeps the window open; Escape then cancels
    };
    for (const Case& c : cases)
    {
        int32 boxes = 0;
        script.push_back([&] {
            Window()->SetFileName(c.typed);
            Window()->Save();
        });
        // The question is asked from inside Save and pumps messages itself, so its answer has to
        // be the next step in the script. While it is up, the modal list holds the file window and
        // the message box, which is the 2 compared below.
        if (c.answerKey)
            script.push_back([&] {
                boxes = static_cast<int32>(manager->GetModals().size());
                Key(c.answerKey);
            });
        if (c.result == 2)
            script.push_back([&] {
                EXPECT_TRUE(Window()->IsOpen() || Window()->IsOpening());
                Key(27);
            });
        WString outPath;
        EXPECT_EQ(Show(u"sav", outPath), c.result) << Narrow(c.typed);
        EXPECT_EQ(Narrow(outPath), c.path);
        EXPECT_EQ(boxes, c.answerKey ? 2 : 0) << Narrow(c.typed);
    }
    // Loading is not offered where only saving is.
    script.push_back([&] {
        EXPECT_FALSE(manager->Find(u"loadbutton", gui::Button::TYPE, false, false)->IsVisible());
        Key(27);
    });
    WString outPath;
    Show(u"sav", outPath, false, true);
}

TEST_F(LoadSaveWindowTest, EnterInTheTypedNameAnswersAsTheDialogsOwnButtonDoes)
{
    struct Case
    {
        bool load, save;
        int32 result;
        const char* path;
    };
    // Enter saves only where loading is not offered; with both offered it loads. No file "fresh"
    // is on the disk, yet loading still returns its path with the extension added.
    const Case cases[] = {{false, true, 1, "fresh.sav"}, {true, true, 0, "fresh.sav"}, {true, false, 0, "fresh.sav"}};
    for (const Case& c : cases)
    {
        script.push_back([&] {
            for (char16_t character : std::u16string(u"fresh"))
                Character(character);
            Key(13);
        });
        // Nothing else answers: a dialog still open after Enter is cancelled here.
        script.push_back([&] { Key(27); });
        WString outPath;
        EXPECT_EQ(Show(u"sav", outPath, c.load, c.save), c.result) << c.load << c.save;
        EXPECT_EQ(Narrow(outPath), c.path);
        // When Enter has closed the window, the spare Escape step is still queued. Left there, it
        // would run first in the next case and cancel the window before anything is typed.
        script.clear();
    }
}

TEST_F(LoadSaveWindowTest, DeleteAsksAndRemovesTheFileOnlyAfterYes)
{
    // No comes first because b.sav has to survive for the second round; in the other order the
    // file would already be gone when No is tried.
    for (int32 key : {27, 13})
    {
        std::string listed;
        script.push_back([&] {
            // The bare name is enough: the file removed is b.sav, so the window supplies the
            // extension for deleting as it does for saving.
            Window()->SetFileName(u"b");
            Window()->Delete();
        });
        script.push_back([&] { Key(key); });
        // The window stays open after either answer and is read before it closes, so after Yes the
        // list itself must have dropped b, not just the disk.
        script.push_back([&] {
            listed = Listed();
            Key(27);
        });
        WString outPath;
        Show(u"sav", outPath);
        EXPECT_EQ(Exists("b.sav"), key != 13);
        EXPECT_EQ(listed, key == 13 ? "\\..|Game|\\sub" : "\\..|Game|b|\\sub");
    }
    EXPECT_TRUE(Exists("Game.SAV"));
}
} // namespace loadsavewindowtest
