/*
 * Runs the batch editor's main window. It gathers input and output folders, mask, procedure and
 * job text from its pages and hands them to a TUBatchRun, while two table models show the files
 * and procedures. Setup happens in stages: the constructor builds widgets and posts
 * SPV_MSG_STARTUP, the first showEvent loads saved settings and the command line, and the posted
 * event loads procedures and error texts. The combo boxes are views of m_data's histories and are
 * refilled by FillBox after each change. Enabling decisions come from a TSpvState snapshot built
 * by State(). The run's mode (prepare, running, finished) gates edits to the folders, the list and
 * the job.
 */
#include "window/tspvmainwin.h"

#include "ui_tspvmainwin.h"

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "core/tubatchrun.h"
#include "core/tudescription.h"
#include "core/tujobtext.h"
#include "corebase/files.h"
#include "corebase/process.h"
#include "dialogs/spvdlgrules.h"
#include "dialogs/taboutdlg.h"
#include "dialogs/tasciidlg.h"
#include "dialogs/terrlistdlg.h"
#include "dialogs/tfilenumdlg.h"
#include "dialogs/tmaskdlg.h"
#include "dialogs/tnewnamedlg.h"
#include "dialogs/toutfilelistdlg.h"
#include "dialogs/tsortbar.h"
#include "dialogs/tspvevent.h"
#include "uikit/helpwindow.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"
#include "window/spvmenus.h"
#include "window/spvtags.h"
#include "window/spvviewer.h"
#include "window/tspvfilemodel.h"
#include "window/tspvprocmodel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

#include <cmath>

namespace {

// Used as the starting height, the floor for a restored height, and the window's minimum height.
constexpr int kMinHeight = 580;
// Upper clamp for the saved worker count when it is loaded into the spin box.
constexpr int kMostWorkers = 100;

// Pages of the page control.
enum Page { pgFiles = 0, pgProcs = 1, pgParams = 2, pgCover = 3 };

// Help topics of the window, its pages and controls.
enum Topic {
    tpMain = 610,
    tpFiles = 640,
    tpFileList = 645,
    tpProcs = 650,
    tpJob = 655,
    tpProcList = 657,
    tpParams = 660,
    tpFileLayout = 680,
    tpTraceLayout = 690,
};

// The cover page's picture: a small wiggle section.
QPixmap coverPicture() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(168, 18, 11), 1.2));
    // Draws eight vertical traces 11 pixels apart, from x 8 to x 85. Each trace carries a cosine
    // wiggle of up to 5 pixels, damped by exp(-t²).
    for (int trace = 0; trace < 8; ++trace) {
        const double x0 = 8 + trace * 11;
        QPainterPath path(QPointF(x0, 4));
        for (int y = 4; y < 92; ++y) {
            // The wiggle's centre moves down 3 pixels per trace: y 30 for trace 0 and y 51 for
            // trace 7. Dividing by 6 makes it fade out within about 12 pixels on each side.
            const double t = (y - 30 - trace * 3) / 6.0;
            path.lineTo(x0 + 5 * std::exp(-t * t) * std::cos(t * 2.5), y);
        }
        p.drawPath(path);
    }
    return pixmap;
}

} // namespace

TSpvMainWin::TSpvMainWin(const QStringList& args, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TSpvMainWin>()), m_args(args),
      m_concurrency(CP_ProcessorCount()), m_answerer(this) {
    m_ui->setupUi(this);
    // m_boxes is indexed by the sb constants, so the loops over sbCount reach every combo. Each
    // slot must hold the combo that matches its constant.
    m_boxes[sbInputDir] = m_ui->p_cb0InDir;
    m_boxes[sbFileMask] = m_ui->p_cb0Mask;
    m_boxes[sbOutputDir] = m_ui->p_cb0OutDir;
    m_boxes[sbViewer] = m_ui->p_cb2Viewer;
    m_boxes[sbJobDir] = m_ui->p_cb2JobDir;
    m_boxes[sbPrefix] = m_ui->p_cb2Prefix;
    m_boxes[sbSuffix] = m_ui->p_cb2Suffix;

    // The model reads m_files and m_errors by reference. These members change in place, and the
    // model is only notified.
    m_fileModel = new TSpvFileModel(m_files, m_errors, this);
    m_ui->p_lv0Files->setModel(m_fileModel);
    // The name column takes the spare width, while the percent and result columns keep fixed
    // widths.
    m_ui->p_lv0Files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_ui->p_lv0Files->header()->setStretchLastSection(false);
    m_ui->p_lv0Files->setColumnWidth(1, 40);
    m_ui->p_lv0Files->setColumnWidth(2, 80);
    m_procModel = new TSpvProcModel(m_procs, this);
    m_ui->p_lv1Procs->setModel(m_procModel);
    m_ui->p_lv1Procs->setColumnWidth(0, 90);
    m_ui->p_img3Picture->setPixmap(coverPicture());
    // The four captions fit the window's width only with narrow tabs; the long cover caption
    // leaves with its tab once another page is shown.
    m_ui->p_pcMain->tabBar()->setUsesScrollButtons(false);
    m_ui->p_pcMain->tabBar()->setElideMode(Qt::ElideNone);
    m_ui->p_pcMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 3px; }"));
    // The list and the description keep their heights; the job memo takes what is left.
    m_ui->p_spl1Procs->setStretchFactor(0, 0);
    m_ui->p_spl1Procs->setStretchFactor(1, 0);
    m_ui->p_spl1Procs->setStretchFactor(2, 1);

    BuildMenus();
    WireControls();

    SetHelpTopic(this, tpMain);
    SetHelpTopic(m_ui->p_ts0Files, tpFiles);
    SetHelpTopic(m_ui->p_lv0Files, tpFileList);
    SetHelpTopic(m_ui->p_ts1Procs, tpProcs);
    SetHelpTopic(m_ui->p_lv1Procs, tpProcList);
    SetHelpTopic(m_ui->p_mem1Job, tpJob);
    SetHelpTopic(m_ui->p_ts2Params, tpParams);
    InstallHelpKey(this);

    // The channel's name is the window handle the workers find under "ked_supervisor_winhandle".
    m_channel.Open();
    // The run reports per-row progress, the running count text and its end through these three
    // signals.
    m_run = std::make_unique<TUBatchRun>(m_files, m_concurrency, m_channel, m_answerer);
    connect(m_run.get(), &TUBatchRun::fileChanged, this,
            [this](int row) { m_fileModel->RowChanged(row); });
    connect(m_run.get(), &TUBatchRun::countChanged, this, [this](const QString& text) {
        m_ui->p_lb0Count->setText(text);
        m_ui->p_lb0Count->setVisible(!text.isEmpty());
    });
    connect(m_run.get(), &TUBatchRun::finished, this, &TSpvMainWin::OnRunFinished);

    m_sortBar = new TSortBar(this);
    // Keeps the designed width and starts at the minimum height; showEvent later applies the saved
    // size.
    resize(width(), kMinHeight);
    // The window opens on the cover page; OnPageChanged hides that tab once any other page is
    // chosen.
    m_ui->p_pcMain->setCurrentIndex(pgCover);
    // The count label stays hidden until the run sends non-empty text.
    m_ui->p_lb0Count->hide();
    UpdateTotal();
    UpdateControls();
    // Posted, so procedure loading waits until the event loop runs. OnStartup can then close the
    // window if nothing loads.
    QCoreApplication::postEvent(this, new QEvent(SPV_MSG_STARTUP));
}

TSpvMainWin::~TSpvMainWin() {
    // The run lets go of the channel's stop queries and the shared job text first.
    m_run.reset();
    m_channel.Close();
}

void TSpvMainWin::BuildMenus() {
    m_fileMenu = new QMenu(this);
    SpvBuildFileMenu(m_fileMenu, m_ui->p_lv0Files, m_fileActions,
                     [this](int tag) { FileCommand(tag); });
    // Each menu item's enabled state is set from a fresh State snapshot just before the menu
    // opens.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] {
        const TSpvState s = State();
        for (auto it = m_fileActions.begin(); it != m_fileActions.end(); ++it)
            it.value()->setEnabled(TSpvFileMenuRules::Enabled(it.key(), s));
    });
    m_jobMenu = new QMenu(this);
    SpvBuildJobMenu(m_jobMenu, m_ui->p_mem1Job, m_jobActions, [this](int tag) { JobCommand(tag); });
    connect(m_jobMenu, &QMenu::aboutToShow, this, [this] {
        const TSpvState s = State();
        for (auto it = m_jobActions.begin(); it != m_jobActions.end(); ++it)
            it.value()->setEnabled(TSpvJobMenuRules::Enabled(it.key(), s));
    });
    // Shortcuts act again once a menu has closed; each handler checks its own rule.
    for (QMenu* menu : {m_fileMenu, m_jobMenu})
        connect(menu, &QMenu::aboutToHide, this, [menu] {
            for (QAction* action : menu->actions())
                action->setEnabled(true);
        });
}

void TSpvMainWin::WireControls() {
    // Each group of buttons shares one handler that dispatches on the button's tag.
    const auto wire = [this](QAbstractButton* button, int tag, void (TSpvMainWin::*handler)(int)) {
        button->setProperty("tag", tag);
        connect(button, &QAbstractButton::clicked, this,
                [this, tag, handler] { (this->*handler)(tag); });
    };
    wire(m_ui->p_bnStart, btStart, &TSpvMainWin::Button);
    wire(m_ui->p_bnStop, btStop, &TSpvMainWin::Button);
    wire(m_ui->p_bnHelp, btHelp, &TSpvMainWin::Button);
    wire(m_ui->p_bnClose, btClose, &TSpvMainWin::Button);
    wire(m_ui->p_lk2Default, btDefaultViewer, &TSpvMainWin::Button);
    wire(m_ui->p_bn0InDir, brInputDir, &TSpvMainWin::Browse);
    wire(m_ui->p_bn0Mask, brMask, &TSpvMainWin::Browse);
    wire(m_ui->p_bn0OutDir, brOutputDir, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2Viewer, brViewer, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2JobDir, brJobDir, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2Prefix, brPrefix, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2Suffix, brSuffix, &TSpvMainWin::Browse);
    wire(m_ui->p_bn1AddProc, brAddProc, &TSpvMainWin::Browse);
    wire(m_ui->p_lk3About, brAbout, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2PrefixClear, brClearPrefix, &TSpvMainWin::Browse);
    wire(m_ui->p_bn2SuffixClear, brClearSuffix, &TSpvMainWin::Browse);
    // Each combo's activated signal carries its own slot number, so one handler serves all seven.
    for (int box = 0; box < sbCount; ++box) {
        m_boxes[box]->setProperty("tag", box);
        connect(m_boxes[box], qOverload<int>(&QComboBox::activated), this,
                [this, box](int item) { BoxSelected(box, item); });
    }
    m_ui->p_lk2Default->setStyleSheet(
        QStringLiteral("QPushButton { color: gray; text-decoration: underline; border: none; }"
                       "QPushButton:hover { color: #1060c0; }"));
    m_ui->p_lk3About->setStyleSheet(m_ui->p_lk2Default->styleSheet());

    connect(m_ui->p_pcMain, &QTabWidget::currentChanged, this, &TSpvMainWin::OnPageChanged);
    connect(m_ui->p_lv0Files, &QWidget::customContextMenuRequested, this,
            [this] { PopupFileMenu(); });
    connect(m_ui->p_lv0Files->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While the sort bar is open it follows the current row and the row count.
                if (m_sortBar->isVisible())
                    m_sortBar->SetRow(current.row(), m_files.Count());
            });
    connect(m_ui->p_lv1Procs, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { SelectProcedure(index.row()); });
    // The procedure list is filtered for Enter, the description for focus, and the memo for typed
    // characters.
    m_ui->p_lv1Procs->installEventFilter(this);
    m_ui->p_re1Descr->installEventFilter(this);
    m_ui->p_mem1Job->installEventFilter(this);
    connect(m_ui->p_mem1Job, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (TSpvJobMenuRules::CanOpen(State()))
            m_jobMenu->popup(m_ui->p_mem1Job->mapToGlobal(at));
    });
    // Editing the job after a finished run returns to preparation, which drops the run colours
    // from the file list. SelectProcedure blocks this signal when it clears the memo.
    connect(m_ui->p_mem1Job, &QPlainTextEdit::textChanged, this, [this] {
        if (m_run->GetMode() == TUBatchRun::smFinished)
            EnterPrepare();
        UpdateControls();
    });
    // Dragged heights are kept so SaveSupervisorData has them even after the page is left.
    connect(m_ui->p_spl1Procs, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_ui->p_spl1Procs->sizes();
        m_panelHeights[0] = sizes.value(0);
        m_panelHeights[1] = sizes.value(1);
    });
}

bool TSpvMainWin::event(QEvent* e) {
    if (e->type() == SPV_MSG_STARTUP) {
        OnStartup();
        return true;
    }
    // Brings the window forward, restoring it first if it was minimised.
    if (e->type() == SPV_MSG_ACTIVATE) {
        showNormal();
        raise();
        activateWindow();
        return true;
    }
    if (e->type() == SPV_MSG_REFRESH) {
        // Refresh events carry the sort bar's operation in wParam and its argument in lParam.
        const auto* msg = static_cast<TSpvEvent*>(e);
        OnRefresh(msg->wParam, msg->lParam);
        return true;
    }
    return QMainWindow::event(e);
}

bool TSpvMainWin::eventFilter(QObject* obj, QEvent* e) {
    // The description is read, the job is written: entering the one leads to the other.
    if (obj == m_ui->p_re1Descr && e->type() == QEvent::FocusIn && m_ui->p_mem1Job->isEnabled()) {
        m_ui->p_mem1Job->setFocus();
        // Returning false lets the focus event through after focus has moved to the memo.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(obj, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if (obj == m_ui->p_lv1Procs) {
        // Enter in the procedure list selects the current row, just as a double click does. Other
        // keys pass through.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SelectProcedure(m_ui->p_lv1Procs->currentIndex().row());
            return true;
        }
        return false;
    }
    // The memo takes only the job characters; shortcuts and moving keys pass.
    const QString text = key->text();
    // Keys that produce no text, such as arrows and function keys, pass unchecked. So does any key
    // held with Ctrl or Alt.
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // A single disallowed character beeps and swallows the whole key. DEL and tab are let through
    // even if SpvJobCharacters lacks them.
    const QString allowed = SpvJobCharacters();
    for (QChar c : text)
        if (!allowed.contains(c) && c != QChar(0x7F) && c != QLatin1Char('\t')) {
            Beep();
            return true;
        }
    return false;
}

void TSpvMainWin::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_shownOnce)
        return;
    // Settings are loaded on the first show only, so later shows keep what the user has set.
    m_shownOnce = true;
    LoadSupervisorData();
    // Only the height may change.
    setMinimumWidth(width());
    setMaximumWidth(width());
    setMinimumHeight(kMinHeight);
}

void TSpvMainWin::OnStartup() {
    WaitCursor wait;
    // Load returns the number of procedures. With none, the window reports it and closes, because
    // nothing could be run.
    if (m_procs.Load() == 0) {
        ShowMsg(this, MsgKind::Error, SpvText(3));
        close();
        return;
    }
    m_procModel->Reload();
    m_errors.Load();
    EnterPrepare();
}

void TSpvMainWin::LoadSupervisorData() {
    // Without a screen, 1024×768 is assumed for the data object's screen size.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    m_data = TUSupervisorData(screen.width(), screen.height());
    // Saved settings are applied before the command line, so command-line folders override them.
    m_data.Load(KE_GetFileName(QLatin1Char('P')));
    m_data.ApplySettings(CP_ProcessorCount());
    const TUParamRecord& p = m_data.Params();
    for (int box = 0; box < sbCount; ++box)
        FillBox(box);
    // A saved worker count outside 1..100 is clamped. For example, 0 becomes 1 and 250 becomes
    // 100.
    m_ui->p_sed2Workers->setValue(std::clamp(int(p.workers), 1, kMostWorkers));
    m_ui->p_chk2KeepWindow->setChecked(p.keepWindow);
    m_ui->p_chk2Remind->setChecked(p.remind);
    resize(p.width, std::max(p.height, kMinHeight));
    move(p.left, p.top);
    m_panelHeights[0] = p.procListHeight;
    m_panelHeights[1] = p.descrHeight;
    // The third size is provisional. OnPageChanged replaces it with the remaining height the first
    // time the procedure page is shown.
    m_ui->p_spl1Procs->setSizes({p.procListHeight, p.descrHeight, p.descrHeight});
    m_ui->p_lb2Cores->setText(QString::number(CP_ProcessorCount()));

    const auto result = m_data.ApplyCommandLine(m_args);
    // When the command line is ignored, the boxes and list stay as loaded. Otherwise the input,
    // output and mask boxes are refilled.
    if (result == TUSupervisorData::clIgnored)
        return;
    for (int box : {sbInputDir, sbOutputDir, sbFileMask})
        FillBox(box);
    // A missing input folder gets a warning and no list; an existing one builds the list at once.
    if (result == TUSupervisorData::clAppliedInputMissing)
        ShowMsg(this, MsgKind::Warning, SpvText(64));
    else
        RebuildList();
}

bool TSpvMainWin::SaveSupervisorData() {
    m_data.CollectSettings();
    TUParamRecord& p = m_data.Params();
    p.workers = quint16(m_ui->p_sed2Workers->value());
    p.keepWindow = m_ui->p_chk2KeepWindow->isChecked();
    p.remind = m_ui->p_chk2Remind->isChecked();
    p.width = width();
    p.height = height();
    p.left = x();
    p.top = y();
    // The splitter is read only if its page was ever shown. Otherwise the loaded or last dragged
    // heights are saved unchanged.
    if (m_procPageShown) {
        const QList<int> sizes = m_ui->p_spl1Procs->sizes();
        m_panelHeights[0] = sizes.value(0);
        m_panelHeights[1] = sizes.value(1);
    }
    p.procListHeight = m_panelHeights[0];
    p.descrHeight = m_panelHeights[1];
    return m_data.Save(KE_GetFileName(QLatin1Char('P')));
}

void TSpvMainWin::closeEvent(QCloseEvent* e) {
    // The close guard is told whether a run is active and may refuse; a refused close is ignored
    // and the window stays open.
    if (!TSpvCloseGuard::Request(m_run->GetMode() == TUBatchRun::smRunning)) {
        e->ignore();
        return;
    }
    m_sortBar->hide();
    // A failed save is reported, but the close still goes ahead.
    if (!SaveSupervisorData())
        ShowMsg(this, MsgKind::Error, SpvText(2));
    e->accept();
}

void TSpvMainWin::FillBox(int box) {
    QComboBox* combo = m_boxes[box];
    // The combo's signals are blocked while it is cleared and refilled, so the rebuild does not
    // emit change signals.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(m_data.History(box));
    combo->setCurrentIndex(m_data.CurrentIndex(box));
    combo->setToolTip(m_data.Current(box));
}

void TSpvMainWin::BoxSelected(int box, int item) {
    // An index outside the history is ignored.
    if (item < 0 || item >= m_data.History(box).size())
        return;
    // The chosen entry is moved to the top of its history before checks. Callers that have just
    // added a value pass item 0 for the same reason.
    m_data.AddToTop(box, m_data.History(box).at(item));
    FillBox(box);
    const QString value = m_data.Current(box);
    const bool folder = box == sbInputDir || box == sbOutputDir || box == sbJobDir;
    // Folders must exist as directories, and the viewer's program must exist as a file. The mask,
    // prefix and suffix are not checked.
    const bool missing = folder ? !QFileInfo(value).isDir()
                                : box == sbViewer && !QFileInfo(SpvViewerProgram(value)).isFile();
    if (missing) {
        ShowMsg(this, MsgKind::Warning, SpvText(64));
        // A missing value is dropped from the history. A dropped output folder also needs the
        // Start button rechecked.
        m_data.RemoveSelected(box);
        FillBox(box);
        if (box == sbOutputDir)
            UpdateControls();
        return;
    }
    // A new input folder or mask rebuilds the file list. A new output folder returns to
    // preparation, which drops the run view.
    if (box == sbInputDir || box == sbFileMask)
        RebuildList();
    else if (box == sbOutputDir)
        EnterPrepare();
    UpdateControls();
}

void TSpvMainWin::Button(int tag) {
    switch (tag) {
    case btStart:
        StartBatch();
        break;
    case btStop:
        // Stop asks every running file to stop softly.
        m_run->SoftStopAll(true);
        break;
    case btHelp:
        ShowHelpTopic(tpMain);
        break;
    case btClose:
        close();
        break;
    case btDefaultViewer:
        // Puts the default viewer on top and runs it through the same existence check as a chosen
        // item.
        m_data.AddToTop(sbViewer, TUSupervisorData::DefaultViewer());
        FillBox(sbViewer);
        BoxSelected(sbViewer, 0);
        break;
    default:
        break;
    }
}

void TSpvMainWin::Browse(int tag) {
    switch (tag) {
    case brInputDir:
        ChooseFolder(sbInputDir, 9);
        break;
    case brOutputDir:
        ChooseFolder(sbOutputDir, 10);
        break;
    case brJobDir:
        ChooseFolder(sbJobDir, 11);
        break;
    case brMask:
        AskNewName(sbFileMask);
        break;
    case brPrefix:
        AskNewName(sbPrefix);
        break;
    case brSuffix:
        AskNewName(sbSuffix);
        break;
    case brViewer:
        ChooseViewer();
        break;
    case brAddProc:
        AddProcedure();
        break;
    case brAbout:
        TAboutDlg::Show(this);
        break;
    // Clearing selects index -1 in the history and refills the box; no list rebuild follows.
    case brClearPrefix:
    case brClearSuffix: {
        const int box = tag == brClearPrefix ? sbPrefix : sbSuffix;
        m_data.Select(box, -1);
        FillBox(box);
        break;
    }
    default:
        break;
    }
}

void TSpvMainWin::ChooseFolder(int box, int titleId) {
    // Folders cannot change during a run.
    if (m_run->GetMode() == TUBatchRun::smRunning)
        return;
    const QString title = SpvText(titleId);
    const QString start = m_data.Current(box);
    // When m_chooseFolder is set it replaces the system dialog. An empty answer means cancel.
    const QString chosen = m_chooseFolder ? m_chooseFolder(title, start)
                                          : QFileDialog::getExistingDirectory(this, title, start);
    if (chosen.isEmpty())
        return;
    // cleanPath drops a trailing slash, so "/data/" becomes "/data". A bare root stays a root and
    // is refused.
    const QString path = QDir::cleanPath(chosen);
    if (QDir(path).isRoot()) {
        ShowMsg(this, MsgKind::Error, SpvText(50));
        return;
    }
    m_data.AddToTop(box, path);
    FillBox(box);
    // Item 0 is the folder just pushed to the top, so it gets BoxSelected's existence check and
    // follow-up.
    BoxSelected(box, 0);
}

void TSpvMainWin::AskNewName(int box) {
    if (m_run->GetMode() == TUBatchRun::smRunning)
        return;
    const int kind = box == sbFileMask ? TNewNameDlg::kMask
                     : box == sbPrefix ? TNewNameDlg::kPrefix
                                       : TNewNameDlg::kSuffix;
    const std::optional<QString> text = TNewNameDlg::Ask(this, kind);
    // Cancelling the dialog, or entering nothing, changes nothing.
    if (!text || text->isEmpty())
        return;
    m_data.AddToTop(box, *text);
    FillBox(box);
    if (box == sbFileMask)
        RebuildList();
    UpdateControls();
}

void TSpvMainWin::ChooseViewer() {
    const QString current = SpvViewerProgram(m_data.Current(sbViewer));
    // Browsing starts in the current viewer's folder, or in F_GetMyComputerFolder when none is
    // set.
    const QString dir = current.isEmpty() ? F_GetMyComputerFolder() : QFileInfo(current).path();
    const QString title = SpvText(8);
    const QString filter = QStringLiteral("Программы (*)");
    const QString chosen = m_chooseFile ? m_chooseFile(false, title, dir, filter)
                                        : QFileDialog::getOpenFileName(this, title, dir, filter);
    if (chosen.isEmpty())
        return;
    m_data.AddToTop(sbViewer, chosen);
    FillBox(sbViewer);
}

void TSpvMainWin::AddProcedure() {
    const QString title = SpvText(5);
    const QString filter = QStringLiteral("Файлы описаний процедур (*.dsc)");
    const QString dir = F_GetMyComputerFolder();
    const QString chosen = m_chooseFile ? m_chooseFile(false, title, dir, filter)
                                        : QFileDialog::getOpenFileName(this, title, dir, filter);
    if (chosen.isEmpty())
        return;
    TUProcRec rec;
    // Result codes: 0 means success, a negative value ends quietly, and a positive value is a
    // message id to show. Install runs only after Validate returns 0.
    int result = TUProcList::Validate(chosen, rec);
    if (result == 0)
        result = TUProcList::Install(chosen, rec, m_answerer);
    if (result < 0)
        return;
    if (result > 0) {
        ShowMsg(this, MsgKind::Error, SpvText(result));
        return;
    }
    // The whole procedure list is reloaded so the new entry appears.
    m_procs.Load();
    m_procModel->Reload();
    ShowMsg(this, MsgKind::Warning, SpvText(37));
}

void TSpvMainWin::RebuildList() {
    const QString folder = m_data.Current(sbInputDir);
    // With no input folder, every row is deleted by passing the full list of indices 0..Count-1.
    if (folder.isEmpty())
        m_files.DeleteRows([this] {
            QList<int> all;
            for (int i = 0; i < m_files.Count(); ++i)
                all.append(i);
            return all;
        }());
    else
        m_files.Load(folder + QLatin1Char('/') + m_data.Current(sbFileMask));
    // A freshly built list counts as unmodified again.
    m_listModified = false;
    m_fileModel->Reload();
    // An empty result from a real folder warns; otherwise the first row is selected, which does
    // nothing when the list is empty.
    if (m_files.IsEmpty() && !folder.isEmpty())
        ShowMsg(this, MsgKind::Warning, SpvText(22));
    else
        SelectRow(0);
    UpdateTotal();
    EnterPrepare();
}

void TSpvMainWin::EnterPrepare() {
    m_run->EnterPrepare();
    m_fileModel->SetRunView(false, false);
    UpdateControls();
}

void TSpvMainWin::Refuse(int id, const QString& text) {
    ShowMsg(this, MsgKind::Error, text);
    // The job's own faults are mended in the memo.
    if (id == 15 || id == 18 || id == 19 || id == 20 || id == 38) {
        // These refusals point to the job, so the procedure page is shown and the memo focused.
        m_ui->p_pcMain->setCurrentIndex(pgProcs);
        m_ui->p_mem1Job->setFocus();
    }
}

void TSpvMainWin::StartBatch() {
    // Start is rechecked against the same rule as the Start button.
    if (!SpvCanStart(State()))
        return;
    TUBatchRun::Request request;
    request.proc = m_proc;
    // The memo is split on newlines, so an empty memo sends one empty line.
    request.jobLines = m_ui->p_mem1Job->toPlainText().split(QLatin1Char('\n'));
    request.inputFolder = m_data.Current(sbInputDir);
    request.outputFolder = m_data.Current(sbOutputDir);
    request.prefix = m_data.Current(sbPrefix);
    request.suffix = m_data.Current(sbSuffix);
    request.workers = m_ui->p_sed2Workers->value();
    request.remind = m_ui->p_chk2Remind->isChecked();
    // A positive result is a refusal id shown with the run's text, a negative one stops quietly,
    // and 0 means the run started.
    const int result = m_run->Start(request);
    if (result > 0) {
        Refuse(result, m_run->RefusalText());
        return;
    }
    if (result < 0)
        return;
    m_ui->p_pcMain->setCurrentIndex(pgFiles);
    m_ui->p_lv0Files->setFocus();
    // The single-run flag makes rows after the first show the hollow icon.
    m_fileModel->SetRunView(true, m_proc.Has(pfSingleRun));
    UpdateControls();
}

void TSpvMainWin::OnRunFinished() {
    // Recording the code means reselecting the same procedure keeps its job and description.
    m_lastCode = m_proc.code;
    UpdateControls();
    Beep();
}

TSpvState TSpvMainWin::State() const {
    TSpvState s;
    s.running = m_run->GetMode() == TUBatchRun::smRunning;
    s.finished = m_run->GetMode() == TUBatchRun::smFinished;
    s.listModified = m_listModified;
    s.files = m_files.Count();
    for (int i = 0; i < m_files.Count(); ++i)
        s.failed += m_files.At(i).state == fsFailed ? 1 : 0;
    const int row = CurrentRow();
    // The file system is checked for the focused row's output on each call.
    s.focusedOutputExists = row >= 0 && OutputExists(row);
    s.procSelected = !m_proc.code.isEmpty();
    s.procFlags = m_proc.flags;
    s.outputFolderChosen = !m_data.Current(sbOutputDir).isEmpty();
    s.jobLines = JobLines();
    s.sortBarVisible = m_sortBar && m_sortBar->isVisible();
    return s;
}

int TSpvMainWin::JobLines() const {
    const QString text = m_ui->p_mem1Job->toPlainText();
    // Counts newline-separated lines. For example, "a\nb" gives 2, "a\n" gives 2, and "" gives 0.
    return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1;
}

void TSpvMainWin::UpdateControls() {
    const TSpvState s = State();
    m_ui->p_bnStart->setEnabled(SpvCanStart(s));
    m_ui->p_bnStop->setEnabled(s.running);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui->p_cb0InDir, m_ui->p_bn0InDir, m_ui->p_cb0Mask,
                                         m_ui->p_bn0Mask, m_ui->p_cb0OutDir, m_ui->p_bn0OutDir,
                                         m_ui->p_gb2Names, m_ui->p_gb2Run, m_ui->p_bn1AddProc})
        w->setEnabled(!s.running);
    // The job memo is usable only for a selected procedure that takes a job, and never during a
    // run.
    m_ui->p_mem1Job->setEnabled(s.procSelected && m_proc.Has(pfJob) && !s.running);
}

void TSpvMainWin::UpdateTotal() {
    m_ui->p_lb0Total->setText(TUBatchRun::TotalText(m_files.Count(), m_proc.code));
}

void TSpvMainWin::OnPageChanged(int page) {
    // The switch is reverted with the tab widget's signals blocked, so this handler is not entered
    // again.
    if (m_sortBar && m_sortBar->isVisible() && page != m_page) {
        // No page switching while the sort bar works on the file list.
        Beep();
        const QSignalBlocker block(m_ui->p_pcMain);
        m_ui->p_pcMain->setCurrentIndex(m_page);
        return;
    }
    m_page = page;
    if (page != pgCover)
        m_ui->p_pcMain->setTabVisible(pgCover, false);
    // The splitter is sized only on the first visit, when its real height is known. For example,
    // height 500 with saved heights 150 and 120 leaves 230 for the memo. If the saved heights sum
    // to 480, the memo still gets at least 40.
    if (page == pgProcs && !m_procPageShown) {
        m_procPageShown = true;
        const int rest =
            std::max(m_ui->p_spl1Procs->height() - m_panelHeights[0] - m_panelHeights[1], 40);
        m_ui->p_spl1Procs->setSizes({m_panelHeights[0], m_panelHeights[1], rest});
    }
}

void TSpvMainWin::SelectProcedure(int row) {
    // Clicks outside the list, or during a run, are ignored.
    if (row < 0 || row >= m_procs.Count() || m_run->GetMode() == TUBatchRun::smRunning)
        return;
    m_proc = m_procs.At(row);
    // The description, job and focus are reset only when the code differs from m_lastCode or none
    // is recorded; reselecting the same procedure keeps the typed job.
    if (m_lastCode.isEmpty() || m_proc.code != m_lastCode) {
        LoadDescription(m_proc);
        {
            // Blocked so clearing does not trigger the memo's textChanged handler partway through
            // this update.
            const QSignalBlocker block(m_ui->p_mem1Job);
            m_ui->p_mem1Job->clear();
        }
        m_ui->p_mem1Job->setToolTip(SpvText(54));
        m_ui->p_mem1Job->setStatusTip(SpvText(54));
        m_procModel->SetSelectedCode(m_proc.code);
        UpdateTotal();
        m_lastCode = m_proc.code;
        UpdateControls();
        if (m_proc.Has(pfJob))
            m_ui->p_mem1Job->setFocus();
        else
            m_ui->p_bnStart->setFocus();
    }
    // Preparation is entered even when the same procedure was chosen again.
    EnterPrepare();
}

void TSpvMainWin::LoadDescription(const TUProcRec& rec) {
    m_ui->p_re1Descr->clear();
    QFile file(rec.DescriptionPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 4 MiB is read. RTF is recognised only by the "{\rtf" prefix, and anything else is
    // treated as plain text.
    const QByteArray bytes = file.read(4 * 1024 * 1024);
    // Plain text was broken to the file's width; the pane wraps it at its own.
    m_ui->p_re1Descr->setPlainText(bytes.startsWith("{\\rtf")
                                       ? TUDescription::RtfText(bytes)
                                       : TUDescription::Reflowed(TUDescription::PlainText(bytes)));
}

QList<int> TSpvMainWin::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_ui->p_lv0Files->selectionModel()->selectedRows())
        rows.append(index.row());
    // Rows come back sorted ascending, so rows.first() is the topmost selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TSpvMainWin::CurrentRow() const {
    const QModelIndex current = m_ui->p_lv0Files->currentIndex();
    // Returns -1 when there is no current index or it points past the list.
    return current.isValid() && current.row() < m_files.Count() ? current.row() : -1;
}

void TSpvMainWin::SelectRow(int row) {
    if (row < 0 || row >= m_files.Count())
        return;
    const QModelIndex index = m_fileModel->index(row, 0);
    // Makes the row both current and the only selected row.
    m_ui->p_lv0Files->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
}

QString TSpvMainWin::OutputPathOf(int row) const {
    // Once a run has processed rows, and outside preparation, the path recorded by the run is
    // used. Otherwise the path is built from the current folder, prefix and suffix.
    if (m_run->GetMode() != TUBatchRun::smPrepare && m_files.RunCount() > 0)
        return m_files.OutputPath(row);
    const QString folder = m_data.Current(sbOutputDir);
    // With no output folder there is no path, so OutputExists reports false.
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') +
           TUFileList::OutputName(m_files.At(row).name, m_data.Current(sbPrefix),
                                  m_data.Current(sbSuffix));
}

bool TSpvMainWin::OutputExists(int row) const {
    const QString path = OutputPathOf(row);
    if (path.isEmpty())
        return false;
    // With pfOutList the output path is a pattern, and any matching file counts as output.
    if (!m_proc.Has(pfOutList))
        return QFileInfo(path).isFile();
    QStringList outputs;
    return F_AppendFileList(OL_Pattern(path), outputs, false) > 0;
}

bool TSpvMainWin::PopupFileMenu() {
    if (!TSpvFileMenuRules::CanOpen(State()))
        return false;
    // The menu opens at the centre of the current row's first cell (row 0 if none), not at the
    // mouse position.
    const int row = std::max(CurrentRow(), 0);
    const QRect cell = m_ui->p_lv0Files->visualRect(m_fileModel->index(row, 0));
    m_fileMenu->popup(m_ui->p_lv0Files->viewport()->mapToGlobal(cell.center()));
    return true;
}

bool TSpvMainWin::ConfirmListChange(bool reorder) {
    const TUBatchRun::Mode mode = m_run->GetMode();
    // No list change is allowed during a run.
    if (mode == TUBatchRun::smRunning)
        return false;
    if (mode == TUBatchRun::smFinished) {
        // After a run, the user is offered a return to preparation, and the change is allowed
        // whatever the answer.
        if (ShowMsg(this, MsgKind::Question, SpvText(55)))
            EnterPrepare();
        return true;
    }
    // Only procedures that use file numbers tie the job to the list's order.
    const bool numbered = !m_files.IsEmpty() && m_proc.Has(pfFileNumbers);
    if (reorder) {
        if (!numbered)
            return true;
        // Reordering a numbered list needs consent. Declining blocks the reorder, and accepting
        // clears the job.
        if (!ShowMsg(this, MsgKind::Question, SpvText(13)))
            return false;
        m_ui->p_mem1Job->clear();
        return true;
    }
    // Other changes ask only when the job has lines. Declining keeps the job, and the change still
    // proceeds.
    if (numbered && JobLines() > 0 && ShowMsg(this, MsgKind::Question, SpvText(13)))
        m_ui->p_mem1Job->clear();
    return true;
}

void TSpvMainWin::FileCommand(int tag) {
    // The rules are rechecked because shortcuts stay enabled when the menu is closed.
    if (!TSpvFileMenuRules::Enabled(tag, State()))
        return;
    const QList<int> rows = SelectedRows();
    switch (tag) {
    case fmViewInput:
        if (rows.size() == 1)
            ViewFile(m_data.Current(sbInputDir) + QLatin1Char('/') + m_files.At(rows.first()).name);
        break;
    case fmViewOutput:
        if (rows.size() != 1)
            break;
        if (m_proc.Has(pfOutList))
            TOutFileListDlg::ShowFor(this, OutputPathOf(rows.first()),
                                     [this](const QString& file) { ViewFile(file); });
        else
            ViewFile(OutputPathOf(rows.first()));
        break;
    case fmDelete: {
        if (rows.isEmpty() || !ConfirmListChange(false))
            break;
        // DeleteRows returns the row to focus next.
        const int next = m_files.DeleteRows(rows);
        m_fileModel->Reload();
        SelectRow(next);
        m_listModified = true;
        UpdateTotal();
        UpdateControls();
        break;
    }
    case fmRestore:
        if (ConfirmListChange(false))
            RebuildList();
        break;
    case fmSort:
        ShowSortBar();
        break;
    case fmDeleteBad:
        m_run->DeleteFailedOutputs();
        break;
    case fmClearOutput:
        if (!m_data.Current(sbOutputDir).isEmpty()) {
            WaitCursor wait;
            m_run->ClearOutputFolder(m_data.Current(sbOutputDir));
        }
        break;
    case fmSoftStop:
        m_run->SoftStopFiles(rows);
        break;
    case fmHardStop:
        m_run->HardStopFiles(rows, true);
        break;
    case fmAscii:
        // The tool dialogs are created once on first use and reused afterwards.
        if (!m_ascii)
            m_ascii = new TAsciiDlg(this);
        m_ascii->ShowFolders(m_data.Current(sbInputDir), m_data.Current(sbOutputDir),
                             m_data.Current(sbJobDir));
        break;
    case fmErrors:
        if (!m_errList)
            m_errList = new TErrListDlg(this);
        m_errList->ShowList(m_errors.Lines());
        break;
    case fmPrepare:
        EnterPrepare();
        break;
    default:
        break;
    }
}

void TSpvMainWin::ShowSortBar() {
    if (m_files.IsEmpty() || !ConfirmListChange(true))
        return;
    QTreeView* list = m_ui->p_lv0Files;
    const QList<int> rows = SelectedRows();
    const int row = rows.isEmpty() ? std::max(CurrentRow(), 0) : rows.first();
    // Single selection is used while sorting. A refresh with wParam 0 restores extended selection.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocus();
    SelectRow(row);
    m_sortBar->ShowFor(row, m_files.Count());
}

void TSpvMainWin::OnRefresh(quint32 wParam, qint64 lParam) {
    QTreeView* list = m_ui->p_lv0Files;
    if (wParam == 0) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else if (wParam <= 7) {
        const int row = CurrentRow();
        // Reorder receives the operation, the current row and lParam, and returns the row that
        // should become current.
        const int focus = m_files.Reorder(int(wParam), row, int(lParam));
        m_fileModel->Reload();
        SelectRow(focus);
        m_sortBar->SetRow(CurrentRow(), m_files.Count());
    }
    // Every refresh, including the one that ends sorting, marks the list as modified.
    m_listModified = true;
}

void TSpvMainWin::ViewFile(const QString& file) {
    const int result = SpvStartViewer(m_data.Current(sbViewer), file);
    // A nonzero result is a message id.
    if (result != 0)
        ShowMsg(this, MsgKind::Error, SpvText(result));
}

void TSpvMainWin::JobCommand(int tag) {
    // Both rules are rechecked for shortcut use, on a fresh State each time.
    if (!TSpvJobMenuRules::CanOpen(State()) || !TSpvJobMenuRules::Enabled(tag, State()))
        return;
    QPlainTextEdit* memo = m_ui->p_mem1Job;
    switch (tag) {
    case jmCopy:
        memo->copy();
        break;
    case jmPaste:
        memo->paste();
        break;
    case jmSelectAll:
        memo->selectAll();
        break;
    case jmFileLayout:
        ShowHelpTopic(tpFileLayout);
        break;
    case jmTraceLayout:
        ShowHelpTopic(tpTraceLayout);
        break;
    case jmInsertNumbers:
        InsertFileNumbers();
        break;
    case jmNumbersTable:
        if (!m_fileNums)
            m_fileNums = new TFileNumDlg(this);
        m_fileNums->ShowNames(m_files.Names());
        break;
    case jmSave:
        SaveJob();
        break;
    case jmLoad:
        LoadJob();
        break;
    case jmHelp:
        ShowHelpTopic(tpJob);
        break;
    default:
        break;
    }
}

void TSpvMainWin::InsertFileNumbers() {
    m_ui->p_mem1Job->clear();
    // A cancelled mask dialog gives an empty mask, and the memo stays cleared only until the
    // generated lines replace it.
    const QString mask = TMaskDlg::Ask(this).value_or(QString());
    m_ui->p_mem1Job->setPlainText(
        TUJobText::FileNumberLines(m_files.Count(), mask).join(QLatin1Char('\n')));
}

QString TSpvMainWin::ChooseJobFile(bool save) {
    const QString dir = m_data.Current(sbJobDir);
    // Job files live in the job folder; without one the user is told and nothing opens.
    if (dir.isEmpty()) {
        ShowMsg(this, MsgKind::Warning, SpvText(6));
        return QString();
    }
    const QString title = SpvText(49);
    const QString filter = QStringLiteral("Текстовые файлы (*.txt)");
    QString chosen;
    if (m_chooseFile)
        chosen = m_chooseFile(save, title, dir, filter);
    else if (save)
        chosen = QFileDialog::getSaveFileName(this, title, dir, filter);
    else
        chosen = QFileDialog::getOpenFileName(this, title, dir, filter);
    // A chosen name passes through TUJobText::JobFileName, and a cancel returns empty.
    return chosen.isEmpty() ? chosen : TUJobText::JobFileName(chosen);
}

void TSpvMainWin::SaveJob() {
    const QString path = ChooseJobFile(true);
    // The memo is saved line by line, split on newlines. A failed save shows the same message as a
    // failed load.
    if (!path.isEmpty() &&
        !TUJobText::Save(path, m_ui->p_mem1Job->toPlainText().split(QLatin1Char('\n'))))
        ShowMsg(this, MsgKind::Error, SpvText(62));
}

void TSpvMainWin::LoadJob() {
    const QString path = ChooseJobFile(false);
    if (path.isEmpty())
        return;
    QStringList lines;
    if (!TUJobText::Load(path, lines)) {
        ShowMsg(this, MsgKind::Error, SpvText(62));
        return;
    }
    // Loading replaces the memo, which fires textChanged and may leave a finished run.
    m_ui->p_mem1Job->setPlainText(lines.join(QLatin1Char('\n')));
}
