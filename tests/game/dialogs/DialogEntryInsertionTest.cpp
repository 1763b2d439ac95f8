// The four operations through which entries add generated entries to the dialog's table:
// the ids they give, how they chain behind a parent, and what each entry carries.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/dialogs/DialogEntryCheckForEntities.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogEntryQuest.h"
#include "game/dialogs/DialogEntryText.h"

namespace
{
using namespace dialogtest;

class DialogEntryInsertionTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        dialog->SetEntries({Entry(0, u"", u"", {1, 5}), Entry(1, u"", u"", {0}), Entry(5, u"", u"")});
    }
    STDvector<uint32> Children(uint32 id) const { return dialog->GetEntry(id)->GetChildren(); }
};

TEST_F(DialogEntryInsertionTest, GeneratedEntriesTakeTheFirstFreeIdsAndChainBehindTheirParent)
{
    // Ids 0, 1 and 5: counted from 3, the third would overwrite 5.
    const uint32 a = dialog->InsertTextEntry(0, 0, false, u"news", u"welcome", u"shown", u"ask");
    const uint32 b = dialog->InsertTextEntry(a, 1, true, u"hello", u"", u"", u"bye");
    const uint32 c = dialog->InsertValuesEntry(b, {u"12", u"3"}, 0, false, u"values", u"");
    EXPECT_EQ((std::vector<uint32>{a, b, c}), (std::vector<uint32>{3, 4, 6}));
    ASSERT_NE(dialog->GetEntry(5), nullptr);
    EXPECT_EQ(dialog->GetEntry(5)->GetText(), u"");
    // Each takes its parent's first child; the parent offers it alone.
    EXPECT_EQ(Children(0), (STDvector<uint32>{3}));
    EXPECT_EQ(Children(3), (STDvector<uint32>{4}));
    EXPECT_EQ(Children(4), (STDvector<uint32>{6}));
    EXPECT_EQ(Children(6), (STDvector<uint32>{1}));
    // Behind a parent whose first child is entry 0, or that has none: no children.
    EXPECT_TRUE(Children(dialog->InsertTextEntry(1, 0, false, u"", u"", u"", u"")).empty());
    EXPECT_TRUE(Children(dialog->InsertTextEntry(5, 0, false, u"", u"", u"", u"")).empty());

    const auto* text = dynamic_cast<const DialogEntryText*>(dialog->GetEntry(3).get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u"news");
    EXPECT_EQ(text->m_sQuest, u"welcome");
    EXPECT_EQ(text->m_sQuestOnSetEntries, u"shown");
    EXPECT_EQ(text->GetButtonText(), u"ask");
    EXPECT_FALSE(text->m_bUnlocksClose);
    const auto* quest = dynamic_cast<const DialogEntryQuest*>(dialog->GetEntry(4).get());
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(quest->m_bUnlocksClose);
    const auto* values = dynamic_cast<const DialogEntryText*>(dialog->GetEntry(6).get());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_Values, (WStringList{u"12", u"3"}));
    EXPECT_TRUE(values->GetButtonText().empty());
}

TEST_F(DialogEntryInsertionTest, TheValuesFormsTheCheckAndTheAppendedChoice)
{
    // Kind 1 carries only the quest; the form without values passes none.
    const uint32 quest = dialog->InsertValuesEntry(5, 1, true, u"ignored", u"welcome");
    const DialogEntry& made = *dialog->GetEntry(quest);
    EXPECT_NE(dynamic_cast<const DialogEntryQuest*>(&made), nullptr);
    EXPECT_TRUE(made.GetText().empty());
    EXPECT_EQ(made.m_sQuest, u"welcome");
    EXPECT_TRUE(made.m_bUnlocksClose);
    // Another kind chains the entry it is given as it is.
    auto own = Entry(0, u"hello", u"ask", {9});
    const uint32 chained = dialog->InsertValuesEntry(1, WStringList{}, 7, own, u"", u"");
    EXPECT_EQ(dialog->GetEntry(chained), own);
    EXPECT_TRUE(own->GetChildren().empty()) << "its parent's first child was entry 0";
    EXPECT_EQ(Children(1), (STDvector<uint32>{chained}));

    const uint32 check = dialog->InsertCheckEntry(0, true, true, u"news", u"q", u"qs", u"ask", "caption", "box",
                                                  "airplane");
    const auto* entry = dynamic_cast<const DialogEntryCheckForEntities*>(dialog->GetEntry(check).get());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetRestart());
    EXPECT_TRUE(entry->m_bMessageBox);
    EXPECT_EQ(entry->m_sBoxCaption, "caption");
    EXPECT_EQ(entry->m_sBoxText, "box");
    EXPECT_EQ(entry->m_sHashKey, "airplane");
    EXPECT_EQ(entry->m_sQuestOnSetEntries, u"qs");
    EXPECT_EQ(Children(check), (STDvector<uint32>{1}));

    // A choice is appended: the parent keeps its children.
    const uint32 choice = dialog->AppendChoiceEntry(check, 5, true, u"bye", u"q", "string", "avatar_thisone", "plane");
    const uint32 bare = dialog->AppendChoiceEntry(check, 0, false, u"ask", u"", "long", "2", "");
    EXPECT_EQ(Children(check), (STDvector<uint32>{1, choice, bare}));
    const auto* chosen = dynamic_cast<const DialogEntryChoice*>(dialog->GetEntry(choice).get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetChildren(), (STDvector<uint32>{5}));
    EXPECT_TRUE(chosen->GetText().empty());
    EXPECT_TRUE(chosen->m_bSave);
    EXPECT_EQ(chosen->m_sParameterDatatype, "string");
    EXPECT_EQ(chosen->m_sParameterValue, "avatar_thisone");
    EXPECT_EQ(chosen->m_sChoiceType, "plane");
    EXPECT_TRUE(Children(bare).empty());
}
} // namespace
