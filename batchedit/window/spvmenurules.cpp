/*
 * Pure rules over a TSpvState for the enabled menu items, the start button and close requests.
 * Only the close guard keeps state, a counter for the whole program.
 */
#include "window/spvmenurules.h"

#include "core/tuprocrec.h"
#include "window/spvtags.h"

namespace {
// Raised only by refused requests and cleared only by Reset.
int g_refused = 0;
}

bool TSpvFileMenuRules::Enabled(int tag, const TSpvState& s) {
    switch (tag) {
    case fmRestore:
        return s.listModified && !s.running;
    case fmViewOutput:
        return s.focusedOutputExists;
    case fmDeleteBad:
        return s.finished && s.failed > 0;
    case fmSoftStop:
    case fmHardStop:
        return s.running;
    default:
        return true;
    }
}

bool TSpvJobMenuRules::Enabled(int tag, const TSpvState& s) {
    switch (tag) {
    case jmCopy:
    case jmSelectAll:
    case jmSave:
        return s.jobLines > 0;
    case jmInsertNumbers:
    case jmNumbersTable:
        // The number items need the procedure's pfFileNumbers flag and at least one file.
        return (s.procFlags & pfFileNumbers) != 0 && s.files > 0;
    default:
        return true;
    }
}

bool SpvCanStart(const TSpvState& s) {
    return !s.running && !s.finished && s.files > 0 && s.outputFolderChosen && s.procSelected &&
           ((s.procFlags & pfJob) == 0 || s.jobLines > 0);
}

bool TSpvCloseGuard::Request(bool running) {
    // With no run going, a request is accepted without being counted. During a run, the ninth
    // request meets a count of 8 and is accepted; the count stays at 8, so every later request is
    // accepted too.
    if (!running || g_refused >= kRefusals)
        return true;
    ++g_refused;
    return false;
}

int TSpvCloseGuard::Refused() {
    return g_refused;
}

void TSpvCloseGuard::Reset() {
    g_refused = 0;
}
