// The operations through which entries add generated entries to the dialog's table.
#include "game/dialogs/DialogEntryCheckForEntities.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogEntryQuest.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

// Takes over the entry, which must not be null. Callers that need it afterwards keep a plain
// reference, which stays valid while the table holds the object.
uint32 GuiMultipleChoiceDialog::StoreGenerated(std::shared_ptr<DialogEntry> entry)
{
    // The first free id at or above the count: with ids 0, 1 and 5 the count alone would
    // give 3, then 4, then overwrite 5.
    uint32 id = static_cast<uint32>(m_Entries.size());
    // With ids 0, 1 and 5, three calls give 3, 4 and then 6: the count is 5 by then, and the loop
    // steps over the taken id.
    while (m_Entries.count(id) != 0)
        ++id;
    // The entry's own id and its key must agree, since FillRows and GetEntries work with GetId.
    entry->SetId(id);
    m_Entries[id] = std::move(entry);
    return id;
}

// Call it after StoreGenerated, because the parent is given the entry's id. If parent 2 has
// children 5 and 6 and the entry is 8, then 8 gets child 5 and parent 2 offers only 8; child 6
// drops out of the chain.
void GuiMultipleChoiceDialog::ChainBehind(uint32 parentId, DialogEntry& entry)
{
    const std::shared_ptr<DialogEntry> parent = GetEntry(parentId);
    STDvector<uint32> children;
    // Child id 0 counts as no successor, so the new entry then ends the chain. The parent's list
    // is read here before it is overwritten below.
    if (parent && !parent->GetChildren().empty() && parent->GetChildren().front() != 0)
        children.push_back(parent->GetChildren().front());
    entry.SetChildren(children);
    // Without a parent the entry stays in the table with no children, and no other entry is linked
    // to it.
    if (parent)
        parent->SetChildren({entry.GetId()});
}

void GuiMultipleChoiceDialog::RemoveEntry(uint32 id)
{
    // Only the table changes; lists of children that name this id keep it, and FillRows hides the
    // row of an id it cannot find. An unknown id is ignored.
    m_Entries.erase(id);
}

uint32 GuiMultipleChoiceDialog::InsertTextEntry(uint32 parentId, int32 kind, bool unlocksClose, const WString& text,
                                                const WString& quest, const WString& questOnSetEntries,
                                                const WString& buttonText)
{
    std::shared_ptr<DialogEntry> entry;
    // Any kind other than 1 makes a text entry.
    if (kind == 1)
        entry = std::make_shared<DialogEntryQuest>();
    else
        entry = std::make_shared<DialogEntryText>();
    entry->m_bUnlocksClose = unlocksClose;
    entry->SetText(text);
    entry->m_sQuest = quest;
    entry->m_sQuestOnSetEntries = questOnSetEntries;
    entry->SetButtonText(buttonText);
    entry->SetRestart(false);
    // Taken before the move empties the pointer; the object itself stays at the same address in
    // the table.
    DialogEntry& stored = *entry;
    StoreGenerated(std::move(entry));
    ChainBehind(parentId, stored);
    return stored.GetId();
}

uint32 GuiMultipleChoiceDialog::InsertValuesEntry(uint32 parentId, const WStringList& values, int32 kind,
                                                  bool unlocksClose, const WString& text, const WString& quest)
{
    std::shared_ptr<DialogEntry> entry;
    if (kind == 1)
    {
        entry = std::make_shared<DialogEntryQuest>();
        // A quest entry takes only the quest; values and text are not used for it.
        entry->m_sQuest = quest;
    }
    else
    {
        // Held under its concrete type to reach m_Values, then moved into the base pointer for the
        // shared steps below.
        auto textEntry = std::make_shared<DialogEntryText>();
        textEntry->SetText(text);
        textEntry->m_sQuest = quest;
        textEntry->m_Values = values;
        entry = std::move(textEntry);
    }
    entry->m_bUnlocksClose = unlocksClose;
    DialogEntry& stored = *entry;
    StoreGenerated(std::move(entry));
    ChainBehind(parentId, stored);
    return stored.GetId();
}

uint32 GuiMultipleChoiceDialog::InsertValuesEntry(uint32 parentId, int32 kind, bool unlocksClose, const WString& text,
                                                  const WString& quest)
{
    return InsertValuesEntry(parentId, WStringList(), kind, unlocksClose, text, quest);
}

uint32 GuiMultipleChoiceDialog::InsertValuesEntry(uint32 parentId, const WStringList& values, int32 kind,
                                                  std::shared_ptr<DialogEntry> entry, const WString& text,
                                                  const WString& quest)
{
    // The given entry is used only for a kind other than 0 and 1. Kind 2 with an entry chains that
    // entry, while kind 2 with null builds a text entry as kind 0 does.
    if (kind == 0 || kind == 1 || !entry)
        return InsertValuesEntry(parentId, values, kind == 1 ? 1 : 0, false, text, quest);
    // On this path values, text and quest are left unused, because the entry arrives already
    // filled.
    DialogEntry& stored = *entry;
    StoreGenerated(std::move(entry));
    ChainBehind(parentId, stored);
    return stored.GetId();
}

uint32 GuiMultipleChoiceDialog::InsertCheckEntry(uint32 parentId, bool restart, bool messageBox, const WString& text,
                                                 const WString& quest, const WString& questOnSetEntries,
                                                 const WString& buttonText, const String& boxCaption,
                                                 const String& boxText, const String& hashKey)
{
    auto entry = std::make_shared<DialogEntryCheckForEntities>();
    // Here the caller decides about the restart, whereas InsertTextEntry and AppendChoiceEntry set
    // it to false.
    entry->SetRestart(restart);
    entry->m_bMessageBox = messageBox;
    entry->SetText(text);
    entry->m_sQuest = quest;
    entry->m_sQuestOnSetEntries = questOnSetEntries;
    entry->SetButtonText(buttonText);
    entry->m_sBoxCaption = boxCaption;
    entry->m_sBoxText = boxText;
    entry->m_sHashKey = hashKey;
    DialogEntry& stored = *entry;
    StoreGenerated(std::move(entry));
    ChainBehind(parentId, stored);
    return stored.GetId();
}

uint32 GuiMultipleChoiceDialog::AppendChoiceEntry(uint32 parentId, uint32 childId, bool save,
                                                  const WString& buttonText, const WString& quest,
                                                  const String& dataType, const String& value,
                                                  const String& choiceType)
{
    auto entry = std::make_shared<DialogEntryChoice>();
    entry->m_bSave = save;
    entry->SetButtonText(buttonText);
    entry->m_sQuest = quest;
    entry->m_sParameterDatatype = dataType;
    entry->m_sParameterValue = value;
    entry->m_sChoiceType = choiceType;
    entry->SetRestart(false);
    // A childId of 0 means no follow-up, so entry 0 cannot be linked as a child this way.
    if (childId != 0)
        entry->SetChildren({childId});
    // The pointer is empty after this move, so the id is all that is used from here on.
    const uint32 id = StoreGenerated(std::move(entry));
    // Appending keeps the existing choices: children 3 and 4 become 3, 4 and 9 for a new id 9. If
    // the parent is missing, the choice is stored and its id returned, but no entry offers it.
    if (const std::shared_ptr<DialogEntry> parent = GetEntry(parentId))
        parent->GetChildren().push_back(id);
    return id;
}
