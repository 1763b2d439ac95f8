// The cabin outfitter's conversation against a recording host: the chosen airplane's cabin
// shown in the cabin editor once, the cabin part or texture list opened on its seat part
// (nothing opened when the list is up already), the refit priced in 64 bits and its revert on
// hide cleared, and the changes bought or taken back; a missing airplane or cabin starts the
// dialog again.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DialogOfferFixture.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Button.h"
#include "game/dialogs/DialogEntryBuyCabin.h"
#include "game/dialogs/DialogEntryCalculateCabinCost.h"
#include "game/dialogs/DialogEntryConfigureCabin.h"
#include "game/dialogs/DialogEntryCustomizeCabin.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/objectwindows/ObjectWindowsHost.h"

namespace
{
using namespace offertest;

// Every object may be selected, as in the cabin editor while its lists are up.
struct SelectingHost : ObjectWindowsHost
{
    bool IsGameState(const String&) override { return true; }
};

class DialogCabinTest : public DialogOfferFixture
{
protected:
    void SetUp() override
    {
        DialogOfferFixture::SetUp();
        ObjectWindowsHost::Install(&selecting);
        Texts("dialog\trefit\tPick the parts.\t\t\n"
              "dialog\tcost\tThe refit is <value>.\t\t\n"
              "dialog\tstart\tWhich airplane?\t\t\n"
              "dialog\tdone\tDone\t\t\n");
        Company(u"morostin", 0);
        airplane = Airplane(0);
        cabin = Register(GameObjectPtr(GameObject::New(u"cabin", u"cabin", false)));
        cabin->AddVariable<STDvector<uint32>>("childidlist", {});
        GameObjectPtr seat = Part(u"seat", "cabinpart");
        GameObjectPtr rack = Part(u"rack", "extra");
        Register(rack);
        part = Register(seat);
        ObjectSubordinator::GetInstance()->Attach(cabin->GetId(), rack->GetId());
        ObjectSubordinator::GetInstance()->Attach(cabin->GetId(), part->GetId());
        dialogs.cabins[airplane->GetId()] = cabin;
    }
    void TearDown() override
    {
        ObjectWindowsHost::Remove(&selecting);
        DialogOfferFixture::TearDown();
    }
    // Entry 0 asks for the airplane; the entry under test is 1 with the rows 2 and 3.
    template <class T>
    std::shared_ptr<T> Run(const char16_t* text, bool chosen = true)
    {
        auto entry = Make<T>(1, text, {2, 3});
        auto done = Make<DialogEntryText>(2, u"done");
        done->SetButtonText(u"done");
        auto other = Make<DialogEntryText>(3, u"done");
        other->SetButtonText(u"done");
        dialog->Hide();
        Open({Make<DialogEntryText>(0, u"start", {1}), entry, done, other});
        dialog->Show();
        dialog->m_uShownObjectId = chosen ? airplane->GetId() : 0;
        dialogs.calls.clear();
        entry->Execute();
        return entry;
    }
    static GameObjectPtr Part(const char16_t* name, const char* kind)
    {
        GameObjectPtr part(GameObject::New(name, u"cabin", false));
        part->AddVariable<String>("kind", kind);
        part->AddVariable<String>("parentnodename", "seats");
        part->AddVariable<uint32>("parentid", 0);
        return part;
    }
    uint32 Focus() const { return FOCUSSYSTEM()->m_uiFocusId; }

    SelectingHost selecting;
    GameObjectPtr airplane;
    GameObjectPtr cabin;
    GameObjectPtr part;
};

TEST_F(DialogCabinTest, ConfigureShowsTheCabinOnceAndOpensThePartListOnItsSeat)
{
    const std::string shown = "show cabin " + std::to_string(cabin->GetId()) + " kept";
    auto configure = Run<DialogEntryConfigureCabin>(u"refit");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{shown, "open cabin parts"}));
    EXPECT_EQ(Focus(), part->GetId()) << "the airplane, then its first cabin part";
    EXPECT_EQ(Label(), "refit");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(dialog->m_bRowsWaitForText);

    // Again for the same airplane with the list up: nothing shown anew, opened or selected,
    // but the text and the children still.
    FOCUSSYSTEM()->SetFocusId(0);
    text->OnContinuePressed();
    dialogs.calls.clear();
    configure->Execute();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Focus(), 0u);
    EXPECT_EQ(Label(), "refit");
    text->OnContinuePressed();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Done", "Done"}));
}

TEST_F(DialogCabinTest, CustomizeOpensTheTextureListOnTheSeatAndRefreshesIt)
{
    Run<DialogEntryCustomizeCabin>(u"refit");
    const std::string shown = "show cabin " + std::to_string(cabin->GetId()) + " kept";
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{shown, "open textures", "refresh textures"}));
    EXPECT_EQ(Focus(), part->GetId());
    EXPECT_FALSE(dialogs.cabinListOpen);

    // Without a cabin part nothing is selected; the list still opens.
    ObjectSubordinator::GetInstance()->Detach(part->GetId());
    dialogs.textureListOpen = false;
    dialogs.cabinId = 0;
    FOCUSSYSTEM()->SetFocusId(0);
    Run<DialogEntryCustomizeCabin>(u"refit");
    EXPECT_EQ(Focus(), 0u);
    EXPECT_TRUE(dialogs.textureListOpen);
}

TEST_F(DialogCabinTest, AMissingAirplaneOrCabinStartsTheDialogAgain)
{
    GameObjectPtr bare = Airplane(0);
    for (uint32 chosen : {0u, 4242u, bare->GetId()})
    {
        auto configure = Make<DialogEntryConfigureCabin>(1, u"refit", {});
        auto cost = Make<DialogEntryCalculateCabinCost>(2, u"cost", {});
        auto buy = Make<DialogEntryBuyCabin>(3, u"", {});
        buy->m_bBuy = true;
        for (const std::shared_ptr<DialogEntry>& entry : DialogEntryList{configure, cost, buy})
        {
            dialog->Hide();
            Open({Make<DialogEntryText>(0, u"start", {1}), configure, cost, buy});
            dialog->Show();
            dialog->m_uShownObjectId = chosen;
            dialogs.calls.clear();
            entry->Execute();
            EXPECT_EQ(dialog->m_uCurrentEntry, 0u) << chosen;
            EXPECT_EQ(Label(), "start");
            EXPECT_TRUE(dialogs.calls.empty()) << dialogs.calls.front();
        }
    }
}

TEST_F(DialogCabinTest, TheRefitIsPricedIn64BitsWithBuyAndTheRevertOnHideCleared)
{
    // Dear parts over many seats pass 2^31.
    const int64 cost = int64(std::numeric_limits<int32>::max()) * 3;
    dialogs.cabinCost = cost;
    Run<DialogEntryCalculateCabinCost>(u"cost");
    EXPECT_EQ(Shown(), "The refit is 6,442,450,941.");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"cost of " + std::to_string(cabin->GetId())}));
    EXPECT_FALSE(dialogs.revertOnHide);
    EXPECT_TRUE(text->GetButton(u"buy")->IsVisible());
    EXPECT_FALSE(text->GetButton(u"continue")->IsVisible());
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(dialog->m_bRowsWaitForText);
}

TEST_F(DialogCabinTest, BuyBooksTheChangesAndItsNoTakesThemBackWithoutAnAirplane)
{
    auto buy = Run<DialogEntryBuyCabin>(u"");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"revert cabin"}));
    buy->m_bBuy = true;
    dialogs.calls.clear();
    buy->Execute();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"buy cabin"}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(dialog->m_bRowsWaitForText);

    auto back = Run<DialogEntryBuyCabin>(u"", false);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"revert cabin"}));
    EXPECT_EQ(dialog->m_uCurrentEntry, 1u);
}
} // namespace
