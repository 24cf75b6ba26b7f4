#include <windows.h>

#include "kestrix/gui/form.h"

namespace Kestrix {

// Filled by whoever must keep an element until no message can reach it any
// more; emptied when the loop ends.
std::vector<GUIElement*> deferredDeletes;

void RunMessageLoop(Form* mainForm) {
    MSG message;
    // GetMessageW gives -1 only for bad arguments; ending then beats spinning.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (mainForm != nullptr && mainForm->dialogMode &&
            IsDialogMessageW(mainForm->hwnd, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // A deletion that defers another element leaves it for the next loop.
    std::vector<GUIElement*> pending;
    pending.swap(deferredDeletes);
    for (GUIElement* element : pending) {
        if (Form* form = dynamic_cast<Form*>(element)) {
            form->BeforeDelete();
        }
        delete element;
    }
}

}  // namespace Kestrix
