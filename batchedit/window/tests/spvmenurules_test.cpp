// The window's enabling rules and the close guard, without a window.

#include "core/tuprocrec.h"
#include "window/spvmenurules.h"
#include "window/spvtags.h"

#include <gtest/gtest.h>

namespace {

// Builds a state in which every piece SpvCanStart checks is set: 3 files, a selected procedure
// whose flags ask for a job (pfJob), a chosen output folder and one job line. Each case below
// starts from it and changes one field.
TSpvState preparing() {
    TSpvState s;
    s.files = 3;
    s.procSelected = true;
    s.procFlags = pfJob;
    s.outputFolderChosen = true;
    s.jobLines = 1;
    return s;
}

} // namespace

TEST(SpvCanStart, NeedsEveryPieceOfAPreparedRun) {
    struct Case {
        const char* what;
        void (*change)(TSpvState&);
        bool can;
    };
    const Case cases[] = {
        {"all set", [](TSpvState&) {}, true},
        {"running", [](TSpvState& s) { s.running = true; }, false},
        {"finished, not prepared again", [](TSpvState& s) { s.finished = true; }, false},
        {"no files", [](TSpvState& s) { s.files = 0; }, false},
        {"no output folder", [](TSpvState& s) { s.outputFolderChosen = false; }, false},
        {"no procedure", [](TSpvState& s) { s.procSelected = false; }, false},
        {"empty job", [](TSpvState& s) { s.jobLines = 0; }, false},
        {"empty job, procedure without one",
         [](TSpvState& s) {
             // Without pfJob in the flags an empty job no longer blocks the start, so the job-line
             // check depends on the procedure's flags.
             s.jobLines = 0;
             s.procFlags = 0;
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so one case's change never carries into the next.
        TSpvState s = preparing();
        c.change(s);
        EXPECT_EQ(SpvCanStart(s), c.can) << c.what;
    }
}

// Four states: preparing with a modified list (which enables fmRestore), running, finished with
// one failed file, and finished with none. fmDeleteBad is enabled only in the third, and
// fmViewOutput in none of them, because no focused output exists yet.
TEST(SpvFileMenuRules, ItemsFollowTheMode) {
    TSpvState prep = preparing();
    prep.listModified = true;
    TSpvState running = prep;
    running.running = true;
    TSpvState finished = preparing();
    finished.finished = true;
    finished.failed = 1;
    TSpvState finishedClean = finished;
    finishedClean.failed = 0;
    struct Case {
        int tag;
        bool prep, running, finished, finishedClean;
    };
    const Case cases[] = {
        {fmRestore, true, false, false, false},     {fmDeleteBad, false, false, true, false},
        {fmSoftStop, false, true, false, false},    {fmHardStop, false, true, false, false},
        {fmDelete, true, true, true, true},         {fmClearOutput, true, true, true, true},
        {fmViewOutput, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSpvFileMenuRules::Enabled(c.tag, prep), c.prep) << c.tag;
        EXPECT_EQ(TSpvFileMenuRules::Enabled(c.tag, running), c.running) << c.tag;
        EXPECT_EQ(TSpvFileMenuRules::Enabled(c.tag, finished), c.finished) << c.tag;
        EXPECT_EQ(TSpvFileMenuRules::Enabled(c.tag, finishedClean), c.finishedClean) << c.tag;
    }
    // fmViewOutput follows focusedOutputExists, and the menu refuses to open at all while the sort
    // bar is shown.
    prep.focusedOutputExists = true;
    EXPECT_TRUE(TSpvFileMenuRules::Enabled(fmViewOutput, prep));
    EXPECT_TRUE(TSpvFileMenuRules::CanOpen(prep));
    prep.sortBarVisible = true;
    EXPECT_FALSE(TSpvFileMenuRules::CanOpen(prep));
}

// jmInsertNumbers and jmNumbersTable need pfFileNumbers in the flags and at least one file; the
// prepared state has only pfJob, so the first check is false.
TEST(SpvJobMenuRules, FileNumberItemsNeedTheFlagAndFiles) {
    TSpvState s = preparing();
    EXPECT_FALSE(TSpvJobMenuRules::Enabled(jmInsertNumbers, s));
    s.procFlags = pfJob | pfFileNumbers;
    EXPECT_TRUE(TSpvJobMenuRules::Enabled(jmInsertNumbers, s));
    EXPECT_TRUE(TSpvJobMenuRules::Enabled(jmNumbersTable, s));
    s.files = 0;
    EXPECT_FALSE(TSpvJobMenuRules::Enabled(jmNumbersTable, s));
    // Copying, selecting and saving want a job; pasting and loading do not.
    s.jobLines = 0;
    for (int tag : {jmCopy, jmSelectAll, jmSave})
        EXPECT_FALSE(TSpvJobMenuRules::Enabled(tag, s)) << tag;
    for (int tag : {jmPaste, jmLoad, jmHelp, jmFileLayout})
        EXPECT_TRUE(TSpvJobMenuRules::Enabled(tag, s)) << tag;
    // No menu at all without a procedure or during a run.
    EXPECT_TRUE(TSpvJobMenuRules::CanOpen(s));
    s.running = true;
    EXPECT_FALSE(TSpvJobMenuRules::CanOpen(s));
    s.running = false;
    s.procSelected = false;
    EXPECT_FALSE(TSpvJobMenuRules::CanOpen(s));
}

// The guard's count is static. Reset clears it, and a request outside a run is granted without
// counting. Inside a run, requests 1 to 8 are refused and counted, and the ninth is granted. From
// then on the count is not reset, so later requests are granted as well.
TEST(SpvCloseGuard, EightRefusalsDuringARunThenTheNinthCloses) {
    TSpvCloseGuard::Reset();
    EXPECT_TRUE(TSpvCloseGuard::Request(false));
    EXPECT_EQ(TSpvCloseGuard::Refused(), 0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_FALSE(TSpvCloseGuard::Request(true)) << i;
        EXPECT_EQ(TSpvCloseGuard::Refused(), i);
    }
    EXPECT_TRUE(TSpvCloseGuard::Request(true));
    // The count lasts the program's life: a later run does not refuse again.
    EXPECT_TRUE(TSpvCloseGuard::Request(true));
}
