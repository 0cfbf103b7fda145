// The dialogs that ask for a name or a mask, and the sort bar, through their real widgets,
// offscreen: typed keys, the checks on leaving the edit and on OK, the mask history file, and
// the window messages the sort bar posts.

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "dialogs/tmaskdlg.h"
#include "dialogs/tnewnamedlg.h"
#include "dialogs/tsortbar.h"
#include "dialogs/tspvevent.h"
#include "uikit/guitestkit.h"
#include "uikit/screenshot.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QToolButton>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Types `keys` into the focused control, as the user would.
void TypeKeys(const QString& keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, keys);
}

TEST(TNewNameDlg, CaptionsByKind) {
    const std::pair<int, int> kinds[] = {
        {TNewNameDlg::kMask, 65}, {TNewNameDlg::kPrefix, 66}, {TNewNameDlg::kSuffix, 67}};
    for (const auto& [kind, message] : kinds) {
        TNewNameDlg dlg(kind);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Файловый фильтр"));
        EXPECT_EQ(Child<QLabel>(&dlg, "p_lbCaption")->text(), SpvText(message));
        EXPECT_FALSE(Child<QPushButton>(&dlg, "p_bnOk")->isEnabled());
    }
}

TEST(TNewNameDlg, MaskDropsRefusedKeysAndIsJudgedBeforeOk) {
    QWidget owner;
    owner.resize(470, 580);
    owner.show();
    const int beeps = BeepCount();
    OnModal([beeps, &owner](QWidget* d) {
        auto* edit = Child<QLineEdit>(d, "p_edName");
        auto* ok = Child<QPushButton>(d, "p_bnOk");
        auto* msg = Child<QLabel>(d, "p_lbMsg");
        // Centred over the owner (within what polishing at show time may add to the size).
        EXPECT_LE((d->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
                  8);
        EXPECT_TRUE(edit->hasFocus());
        // Space, slash and a second dot are discarded, one beep each.
        TypeKeys(QStringLiteral("ab c/.s.gy"));
        EXPECT_EQ(edit->text(), QStringLiteral("abc.sgy"));
        EXPECT_EQ(BeepCount() - beeps, 3);
        EXPECT_TRUE(ok->isEnabled());

        // Without an extension: message 68 when the focus reaches "OK", and OK is refused.
        edit->setText(QStringLiteral("abc"));
        ok->setFocus();
        EXPECT_EQ(msg->text(), SpvText(68));
        EXPECT_EQ(BeepCount() - beeps, 4);
        ok->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(edit->hasFocus());

        // Editing clears the message line; a wildcard in the extension gives message 69.
        edit->setFocus();
        edit->setText(QStringLiteral("abc.s?y"));
        EXPECT_TRUE(msg->text().isEmpty());
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(msg->text(), SpvText(69));
        SaveScreenshot(d, "batchedit_newname_mask_refused");

        edit->setText(QStringLiteral("shot_*.sgy"));
        ok->click();
    });
    EXPECT_EQ(TNewNameDlg::Ask(&owner, TNewNameDlg::kMask), QStringLiteral("shot_*.sgy"));
}

TEST(TNewNameDlg, PrefixAndSuffixRefuseWildcardsAndDots) {
    const int beeps = BeepCount();
    OnModal([](QWidget* d) {
        TypeKeys(QStringLiteral("new.*_?"));
        EXPECT_EQ(Child<QLineEdit>(d, "p_edName")->text(), QStringLiteral("new_"));
        SaveScreenshot(d, "batchedit_newname_prefix");
        Child<QPushButton>(d, "p_bnOk")->click();
    });
    EXPECT_EQ(TNewNameDlg::Ask(nullptr, TNewNameDlg::kPrefix), QStringLiteral("new_"));
    EXPECT_EQ(BeepCount() - beeps, 3);

    // A pasted text is not typed key by key: OK judges it whole and stays open.
    OnModal([beeps](QWidget* d) {
        auto* edit = Child<QLineEdit>(d, "p_edName");
        edit->setText(QStringLiteral("_f.x"));
        Child<QPushButton>(d, "p_bnOk")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(BeepCount() - beeps, 4);
        Child<QPushButton>(d, "p_bnCancel")->click();
    });
    EXPECT_EQ(TNewNameDlg::Ask(nullptr, TNewNameDlg::kSuffix), std::nullopt);
}

// Writes the mask history file, one mask a line.
void WriteHistory(const QStringList& masks) {
    QFile file(KE_GetFileName(QLatin1Char('M')));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    QTextStream out(&file);
    for (const QString& m : masks)
        out << m << '\n';
}

QStringList ReadHistory() {
    QFile file(KE_GetFileName(QLatin1Char('M')));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ComboItems(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST(TMaskDlg, OffersTheHistoryTakesMaskKeysAndStoresTheChoice) {
    WriteHistory({QStringLiteral("=5"), QStringLiteral(":1-3")});
    const int beeps = BeepCount();
    OnModal([beeps](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Номера файлов"));
        auto* box = Child<QComboBox>(d, "p_cbMask");
        EXPECT_EQ(ComboItems(box), (QStringList{QStringLiteral("=5"), QStringLiteral(":1-3")}));
        EXPECT_TRUE(box->hasFocus() || box->lineEdit()->hasFocus());
        // Letters, spaces and "+" are not mask characters.
        TypeKeys(QStringLiteral("=7 a+;*"));
        EXPECT_EQ(box->currentText(), QStringLiteral("=7;*"));
        EXPECT_EQ(BeepCount() - beeps, 3);
        SaveScreenshot(d, "batchedit_mask");
        Child<QPushButton>(d, "p_bnOk")->click();
    });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), QStringLiteral("=7;*"));
    EXPECT_EQ(ReadHistory(),
              (QStringList{QStringLiteral("=7;*"), QStringLiteral("=5"), QStringLiteral(":1-3")}));

    // Choosing an older mask moves it to the top.
    OnModal([](QWidget* d) {
        Child<QComboBox>(d, "p_cbMask")->setCurrentIndex(2);
        Child<QPushButton>(d, "p_bnOk")->click();
    });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), QStringLiteral(":1-3"));
    EXPECT_EQ(ReadHistory(),
              (QStringList{QStringLiteral(":1-3"), QStringLiteral("=7;*"), QStringLiteral("=5")}));

    // Enter in the box is "ОК".
    OnModal([](QWidget*) {
        TypeKeys(QStringLiteral("=9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), QStringLiteral("=9"));
    EXPECT_EQ(ReadHistory().value(0), QStringLiteral("=9"));
}

TEST(TMaskDlg, EmptyPastedAndCancelled) {
    WriteHistory({QStringLiteral("=5")});
    // "ОК" with nothing typed gives the empty mask and keeps the history.
    OnModal([](QWidget* d) { Child<QPushButton>(d, "p_bnOk")->click(); });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), QString());
    EXPECT_EQ(ReadHistory(), QStringList{QStringLiteral("=5")});

    // A pasted letter: the focus reaching "ОК" beeps and goes back to the box; OK is refused.
    const int beeps = BeepCount();
    OnModal([beeps](QWidget* d) {
        auto* box = Child<QComboBox>(d, "p_cbMask");
        box->lineEdit()->setText(QStringLiteral("=1x"));
        auto* ok = Child<QPushButton>(d, "p_bnOk");
        ok->setFocus();
        EXPECT_EQ(BeepCount() - beeps, 1);
        EXPECT_FALSE(ok->hasFocus());
        ok->click();
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), std::nullopt);
    EXPECT_EQ(ReadHistory(), QStringList{QStringLiteral("=5")});
}

TEST(TMaskDlg, HistoryThatCannotBeSavedIsReportedAndTheMaskStillTaken) {
    const QString path = KE_GetFileName(QLatin1Char('M'));
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    MsgRecorder recorder;
    OnModal([](QWidget* d) {
        Child<QComboBox>(d, "p_cbMask")->lineEdit()->setText(QStringLiteral("=2"));
        Child<QPushButton>(d, "p_bnOk")->click();
    });
    EXPECT_EQ(TMaskDlg::Ask(nullptr), QStringLiteral("=2"));
    EXPECT_EQ(recorder.texts(), QStringList{SpvText(2)});
    EXPECT_EQ(recorder.kinds(), QList<MsgKind>{MsgKind::Error});
    QDir(path).removeRecursively();
}

// The main window's side of the sort bar: records the window messages it is posted.
class RefreshTarget : public QWidget {
public:
    std::vector<std::pair<quint32, qint64>> got;
    bool event(QEvent* e) override {
        if (e->type() == SPV_MSG_REFRESH) {
            const auto* m = static_cast<TSpvEvent*>(e);
            got.emplace_back(m->wParam, m->lParam);
            return true;
        }
        return QWidget::event(e);
    }
    // Delivers what the bar posted and hands it over.
    std::vector<std::pair<quint32, qint64>> Take() {
        QCoreApplication::sendPostedEvents(this, SPV_MSG_REFRESH);
        return std::exchange(got, {});
    }
};

QString EnabledTags(TSortBar& bar) {
    static const char* const names[] = {"p_bnUp",      "p_bnDown", "p_bnFirst", "p_bnLast",
                                        "p_bnReverse", "p_bnMark", "p_bnHere"};
    QString s;
    for (const char* n : names)
        s += Child<QToolButton>(&bar, n)->isEnabled() ? u'1' : u'0';
    return s;
}

TEST(TSortBar, ButtonsHintsAndWindow) {
    RefreshTarget target;
    TSortBar bar(&target);
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Сортировка файлов"));
    EXPECT_TRUE(bar.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(bar.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    const std::pair<const char*, const char*> buttons[] = {{"p_bnUp", "Вверх"},
                                                           {"p_bnDown", "Вниз"},
                                                           {"p_bnFirst", "В начало"},
                                                           {"p_bnLast", "В конец"},
                                                           {"p_bnReverse", "Обратить порядок"},
                                                           {"p_bnMark", "Переместить"},
                                                           {"p_bnHere", "Сюда"}};
    int tag = 1;
    for (const auto& [name, hint] : buttons) {
        auto* b = Child<QToolButton>(&bar, name);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint));
        EXPECT_EQ(b->property("tag").toInt(), tag++);
    }
}

TEST(TSortBar, PostsEachActionAndFollowsTheRow) {
    RefreshTarget target;
    target.resize(470, 580);
    target.show();
    TSortBar bar(&target);
    bar.ShowFor(0, 3);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_LE((bar.frameGeometry().center() - target.frameGeometry().center()).manhattanLength(),
              2);
    EXPECT_EQ(EnabledTags(bar), QStringLiteral("0101110"));
    SaveScreenshot(&bar, "batchedit_sortbar");

    Child<QToolButton>(&bar, "p_bnDown")->click();
    EXPECT_EQ(target.Take(), (std::vector<std::pair<quint32, qint64>>{{2, 0}}));
    bar.SetRow(1, 3); // the window moved the row and the focus with it
    EXPECT_EQ(EnabledTags(bar), QStringLiteral("1111110"));

    // "Сюда" waits for "Переместить", posts the remembered row and forgets it.
    Child<QToolButton>(&bar, "p_bnMark")->click();
    EXPECT_EQ(bar.Remembered(), 1);
    bar.SetRow(2, 3);
    EXPECT_EQ(EnabledTags(bar), QStringLiteral("1010111"));
    Child<QToolButton>(&bar, "p_bnHere")->click();
    EXPECT_EQ(target.Take(), (std::vector<std::pair<quint32, qint64>>{{6, 1}, {7, 1}}));
    EXPECT_EQ(bar.Remembered(), -1);
    EXPECT_EQ(EnabledTags(bar), QStringLiteral("1010110"));

    // Any other button forgets a remembered row too.
    Child<QToolButton>(&bar, "p_bnMark")->click();
    Child<QToolButton>(&bar, "p_bnReverse")->click();
    EXPECT_EQ(bar.Remembered(), -1);
    EXPECT_FALSE(Child<QToolButton>(&bar, "p_bnHere")->isEnabled());
    target.Take();

    // Hiding tells the window that sorting is over; showing again starts with nothing remembered.
    bar.hide();
    EXPECT_EQ(target.Take(), (std::vector<std::pair<quint32, qint64>>{{0, 2}}));
    bar.ShowFor(1, 2);
    EXPECT_EQ(EnabledTags(bar), QStringLiteral("1010110"));
}

} // namespace
