#pragma once

#include <utility>

#include "platform/app/application.h"

namespace tessarine {

// Runs what one user action (a click, a keystroke, a drag) sets off in the
// program's own code. An error ends the action here and is shown in the
// application's error box, so it never unwinds through the toolkit's event
// delivery, which is not built to be unwound and would leak or lose state.
template <typename Action>
void RunUserAction(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& error) {
        Application::ShowError(error);
    }
}

}  // namespace tessarine
