#pragma once
// What the event editor's and the wizard's rules hand to their windows: the
// message boxes they show while an operation runs, and what the Planner must do
// once an operation has changed the plan. No widgets here: a window implements
// EditorUi over its message boxes, a test over a recorder.

#include <string>
#include <vector>

#include "model/check.h"

namespace kv {

enum class NoticeIcon { None, Exclamation, Question };

// One message box. An empty title means the product name.
struct Notice {
    std::string text;
    std::string title;
    NoticeIcon icon = NoticeIcon::Exclamation;
};

class EditorUi {
public:
    virtual ~EditorUi() = default;
    // A box with an OK button.
    virtual void tell(const Notice& notice) = 0;
    // A question: Yes/No when yesNo, else OK/Cancel. True for Yes or OK.
    virtual bool ask(const Notice& notice, bool yesNo) = 0;
    // The platform's warning sound.
    virtual void beep() = 0;
};

// The control that should take the focus after an operation.
enum class EditorFocus {
    None,
    NameBox,        // nameTxt
    StartModeList,  // Combo2
    StartBox,       // startYearTxt
    EndBox,         // endYearTxt
    RateBox,        // rateTxt
    GenericBox,     // genAmountTxt
    TaxDefBox,      // defAmountTxt
    TaxableBox,     // taxAmountTxt
    TaxFreeBox,     // freeAmountTxt
};

// A change to the Planner's event list List1 (item i stands for event i + 1).
struct ListChange {
    enum class Kind {
        Append,   // add `name` as the last item
        Replace,  // remove item `item` and insert `name` at the same position
        Remove,   // remove item `item`
    };
    Kind kind = Kind::Append;
    int item = -1;
    std::string name;
    // Append and Replace: the item's check mark, which is the event's own
    // enabled state (not whether the list happens to be enabled).
    bool checked = true;
};

// What the Planner must do after Save, Delete or the wizard's Finish.
struct EditorOutcome {
    // The editor closes through its Cancel step: List1 loses its selection
    // (scroll position kept) and is enabled again.
    bool closeEditor = false;
    std::vector<ListChange> list;
    bool markUnsolved = false;         // setCalc(-1)
    // The window the editor was opened from comes to the front (the graph,
    // the Interview, the Planner); the Planner when that one has closed.
    bool bringPlannerToFront = false;
    EditorFocus focus = EditorFocus::None;
    // Why the operation stopped, when it did (already shown through EditorUi;
    // an empty message means a refusal without a box, such as an age that is
    // not a number).
    Check refusal;
};

}  // namespace kv
