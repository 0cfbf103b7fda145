#pragma once
// What the editor's window may do in its current state: the enabled items of the file list's
// context menu and of the job memo's menu, the batch start button, and whether a close request
// is accepted. The window fills a TSpvState from its model and asks; nothing here touches a
// widget.

#include <QtGlobal>

struct TSpvState {
    bool running = false;      // a batch run is going on
    bool finished = false;     // the last batch run ended and preparation was not entered yet
    bool listModified = false; // files were deleted or reordered since the list was built
    int files = 0;             // files in the list
    int failed = 0;            // files of the last run that failed
    bool focusedOutputExists = false;
    bool procSelected = false;
    quint16 procFlags = 0;
    bool outputFolderChosen = false;
    int jobLines = 0; // lines of the job memo (0 when it is empty)
    bool sortBarVisible = false;
};

// Items of the file list's context menu, by tag.
struct TSpvFileMenuRules {
    // The menu does not open while the sort bar is shown.
    static bool CanOpen(const TSpvState& s) { return !s.sortBarVisible; }
    static bool Enabled(int tag, const TSpvState& s);
};

// Items of the job memo's menu, by tag.
struct TSpvJobMenuRules {
    // No menu without a procedure, nor while a batch runs.
    static bool CanOpen(const TSpvState& s) { return s.procSelected && !s.running; }
    static bool Enabled(int tag, const TSpvState& s);
};

// "Выполнить": preparation mode, files, an output folder, a procedure, and a job when the
// procedure takes one.
bool SpvCanStart(const TSpvState& s);

// Close requests while a batch runs: refused and counted, for the program's whole life; once
// eight have been refused, a request is accepted even during a run.
class TSpvCloseGuard {
public:
    static constexpr int kRefusals = 8;
    // True when the close may go ahead.
    static bool Request(bool running);
    static int Refused();
    // Tests start each window's life afresh.
    static void Reset();
};
