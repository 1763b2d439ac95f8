#pragma once
// A message box with a one-field text entry: its buttons answer only while the entry is
// not empty. The manager makes a new one for each use (renaming airplanes, users, objects).
#include "base/gui/MessageBoxW.h"

namespace gui
{
class EditText;

class TextEditDialog : public MessageBoxW
{
public:
    static const int32 TYPE;

    // What ShowEdit shows and gives back: the text goes in and comes out.
    struct EditRecord
    {
        WString text;
        WString captionKey;
        WString textKey;
        int32 codes[3] = {codeOk, codeNone, codeCancel};
        bool modal = true;
        WString folder;
        int32 lineLimit = 1;
        int32 charLimit = -1;
    };

    // Parentless, for the factory.
    TextEditDialog();
    explicit TextEditDialog(Container* parent);
    ~TextEditDialog() override;

    bool Init() override;
    void OnButton1() override;
    void OnButton2() override;
    void OnButton3() override;
    // Answers as Show; the record's text becomes the entry's.
    virtual int32 ShowEdit(EditRecord& record);

    EditText* GetEntry() const { return m_pEntry; }

private:
    bool HasEntryText() const;
    void OnTextChanged();

    EditText* m_pEntry = nullptr;
};
} // namespace gui
