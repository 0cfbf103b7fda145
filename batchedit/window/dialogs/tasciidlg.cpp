/*
 * Lists the files of the chosen type in a chosen folder, with their change times, and opens or
 * deletes them from a context menu. The first three folder items are the window's own folders and
 * get their paths as item data in ShowFolders. The folders listed in the T file follow, each using
 * its text as its path. ShowFolders has to run before a listing means anything: until then the
 * item data is empty, Folder() is empty, and Refresh lists nothing.
 */
#include "dialogs/tasciidlg.h"

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "corebase/files.h"
#include "ui_tasciidlg.h"
#include "uikit/helpwindow.h"
#include "uikit/opendoc.h"
#include "uikit/uimsgbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTextStream>

namespace {
constexpr int kHelpTopic = 670;
constexpr int kOwnFolders = 3; // input, output, jobs

// Folders the user listed in the T file, one a line, offered after the window's own three.
QStringList ListedFolders() {
    // A missing or unreadable T file simply adds no folders.
    QFile file(KE_GetFileName(QLatin1Char('T')));
    QStringList folders;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return folders;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and lines that do not name an existing folder are skipped.
        if (!line.isEmpty() && QFileInfo(line).isDir())
            folders.append(line);
    }
    return folders;
}
} // namespace

TAsciiDlg::TAsciiDlg(QWidget* owner) : QDialog(owner), m_ui(std::make_unique<Ui::TAsciiDlg>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    m_ui->p_lvFiles->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_ui->p_lvFiles->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (const QString& folder : ListedFolders())
        m_ui->p_cbFolder->addItem(folder);
    // These are connected only after the folders are added, so filling the combo box does not
    // trigger Refresh.
    connect(m_ui->p_cbFolder, &QComboBox::currentIndexChanged, this, &TAsciiDlg::Refresh);
    connect(m_ui->p_cbType, &QComboBox::currentIndexChanged, this, &TAsciiDlg::Refresh);
    connect(m_ui->p_lvFiles, &QTreeWidget::itemDoubleClicked, this, &TAsciiDlg::OpenFile);
    connect(m_ui->p_miOpen, &QAction::triggered, this, &TAsciiDlg::OpenFile);
    connect(m_ui->p_miDelete, &QAction::triggered, this, &TAsciiDlg::DeleteFiles);
    connect(m_ui->p_lvFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int selected = int(m_ui->p_lvFiles->selectedItems().size());
        // Open needs exactly one selected file, while Delete takes any number.
        m_ui->p_miOpen->setEnabled(selected == 1);
        m_ui->p_miDelete->setEnabled(selected > 0);
        QMenu menu(this);
        menu.addAction(m_ui->p_miOpen);
        menu.addAction(m_ui->p_miDelete);
        menu.exec(m_ui->p_lvFiles->viewport()->mapToGlobal(at));
    });
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
}

TAsciiDlg::~TAsciiDlg() = default;

void TAsciiDlg::ShowFolders(const QString& inDir, const QString& outDir, const QString& jobDir) {
    const QStringList own = {inDir, outDir, jobDir};
    for (int i = 0; i < kOwnFolders; ++i)
        m_ui->p_cbFolder->setItemData(i, own.at(i));
    for (int i = kOwnFolders; i < m_ui->p_cbFolder->count(); ++i)
        m_ui->p_cbFolder->setItemData(i, m_ui->p_cbFolder->itemText(i));
    show();
    raise();
    // Refresh runs after show, so isVisible is true and an empty folder can raise its warning.
    Refresh();
}

QString TAsciiDlg::Folder() const {
    return m_ui->p_cbFolder->currentData().toString();
}

QString TAsciiDlg::FilePath(const QTreeWidgetItem* item) const {
    return QDir(Folder()).filePath(item->text(0));
}

void TAsciiDlg::Refresh() {
    QTreeWidget* list = m_ui->p_lvFiles;
    list->clear();
    const QString type = m_ui->p_cbType->currentText();
    QStringList names;
    if (!Folder().isEmpty())
        F_AppendFileList(QDir(Folder()).filePath(QStringLiteral("*.") + type), names, false);
    for (const QString& name : names) {
        const QDateTime changed = QFileInfo(QDir(Folder()).filePath(name)).lastModified();
        list->addTopLevelItem(
            new QTreeWidgetItem({name, changed.toString(QStringLiteral("dd.MM.yyyy hh:mm"))}));
    }
    // The warning appears only while the window is shown, not for a refresh of a hidden window.
    if (names.isEmpty() && isVisible())
        ShowMsg(this, MsgKind::Warning, SpvFormat(61, {type}));
}

void TAsciiDlg::OpenFile() {
    const QTreeWidgetItem* item = m_ui->p_lvFiles->currentItem();
    if (!item)
        return;
    if (!F_OpenAsciiDoc(FilePath(item)))
        ShowMsg(this, MsgKind::Error, SpvText(62));
}

void TAsciiDlg::DeleteFiles() {
    const QList<QTreeWidgetItem*> selected = m_ui->p_lvFiles->selectedItems();
    // Nothing is removed unless the user confirms the question.
    if (selected.isEmpty() || !ShowMsg(this, MsgKind::Question, SpvText(63)))
        return;
    for (const QTreeWidgetItem* item : selected)
        QFile::remove(FilePath(item));
    // The list is rebuilt from the folder, so it shows what is actually left on disk.
    Refresh();
}
