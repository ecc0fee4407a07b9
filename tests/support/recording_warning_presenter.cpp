/*
 * Records each warning and, when ticking is on, applies that text's suppression.
 */
#include "support/recording_warning_presenter.h"

namespace kv {

void RecordingWarningPresenter::showWarning(const std::string& text) {
    shown_.push_back(text);
    if (tick_) applyWarningSuppression(app_, text, true);
}

}  // namespace kv
