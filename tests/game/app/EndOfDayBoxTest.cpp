// The closing-time box on the GUI's test doubles and the sample texts: one OK in the middle
// for the player, OK and Cancel in the developer mode; it waits until answered.
#include <gtest/gtest.h>

#include <string>

#include "tests/base/gui/GuiDataFixture.h"

#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "game/airline/AirlineHost.h"
#include "game/app/GameAirlineHost.h"

namespace
{
struct EndOfDayBox : guitest::GuiDataFixture
{
    // The sample texts are loaded from the source tree because the test compares real wording, the
    // caption "Closing time" and the word "office" in the body.
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 20\nguitimemovingout = 20\n"}});
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data/text")}, false));
    }
};

TEST_F(EndOfDayBox, ThePlayerGetsOneOkTheDeveloperOkAndCancel)
{
    for (bool developer : {false, true})
    {
        std::string labels, caption, body;
        // The answer is queued before the box is shown, since ShowEndOfDayBox returns only once it
        // is answered. The lambda captures by reference, which holds because it runs during that
        // call, while the strings still live.
        script.push_back([&] {
            gui::MessageBoxW* box = GUIMANAGER()->GetMessageBoxes().front();
            for (int32 i = 0; i < 3; ++i)
            {
                const bool shown = box->GetButton(i)->IsVisible();
                // A hidden button counts as "-", so position matters as well as wording: with only
                // the middle button shown the three passes build "-|OK|-".
                labels +=
                    (i ? "|" : "") + (shown ? guitest::Narrow(box->GetButtonText(i)->GetText()) : std::string("-"));
            }
            caption = guitest::Narrow(box->GetCaptionText()->GetText());
            body = guitest::Narrow(box->GetBodyText()->GetText());
            // The player's click on OK.
            if (developer)
                box->OnButton1();
            else
                box->OnButton2();
        });
        EXPECT_TRUE(GetGameAirlineHost()->ShowEndOfDayBox(developer));
        EXPECT_EQ(labels, developer ? "OK|-|Cancel" : "-|OK|-") << developer;
        EXPECT_EQ(caption, "Closing time");
        EXPECT_NE(body.find("office"), std::string::npos) << body;
        EXPECT_FALSE(GUIMANAGER()->IsModalOpen()) << "answered, the box is gone";
    }
}
} // namespace
