#pragma once
// The tags by which the editor's window dispatches its buttons and menu items, and its own
// window messages.

#include <QEvent>

// The button row ("Выполнить", "Остановить", "Справка", "Закрыть") and the "По умолчанию" link.
enum TSpvButtonTag { btStart = 0, btStop = 1, btHelp = 2, btClose = 3, btDefaultViewer = 4 };

// The browse and add buttons beside the setting boxes, and the other buttons of the pages.
enum TSpvBrowseTag {
    brInputDir = 0,
    brMask = 1,
    brOutputDir = 2,
    brViewer = 3,
    brJobDir = 4,
    brPrefix = 5,
    brSuffix = 6,
    brAddProc = 11,
    brAbout = 12,
    brClearPrefix = 14,
    brClearSuffix = 15,
};

// The file list's context menu.
enum TSpvFileMenuTag {
    fmViewInput = 11,
    fmDelete = 12,
    fmViewOutput = 13,
    fmRestore = 14,
    fmSoftStop = 15,
    fmHardStop = 16,
    fmDeleteBad = 17,
    fmClearOutput = 18,
    fmSort = 19,
    fmAscii = 20,
    fmPrepare = 21,
    fmErrors = 22,
};

// The job memo's menu.
enum TSpvJobMenuTag {
    jmCopy = 20,
    jmPaste = 21,
    jmSelectAll = 22,
    jmSave = 24,
    jmLoad = 25,
    jmInsertNumbers = 26,
    jmNumbersTable = 27,
    jmFileLayout = 28,
    jmTraceLayout = 29,
    jmHelp = 30,
};

// Window messages the window posts to itself or takes from outside (the sort bar's
// SPV_MSG_REFRESH is in dialogs/tspvevent.h; status and stop queries come through the worker
// channel).
constexpr QEvent::Type SPV_MSG_ACTIVATE = QEvent::Type(0x84D4);
constexpr QEvent::Type SPV_MSG_STARTUP = QEvent::Type(0x84D6);
