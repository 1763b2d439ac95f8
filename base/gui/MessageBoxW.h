#pragma once
// The GUI's own message box: a window with a caption, a body text and up to three
// buttons labelled by button codes or by three free labels, shown modal so that Show
// answers the chosen code. Its look comes from the layout "messagebox" and the style
// record "messagebox" of "menucontrollers"; the manager pools and shows the boxes.
#include "base/gui/GuiTypes.h"
#include "base/gui/Window.h"

namespace gui
{
class Button;
class Text;

// The answers of a box: 0 to 7 the standard buttons, 8 to 10 the custom labels, 11 none.
enum ButtonCode : int32
{
    codeOk = 0,
    codeIgnore = 1,
    codeCancel = 2,
    codeYes = 3,
    codeNo = 4,
    codeRetry = 5,
    codeAbort = 6,
    codeNext = 7,
    codeLabel1 = 8,
    codeLabel2 = 9,
    codeLabel3 = 10,
    codeNone = 11,
};

// The language folder that shows caption and text keys as they are.
extern const WString kNoTranslation;

class MessageBoxW : public Window
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    MessageBoxW();
    explicit MessageBoxW(Container* parent);
    ~MessageBoxW() override;

    void Close() override;

    // False leaves the box unable to show: every Show answers 2 (Cancel).
    virtual bool Init();
    // Modal: returns the code of the chosen button, 11 when closed without a choice.
    // Not modal: opens the box and answers 11 at once.
    virtual int32 Show(const WString& captionKey, const WString& textKey, int32 code1, int32 code2, int32 code3,
                       bool modal, const WString& folder);
    virtual void OnButton1();
    virtual void OnButton2();
    virtual void OnButton3();

    // The language text of the code's label key (custom labels are keys too) from the folder,
    // "global" when it is empty; the language folder is "messagebox" afterwards.
    void SetButtonLabel(Text* text, const WString& folder, int32 code);
    void SetLabels(const WString& label1, const WString& label2, const WString& label3);
    bool IsInitialised() const { return m_bInitialised; }
    int32 GetChosenIndex() const { return m_iChosen; }
    Button* GetButton(int32 index) const { return m_apButtons[index]; }
    Text* GetButtonText(int32 index) const { return m_apButtonTexts[index]; }
    Text* GetBodyText() const { return m_pText; }
    Text* GetCaptionText() const { return m_pCaption; }
    int32 GetMessageSound() const { return m_iSound; }
    uint16 GetMovingInTicks() const { return m_uMovingIn; }
    uint16 GetMovingOutTicks() const { return m_uMovingOut; }

protected:
    MessageBoxW(Container* parent, int32 typeId);
    // The style record's timings and text look; false without the record or its timings.
    bool ReadStyle();
    // Each looks the element up; a missing one is reported, made blank and fails the build.
    template <class T>
    T* Require(const WString& name, int32 typeId);
    // Buttons, close button, texts, background and the window's controllers.
    void BuildControls(const WString& backgroundName, bool keepTexts);
    // Caption and body from the keys (verbatim under "notrans"); the body's audio path.
    WString TranslateTexts(const WString& captionKey, const WString& textKey, const WString& folder);
    // Hides the three buttons, then shows and labels those whose code is not 11.
    void ShowButtons(const int32 codes[3], const WString& folder, bool enabled);
    int32 Answer(const int32 codes[3], bool modal);
    void Choose(int32 index);

    int32 m_iSound = 0;
    Button* m_apButtons[3] = {};
    Text* m_apButtonTexts[3] = {};
    Text* m_pText = nullptr;
    Text* m_pCaption = nullptr;
    WString m_asLabels[3];
    int32 m_iChosen = -1;
    uint16 m_uMovingIn = 0;
    uint16 m_uMovingOut = 0;
    GuiColor m_kTextColor;
    GuiColor m_kTextShadowColor;
    WString m_sFont;
    WString m_sAlignmentHor;
    WString m_sAlignmentVer;
    WString m_sAlignment;
    int16 m_iFontSize = 0;
    bool m_bBuildFailed = false;
};
} // namespace gui
