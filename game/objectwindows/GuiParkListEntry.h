#pragma once
// What the rows of the park's four lists share: the "selecteditem" picture that marks the
// selected row (a click on the row also brings the camera to its object), the lookups of
// their value controls and the two bars they fill alike: satisfaction and attractiveness.
#include <initializer_list>

#include "game/frontend/GuiObjectListEntry.h"

namespace gui
{
class LifeBar;
class Picture;
class Text;
} // namespace gui

class GuiParkListEntry : public GuiObjectListEntry
{
public:
    // source and emptyRecord: the debug record of a row without its object.
    GuiParkListEntry(const WString& layoutName, GuiObjectList* list, const char16_t* source,
                     const char16_t* emptyRecord);

    bool BuildControls() override;
    void Select(bool fromClick) override;
    void Deselect() override;
    void FillValues(const GameObjectPtr& object) override;

    gui::Picture* m_pSelected = nullptr;

protected:
    // The row's values from a present object, on a built row.
    virtual void FillObjectValues(const GameObjectPtr& object) = 0;

    bool FindText(const char16_t* name, gui::Text*& out);
    bool FindPicture(const char16_t* name, gui::Picture*& out);
    // A bar from its full picture and its second one, kept at its pixel size.
    bool FindBar(const char16_t* full, const char16_t* second, gui::LifeBar*& out);
    bool FindSelected();

    // A row has at most one of each of the three below.
    // SATISFACTION (1 without it); the red picture below one half.
    void FillSatisfaction(gui::LifeBar* bar, const GameObject& object);
    // The current attractiveness in thirds, the second bar at least as far, up to the base
    // ATTRACTIVENESS when that is higher.
    void FillAttractiveness(gui::LifeBar* bar, const GameObjectPtr& object);
    void SetNumber(gui::Text* text, int32 value);
    // Brings each control in turn to the front, unless they lead the row so already: the timed
    // refresh would walk the row's children for nothing.
    void KeepInFront(std::initializer_list<gui::Component*> controls);

private:
    // What the row's bars and number show, kept in the row: the timed refresh compares each
    // new value with these and leaves an unchanged control alone, without reading it. Only
    // the row writes its controls; a new build forgets them. A row calls KeepInFront once a
    // fill, always for the same controls.
    struct Shown
    {
        float satisfaction = 0.0f;
        float attractiveness = 0.0f;
        float attractivenessSecond = 0.0f;
        int32 number = 0;
        // The child list's version when KeepInFront last found its controls in front.
        uint32 frontVersion = 0;
        bool red = false;
        bool satisfactionKnown = false;
        bool attractivenessKnown = false;
        bool numberKnown = false;
        bool frontKnown = false;
    };

    void KeepControlsInFront(std::initializer_list<gui::Component*> controls);

    Shown m_shown;
    const char16_t* m_pSource;
    const char16_t* m_pEmptyRecord;
};
