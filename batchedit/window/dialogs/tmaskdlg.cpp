/*
 * Asks for a file-number mask in a combo box filled from the saved mask history. Typed keys are
 * limited to SpvMaskCharacters. The whole mask is checked with MD_FirstBadChar when the focus
 * moves to OK and again in accept, and a non-empty accepted mask is added to the history and
 * saved.
 */
#include "dialogs/tmaskdlg.h"

#include "core/spvstrings.h"
#include "core/tumaskhistory.h"
#include "dialogs/spvdlgplace.h"
#include "dialogs/spvdlgrules.h"
#include "dialogs/tkeyfilter.h"
#include "ui_tmaskdlg.h"
#include "uikit/helpwindow.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"

#include <QLineEdit>

namespace {
constexpr int kHelpTopic = 657001;
}

TMaskDlg::TMaskDlg(QWidget* owner) : QDialog(owner), m_ui(std::make_unique<Ui::TMaskDlg>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    TUMaskHistory history;
    history.Load();
    m_ui->p_cbMask->addItems(history.Items());
    // With index -1 the box starts empty instead of showing the first history mask.
    m_ui->p_cbMask->setCurrentIndex(-1);
    const QString allowed = SpvMaskCharacters();
    // The combo box is passed as owner because it receives the keys while it has the focus; the
    // filter is parented to the line edit.
    new TKeyFilter(
        m_ui->p_cbMask->lineEdit(),
        [allowed](QChar c, const QString&) { return allowed.contains(c); }, m_ui->p_cbMask);
    // The focus entering OK marks the user leaving the box, which is when the mask is first
    // judged.
    m_ui->p_bnOk->installEventFilter(this);
    connect(m_ui->p_bnOk, &QPushButton::clicked, this, &TMaskDlg::accept);
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
    m_ui->p_cbMask->setFocus();
}

TMaskDlg::~TMaskDlg() = default;

std::optional<QString> TMaskDlg::Ask(QWidget* owner) {
    TMaskDlg dlg(owner);
    dlg.adjustSize();
    DP_CentreOver(owner, &dlg);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Mask();
}

QString TMaskDlg::Mask() const {
    return m_ui->p_cbMask->currentText();
}

bool TMaskDlg::MaskFit() {
    if (MD_FirstBadChar(Mask()) < 0)
        return true;
    Beep();
    m_ui->p_cbMask->setFocus();
    return false;
}

bool TMaskDlg::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_ui->p_bnOk && e->type() == QEvent::FocusIn)
        MaskFit();
    return QDialog::eventFilter(watched, e);
}

void TMaskDlg::accept() {
    // A pasted mask, or Enter in the box, reaches here without the check on leaving the box.
    if (!MaskFit())
        return;
    // An empty mask closes the dialog without touching the history; if saving fails, the error is
    // shown but the dialog is still accepted.
    if (!Mask().isEmpty()) {
        TUMaskHistory history;
        history.Load();
        history.Add(Mask());
        if (!history.Save())
            ShowMsg(this, MsgKind::Error, SpvText(2));
    }
    QDialog::accept();
}
