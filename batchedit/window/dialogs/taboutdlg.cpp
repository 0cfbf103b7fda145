/*
 * Shows the about box, with each version line split at its '^' into a name column and a value
 * column. Show builds the dialog on the stack and runs it modally.
 */
#include "dialogs/taboutdlg.h"

#include "dialogs/spvdlgplace.h"
#include "ui_taboutdlg.h"
#include "uikit/versioninfo.h"

#include <QHeaderView>

TAboutDlg::TAboutDlg(QWidget* owner) : QDialog(owner), m_ui(std::make_unique<Ui::TAboutDlg>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    for (const QString& line : VI_GetVersionInfoStrings()) {
        // A line without '^' gives -1 here. Then left(-1) and mid(0) both return the whole line,
        // so it appears in both columns.
        const int split = int(line.indexOf(QLatin1Char('^')));
        m_ui->p_lvVersion->addTopLevelItem(
            new QTreeWidgetItem({line.left(split), line.mid(split + 1)}));
    }
    m_ui->p_lvVersion->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_ui->p_bnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::Show(QWidget* owner) {
    // The dialog lives on the stack and is destroyed when exec returns.
    TAboutDlg dlg(owner);
    DP_CentreOver(owner, &dlg);
    dlg.exec();
}
