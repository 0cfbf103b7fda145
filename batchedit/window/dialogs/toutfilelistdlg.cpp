/*
 * Shows the several outputs of one output path. ShowFor builds the pattern with OL_Pattern, lists
 * the matching files with F_AppendFileList, and shows them in a frameless tool dialog placed
 * beside the main window with DP_Beside. FitList sizes the list to its names. A double click joins
 * the name to the output folder and passes the full path to the caller's callback.
 */
#include "dialogs/toutfilelistdlg.h"

#include "core/spvstrings.h"
#include "corebase/files.h"
#include "dialogs/spvdlgplace.h"
#include "dialogs/spvdlgrules.h"
#include "ui_toutfilelistdlg.h"
#include "uikit/helpwindow.h"
#include "uikit/uimsgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {
constexpr int kHelpTopic = 445005;
constexpr int kMinRows = 4;
constexpr int kMaxRows = 20;
} // namespace

TOutFileListDlg::TOutFileListDlg(const QString& folder, const QStringList& names,
                                 std::function<void(const QString&)> openFile, QWidget* mainWin)
    : QDialog(mainWin, Qt::Tool | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::TOutFileListDlg>()), m_folder(folder),
      m_openFile(std::move(openFile)) {
    m_ui->setupUi(this);
    // The window has no title bar, so the close button uses the style's title-bar close icon.
    m_ui->p_bnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_ui->p_lbFiles->addItems(names);
    m_ui->p_lbFiles->setCurrentRow(0);
    connect(m_ui->p_bnClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_ui->p_lbFiles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // With no callback, a double click does nothing.
        if (m_openFile)
            m_openFile(QDir(m_folder).filePath(item->text()));
    });
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
    FitList();
}

TOutFileListDlg::~TOutFileListDlg() = default;

void TOutFileListDlg::FitList() {
    QListWidget* list = m_ui->p_lbFiles;
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    // The height stays between 4 and 20 rows: 2 names give 4 rows, and 30 names give 20 rows with
    // a scroll bar.
    const int rows = std::clamp(int(list->count()), kMinRows, kMaxRows);
    const int rowHeight =
        list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    const int frame = 2 * list->frameWidth();
    const int scrollBar =
        list->count() > kMaxRows ? list->verticalScrollBar()->sizeHint().width() : 0;
    // A little room beside the text so the longest name is not flush with the frame.
    list->setFixedSize(widest + frame + scrollBar + 3 * list->spacing() + 12,
                       rows * rowHeight + frame + 2 * list->spacing());
    // The dialog follows the fixed size the list has just been given.
    adjustSize();
}

bool TOutFileListDlg::ShowFor(QWidget* mainWin, const QString& outputPath,
                              std::function<void(const QString&)> openFile) {
    QStringList names;
    // A zero result means nothing matched the pattern; the warning is shown and no dialog is
    // built.
    if (F_AppendFileList(OL_Pattern(outputPath), names, false) == 0) {
        ShowMsg(mainWin, MsgKind::Warning, SpvText(43));
        return false;
    }
    // The folder is the output path's own directory, which the double-click handler joins to each
    // listed name.
    TOutFileListDlg dlg(QFileInfo(outputPath).path(), names, std::move(openFile), mainWin);
    // Without a main window, the dialog's own screen and an empty owner rectangle are used.
    const QScreen* screen = mainWin ? mainWin->screen() : dlg.screen();
    const QRect owner = mainWin ? mainWin->window()->frameGeometry() : QRect();
    // As the placement tests show, a 200×150 list beside a window at (100,50,470,580) lands at
    // (570,50); without room on the right it goes to the left, and it is kept on the screen.
    dlg.move(DP_Beside(owner, dlg.size(), screen->availableGeometry()));
    // The exec result is ignored: once outputs were found, the call returns true however the list
    // was closed.
    dlg.exec();
    return true;
}
