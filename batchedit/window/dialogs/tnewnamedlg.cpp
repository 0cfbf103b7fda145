/*
 * Asks for a file mask, a prefix or a suffix in one edit. Each typed key is judged by
 * NN_KeyAllowed and the whole text by NN_Check. OK is enabled only while the text is non-empty. A
 * mask is judged when the focus moves to OK; every kind is judged again in accept, which refuses a
 * faulty text and keeps the dialog open.
 */
#include "dialogs/tnewnamedlg.h"

#include "core/spvstrings.h"
#include "dialogs/spvdlgplace.h"
#include "dialogs/spvdlgrules.h"
#include "dialogs/tkeyfilter.h"
#include "ui_tnewnamedlg.h"
#include "uikit/helpwindow.h"
#include "uikit/uibeep.h"

namespace {
constexpr int kHelpTopic = 440;

// The caption's SpvText number: 66 for a prefix, 67 for a suffix, 65 for a mask.
int CaptionMessage(int kind) {
    switch (kind) {
    case TNewNameDlg::kPrefix:
        return 66;
    case TNewNameDlg::kSuffix:
        return 67;
    default:
        return 65;
    }
}
} // namespace

TNewNameDlg::TNewNameDlg(int kind, QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::TNewNameDlg>()),
      m_kind(kind == kPrefix || kind == kSuffix ? kind : kMask) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    m_ui->p_lbCaption->setText(SpvText(CaptionMessage(m_kind)));
    new TKeyFilter(m_ui->p_edName, [this](QChar c, const QString& rest) {
        return NN_KeyAllowed(m_kind == kMask, rest, c);
    });
    // Every edit clears the message of the previous verdict, so a stale reason never stays beside
    // a changed text.
    connect(m_ui->p_edName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_ui->p_bnOk->setEnabled(!text.isEmpty());
        m_ui->p_lbMsg->clear();
    });
    // Disabled at first because the edit starts empty and no edit has happened yet.
    m_ui->p_bnOk->setEnabled(false);
    m_ui->p_bnOk->installEventFilter(this);
    connect(m_ui->p_bnOk, &QPushButton::clicked, this, &TNewNameDlg::accept);
    connect(m_ui->p_bnCancel, &QPushButton::clicked, this, &TNewNameDlg::reject);
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
}

TNewNameDlg::~TNewNameDlg() = default;

std::optional<QString> TNewNameDlg::Ask(QWidget* owner, int kind) {
    TNewNameDlg dlg(kind, owner);
    dlg.adjustSize();
    DP_CentreOver(owner, &dlg);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Text();
}

QString TNewNameDlg::Text() const {
    return m_ui->p_edName->text();
}

bool TNewNameDlg::TextFit() {
    // A verdict of 0 means the text fits, a positive one is the number of the SpvText message to
    // show (68 for "abc" as a mask), and a negative one is refused with only a beep (-1 for "a
    // b.sgy").
    const int verdict = NN_Check(m_kind == kMask, Text());
    if (verdict == 0)
        return true;
    if (verdict > 0)
        m_ui->p_lbMsg->setText(SpvText(verdict));
    Beep();
    return false;
}

bool TNewNameDlg::eventFilter(QObject* watched, QEvent* e) {
    // A mask is judged as soon as the focus leaves the edit for "OK", as the user finishes it.
    if (watched == m_ui->p_bnOk && e->type() == QEvent::FocusIn && m_kind == kMask)
        TextFit();
    return QDialog::eventFilter(watched, e);
}

void TNewNameDlg::accept() {
    // Enter in the edit and a pasted text never pass the checks above, so judge again here.
    if (Text().isEmpty() || !TextFit()) {
        m_ui->p_edName->setFocus();
        return;
    }
    QDialog::accept();
}
