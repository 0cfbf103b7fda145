// The main window through its real widgets, offscreen, on generated SEG-Y files.

#include "apptools/appfolders.h"
#include "plotcore/tcseisplotter1.h"
#include "plotcore/tctrcdelegate.h"
#include "segygen/segygen.h"
#include "traceview/kvcommands.h"
#include "traceview/kvstrings.h"
#include "traceview/tkv5mainwin.h"
#include "traceview/tkvimage.h"
#include "uikit/guitestkit.h"
#include "uikit/helpwindow.h"
#include "uikit/screenshot.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

constexpr int kSamples = 500;

// Samples per trace in every generated record of this file; the trace size of 240 + 4 x 500 = 2240
// bytes used below follows from it.
QString Home() {
    // Every generated file, the app folder and the output of the started programs live below this
    // scratch folder taken from the environment.
    return qEnvironmentVariable("GRAVIK_HOME");
}

// A shot record of `sources` x `receivers` IEEE-float traces of 500 samples at 2 ms.
SynthSpec Spec(int sources, int receivers) {
    // Only the fields set here differ from a default SynthSpec; the tests that need other sizes
    // change the copy they get back.
    SynthSpec s;
    s.sources = sources;
    s.receivers = receivers;
    s.samples = kSamples;
    s.format = 5;
    s.amplitude = 5.0;
    return s;
}

// The write is checked with EXPECT, not ASSERT, so a failed write is reported but the path is
// still returned and the caller goes on to open it.
QString MakeFile(const QString& name, const SynthSpec& s) {
    const QString path = Home() + "/" + name;
    EXPECT_EQ(WriteSynthSegy(path.toStdString(), s), 0);
    return path;
}

// Sets the samples of traces first..last to zero (IEEE 0.0 is all zero bytes).
void ZeroTraces(const QString& path, int first, int last) {
    // The file is opened read-write so that only the chosen sample blocks are overwritten; the
    // 3600-byte file header and every trace header keep their bytes.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // One trace is its 240-byte header plus 4 bytes per sample: 240 + 4 x 500 = 2240.
    const qint64 traceBytes = 240 + 4 * kSamples;
    const QByteArray zeros(4 * kSamples, '\0');
    for (int t = first; t <= last; ++t) {
        // Traces are numbered from 1: trace t's samples start after the 3600-byte file header, t -
        // 1 whole traces and its own header, so trace 1 starts at 3840 and trace 2 at 6080.
        ASSERT_TRUE(f.seek(3600 + (t - 1) * traceBytes + 240));
        ASSERT_EQ(f.write(zeros), zeros.size());
    }
}

// Returns an empty list when the file cannot be opened, which the waits below use as "not written
// yet"; SkipEmptyParts drops the empty piece after a final newline.
QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

class MainWin : public ::testing::Test {
protected:
    // The app folder is set before the window is built, so whatever the window reads or writes
    // there at start stays below the scratch folder.
    void SetUp() override {
        KT_SetAppDir(Home() + "/app");
        QDir().mkpath(Home() + "/app");
        win = std::make_unique<TKv5MainWin>(QStringList());
        win->resize(960, 570);
        win->show();
        QCoreApplication::processEvents(); // the reload message
        // A second pass runs what the first pass queued, so the window has settled before a test
        // starts.
        QCoreApplication::processEvents();
    }
    // The window is destroyed here, while the recorder is still alive, so any message it shows on
    // closing is still caught.
    void TearDown() override { win.reset(); }

    // Opening goes through OpenFile directly, with no file chooser; the event pass lets the work
    // queued by the opening finish before the test checks it.
    void Open(const QString& path) {
        win->OpenFile(path);
        QCoreApplication::processEvents();
    }
    // A file of 4 x 24 = 96 traces, opened.
    QString OpenRecord() {
        // Four sources of 24 receivers give traces 1 to 96, which the traces, frames and offsets
        // checked below rely on.
        const QString path = MakeFile("record.sgy", Spec(4, 24));
        Open(path);
        EXPECT_TRUE(win->FileOpen());
        return path;
    }
    // Keys go to the image widget, not the window, because that is where the shortcuts are tested
    // from.
    void Key(int key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(win->Image(), Qt::Key(key), mods);
    }
    QImage Canvas() const { return win->Image()->Canvas(); }
    // Maps a trace number and a sample number to a pixel of the image through the window's own
    // plotter, so a click lands on that trace whatever the current scales are.
    QPoint Screen(int trace, int sample) const {
        return win->Plotter().RealToScreen(QPoint(trace, sample));
    }
    // Widgets are looked up by object name; a missing name yields nullptr, which the first test
    // checks for each toolbar button.
    template <class T> T* Find(const char* name) const {
        return win->findChild<T*>(QString::fromLatin1(name));
    }

    // Records every message box the window shows, its kind and text, and gives the answer set with
    // answer() to questions.
    MsgRecorder rec;
    std::unique_ptr<TKv5MainWin> win;
};

// The raw samples times the window's scale, negative phases cut: what the defaults show.
class DirectDelegate : public TCTrcDelegate {
public:
    // The scale passed in is the amplitude factor times the window's display scale, so its output
    // can match what the window draws at the opening gain.
    DirectDelegate(const SynthSpec& s, float scale) : m_spec(s), m_scale(scale) {}
    // Returns one value per sample row of the plotter's current frame; the buffer is refilled on
    // each call, so the pointer is good only until the next trace is asked for.
    const float* ProvideTrace(const TCSeisPlotter1& plotter, int trace) override {
        const QRect f = plotter.GetFrameRect();
        const std::vector<float> raw =
            SynthTrace(m_spec, (trace - 1) / m_spec.receivers, (trace - 1) % m_spec.receivers);
        m_buf.clear();
        // Frame rows are sample numbers from 1, hence raw[s - 1]: a frame from sample 1 to 200
        // reads raw[0] to raw[199].
        for (int s = f.top(); s <= f.bottom(); ++s) {
            const float v = raw[size_t(s - 1)] * m_scale;
            // Negative values are set to zero, matching the window's default of cutting negative
            // phases.
            m_buf.push_back(v < 0 ? 0.0f : float(double(v)));
        }
        return m_buf.data();
    }

private:
    SynthSpec m_spec;
    float m_scale;
    std::vector<float> m_buf;
};

TEST_F(MainWin, WithoutAFileOnlyOpeningAndHelpWork) {
    EXPECT_FALSE(win->FileOpen());
    // With no file open the title has no file name in brackets.
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Gravik Viewer"));
    EXPECT_TRUE(win->Action(kvc::FileOpen)->isEnabled());
    EXPECT_TRUE(win->Action(kvc::HelpViewer)->isEnabled());
    EXPECT_FALSE(win->Action(kvc::Export)->isEnabled());
    EXPECT_FALSE(win->Action(kvc::HeaderProbe)->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("p_bnAInc")->isEnabled());
    EXPECT_FALSE(Find<QScrollBar>("p_obarH")->isEnabled());
    EXPECT_FALSE(Find<QScrollBar>("p_obarV")->isEnabled());
    // A right click on the image without a file opens no popup menu.
    QTest::mouseClick(win->Image(), Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_FALSE(win->PopupMenu()->isVisible());
    Key(Qt::Key_A, Qt::ControlModifier); // nothing happens without a file
    // The Ctrl+A gain key draws no frame, since there is nothing to draw.
    EXPECT_EQ(win->FramesDrawn(), 0);
    // Every toolbar button is looked up by its object name; the streamed name tells which one is
    // missing.
    for (const char* name :
         {"p_bnFileOpen",   "p_bnFileFold",   "p_bnFileProp", "p_bnFilePrint", "p_bnFileWin",
          "p_bnViewSet",    "p_bnViewFast",   "p_bnViewMem",  "p_bnViewDef",   "p_bnViewAgaS",
          "p_bnAInc",       "p_bnADec",       "p_bnDnRt",     "p_bnUpLt",      "p_bnDnLt",
          "p_bnUpRt",       "p_bnBack",       "p_bnFwd",      "p_bnFindFrm",   "p_bnFindMax",
          "p_bnFindBmMake", "p_bnFindBmList", "p_bnHelp"})
        EXPECT_NE(Find<QToolButton>(name), nullptr) << name;
    EXPECT_NE(Find<QWidget>("p_sbarMain"), nullptr);
    // The status bar labels are named by their panel index; panels 0 and 3 have fixed widths of
    // 370 and 150 pixels.
    EXPECT_EQ(Find<QLabel>("p_sbarMain_0")->width(), 370);
    EXPECT_EQ(Find<QLabel>("p_sbarMain_3")->width(), 150);
    SaveScreenshot(win.get(), "traceview_nofile");
}

TEST_F(MainWin, OpenDrawsTheFrameThePlotterDraws) {
    const SynthSpec shot = Spec(4, 24);
    const QString path = MakeFile("record.sgy", shot);
    // The chooser returns the generated path for open dialogs and an empty string for save
    // dialogs, so FileOpen needs no real file dialog.
    win->SetFileChooser([&](bool save, const QString&, const QString&, const QString&,
                            const QString&) { return save ? QString() : path; });
    win->Dispatch(kvc::FileOpen);
    ASSERT_TRUE(win->FileOpen());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("KxViewer [record.sgy]"));
    // A clean open shows no message; the joined texts explain a failure.
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
    EXPECT_TRUE(win->Action(kvc::Export)->isEnabled());
    EXPECT_TRUE(win->Action(kvc::HeaderProbe)->isEnabled());

    // The amplitude factor from trace 1: 10 / mean |sample|.
    const std::vector<float> first = SynthTrace(shot, 0, 0);
    // Mean absolute sample of trace 1, the first trace; a mean of 2.5, for example, would give a
    // factor of 10 / 2.5 = 4.
    double sum = 0;
    for (float v : first)
        sum += std::fabs(double(v));
    const float factor = float(10.0 / (sum / kSamples));
    EXPECT_FLOAT_EQ(win->AmpFactor(), factor);

    // A separate plotter draws into an image of the same size with default view options and the
    // same file size (96 traces, 2000 microseconds, 500 samples); pixel equality shows the window
    // draws exactly the raw samples times its scale.
    QImage direct(Canvas().size(), QImage::Format_RGB32);
    TCSViewOpts opts;
    TCSeisPlotter1 plotter;
    DirectDelegate source(shot, factor * TKv5MainWin::kDisplayScale);
    plotter.Init(&direct, &opts, true);
    plotter.SetFileInfo(96, 2000, kSamples);
    plotter.SetDelegate(&source);
    // The frame starts at trace 1, sample 1, where a freshly opened file is shown.
    plotter.Update(QPoint(1, 1));
    EXPECT_TRUE(Canvas() == direct);
    SaveScreenshot(win.get(), "traceview_file_variable_area");

    // Ctrl+A draws exactly one new frame, and its higher gain changes the pixels.
    const int drawn = win->FramesDrawn();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(win->FramesDrawn(), drawn + 1);
    EXPECT_FALSE(Canvas() == direct);

    // Wiggle alone at the opening gain: negative phases shown, no fill.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    win->Params().viewOpts.fillColor = 0xFFFFFF;
    Key(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(win->Params().signal.cutNegative);
    SaveScreenshot(win.get(), "traceview_file_wiggle");
}

TEST_F(MainWin, AgcAndFilterOn) {
    OpenRecord();
    // Ctrl+Alt+G and Ctrl+Alt+F switch on automatic gain control (signal mode 2) and the filter.
    Key(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    Key(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(win->Params().signal.mode, 2);
    EXPECT_TRUE(win->Params().signal.filtOn);
    EXPECT_FALSE(win->Action(kvc::AgaTable)->isEnabled()); // AGC selected
    SaveScreenshot(win.get(), "traceview_agc_filter");
}

TEST_F(MainWin, PopupMenuOnTheImage) {
    OpenRecord();
    // Trace 10, sample 100 is inside the drawn pad, where a right click opens the menu.
    const QPoint at = Screen(10, 100);
    QTest::mouseClick(win->Image(), Qt::RightButton, {}, at);
    ASSERT_TRUE(win->PopupMenu()->isVisible());
    QList<int> tags;
    // Each popup action carries its command number in the "tag" property; the order checked is the
    // order of the menu.
    for (QAction* a : win->PopupMenu()->actions())
        tags << a->property("tag").toInt();
    EXPECT_EQ(tags, (QList<int>{100, 101, 71, 21, 28}));
    // The window with the open menu drawn over it at its place.
    QPixmap shot = win->grab();
    {
        QPainter p(&shot);
        p.drawPixmap(win->mapFromGlobal(win->PopupMenu()->pos()), win->PopupMenu()->grab());
    }
    QLabel composed;
    composed.setPixmap(shot);
    composed.resize(shot.size());
    SaveScreenshot(&composed, "traceview_popup_menu");
    // The popup is hidden so that it does not outlive the test.
    win->PopupMenu()->hide();
}

TEST_F(MainWin, ZeroFirstTracesAskOnce) {
    // Two sources of 100 receivers: the first 100 traces are zeroed and the second hundred keep
    // their samples.
    const QString path = MakeFile("zero100.sgy", Spec(2, 100));
    ZeroTraces(path, 1, 100);
    // A "no" to the question abandons the opening: no file is open, the attempted name is
    // remembered and nothing is left pending.
    rec.answer(false);
    Open(path);
    EXPECT_FALSE(win->FileOpen());
    ASSERT_EQ(rec.kinds().size(), 1);
    EXPECT_EQ(rec.kinds()[0], MsgKind::Question);
    EXPECT_EQ(rec.texts()[0], QStringLiteral("Первые 100 трасс файла нулевые. Продолжать поиск?"));
    EXPECT_EQ(win->LastAttempted(), path);
    EXPECT_TRUE(win->PendingName().isEmpty());

    rec.clear();
    // With a "yes" the search goes on past the zero traces and the file opens after a single
    // question.
    rec.answer(true);
    Open(path);
    EXPECT_TRUE(win->FileOpen());
    EXPECT_EQ(rec.kinds(), QList<MsgKind>{MsgKind::Question});
}

TEST_F(MainWin, AllZeroFileOfHundredTracesIsRefusedWithoutAQuestion) {
    // Here all 100 traces are zero, so there is nothing to search on for: the file is refused with
    // a warning and no question is asked.
    const QString path = MakeFile("allzero.sgy", Spec(1, 100));
    ZeroTraces(path, 1, 100);
    Open(path);
    EXPECT_FALSE(win->FileOpen());
    EXPECT_EQ(rec.kinds(), QList<MsgKind>{MsgKind::Warning});
    EXPECT_EQ(rec.texts(), QStringList{"Файл не будет открыт: все трассы файла нулевые."});
}

TEST_F(MainWin, OpeningRefusals) {
    const QString path = OpenRecord();
    // Opening the file that is open already is refused with a message and keeps it open.
    Open(path);
    EXPECT_EQ(rec.texts(), QStringList{"Файл уже открыт."});
    EXPECT_TRUE(win->FileOpen());

    rec.clear();
    Open(Home() + "/missing.sgy");
    EXPECT_EQ(rec.texts(), QStringList{"Файл не обнаружен."});
    EXPECT_TRUE(win->FileOpen()); // the open file stays

    // A file too short for SEG-Y: message 7 with the text of code 6; the name stays for the
    // header probe.
    rec.clear();
    const QString bad = Home() + "/short.sgy";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 100 bytes are fewer than the 3600-byte file header alone.
    f.write(QByteArray(100, 'x'));
    f.close();
    Open(bad);
    EXPECT_FALSE(win->FileOpen());
    EXPECT_EQ(rec.kinds(), QList<MsgKind>{MsgKind::Error});
    EXPECT_EQ(rec.texts(),
              QStringList{"Ошибка 6 открытия файла:\nФайл слишком мал для файла SEG-Y."});
    EXPECT_EQ(win->LastAttempted(), bad);
    EXPECT_TRUE(win->PendingName().isEmpty());
    // The header probe stays available for the last attempted name even though no file is open;
    // closing is not.
    EXPECT_TRUE(win->Action(kvc::HeaderProbe)->isEnabled());
    EXPECT_FALSE(win->Action(kvc::FileClose)->isEnabled());
}

struct KeyRow {
    int key;
    Qt::KeyboardModifiers mods;
    // Parameter codes are passed to GetIntParamVal as a char; code 0 moves tScale, as the Ctrl+X
    // check at the end of the read-error test shows.
    int code;  // numeric parameter code, or -1 for a flag
    int flag;  // flag code, or -1
    int delta; // expected change of the numeric value (0: unchanged)
};

TEST_F(MainWin, KeyboardRows) {
    OpenRecord();
    // Ctrl+letter raises a numeric parameter by one and Ctrl+Shift+letter lowers it; no modifier,
    // Shift alone or all three leave it; Ctrl+Alt+letter toggles a flag.
    const KeyRow rows[] = {
        {Qt::Key_X, Qt::ControlModifier, 0, -1, 1},
        {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, 0, -1, -1},
        {Qt::Key_Y, Qt::ControlModifier, 1, -1, 1},
        {Qt::Key_T, Qt::ControlModifier, 2, -1, 1},
        {Qt::Key_S, Qt::ControlModifier, 3, -1, 1},
        {Qt::Key_F, Qt::ControlModifier, 7, -1, 1},
        {Qt::Key_X, Qt::NoModifier, 0, -1, 0},
        {Qt::Key_X, Qt::ShiftModifier, 0, -1, 0},
        {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 0, -1, 0},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, -1, 1, 0},
        {Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, -1, 4, 0},
        {Qt::Key_I, Qt::ControlModifier | Qt::AltModifier, -1, 7, 0},
    };
    for (const KeyRow& r : rows) {
        // The value is read before each key, so the rows are relative and their order does not
        // matter.
        const int before = r.code >= 0 ? win->Params().GetIntParamVal(char(r.code)) : 0;
        const bool flagBefore = r.flag >= 0 && win->Params().GetFlagVal(char(r.flag));
        Key(r.key, r.mods);
        if (r.code >= 0) {
            EXPECT_EQ(win->Params().GetIntParamVal(char(r.code)), before + r.delta)
                << r.key << " " << int(r.mods);
        }
        if (r.flag >= 0) {
            // A flag row passes when the flag's value differs from before the key.
            EXPECT_NE(win->Params().GetFlagVal(char(r.flag)), flagBefore) << r.key;
        }
    }
    // Ctrl+Shift+Alt with a flag letter or a digit does nothing either.
    const TCViewerParams before = win->Params();
    const int drawn = win->FramesDrawn();
    // Neither the triple modifier with a flag letter or a digit nor a plain G changes any
    // parameter or draws a frame.
    Key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    Key(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    Key(Qt::Key_G, Qt::NoModifier);
    EXPECT_TRUE(win->Params() == before);
    EXPECT_EQ(win->FramesDrawn(), drawn);
    // Gain: Ctrl+A raises, Shift+Ctrl+A lowers, as the two buttons do.
    const float g = win->Params().signal.CurrentGain();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_GT(win->Params().signal.CurrentGain(), g);
    // One step of the decrease button undoes one Ctrl+A step exactly.
    Find<QToolButton>("p_bnADec")->click();
    EXPECT_FLOAT_EQ(win->Params().signal.CurrentGain(), g);
}

TEST_F(MainWin, WheelAndScrollBars) {
    OpenRecord();
    // With a frame shorter than the 500 samples the vertical bar has room to move.
    win->Params().viewOpts.sScale = 3; // a frame of about 160 of the 500 samples
    win->ShowFrame(1);
    auto* bar = Find<QScrollBar>("p_obarV");
    ASSERT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->value(), bar->minimum());
    // The beep and frame counters are read first, so each check below counts only what follows.
    const int beeps = BeepCount(), drawn = win->FramesDrawn();
    // Wheel up at the first position: stays there, beeps, no redraw.
    QWheelEvent up(QPointF(200, 200), win->Image()->mapToGlobal(QPointF(200, 200)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->Image(), &up);
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(win->FramesDrawn(), drawn);
    // A step back on the bar at the first position lands on the current frame too.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(BeepCount(), beeps + 2);
    EXPECT_EQ(win->FramesDrawn(), drawn);
    // Wheel down moves the frame down by one small step.
    QWheelEvent down(QPointF(200, 200), win->Image()->mapToGlobal(QPointF(200, 200)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->Image(), &down);
    EXPECT_EQ(win->FramesDrawn(), drawn + 1);
    // The frame's top sample moves from 1 by the bar's single step, and the bar follows it.
    EXPECT_EQ(win->Plotter().GetFrameVertex().y(), 1 + bar->singleStep());
    EXPECT_EQ(bar->value(), 1 + bar->singleStep());
    // Over the bar itself the wheel scrolls the same way.
    QWheelEvent overBar(QPointF(5, 50), bar->mapToGlobal(QPointF(5, 50)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The notch up over the bar brings the frame back to sample 1.
    QCoreApplication::sendEvent(bar, &overBar);
    EXPECT_EQ(win->Plotter().GetFrameVertex().y(), 1);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(MainWin, DragsChangeScalesAndPan) {
    OpenRecord();
    // Every scale drag starts at trace 3, sample 50; only the end point and the modifiers change.
    const QPoint a = Screen(3, 50);
    auto drag = [&](Qt::KeyboardModifiers mods, QPoint to) {
        QTest::mousePress(win->Image(), Qt::LeftButton, mods, a);
        QTest::mouseRelease(win->Image(), Qt::LeftButton, mods, to);
    };
    // Ctrl drags set the trace scale from the horizontal distance: 19 pixels give 7, 400 pixels
    // give 27.
    drag(Qt::ControlModifier, a + QPoint(19, 0));
    EXPECT_EQ(win->Params().viewOpts.tScale, 7);
    drag(Qt::ControlModifier, a + QPoint(400, 0));
    EXPECT_EQ(win->Params().viewOpts.tScale, 27);
    // A Shift drag of 60 pixels down sets the sample step to 4.
    drag(Qt::ShiftModifier, a + QPoint(0, 60));
    EXPECT_EQ(win->Params().viewOpts.sStep, 4);
    // Two modifiers: ignored.
    drag(Qt::ControlModifier | Qt::ShiftModifier, a + QPoint(100, 0));
    EXPECT_EQ(win->Params().viewOpts.tScale, 27);
    // A pan drag up moves the frame down the record by the samples dragged over.
    win->Params().viewOpts.sStep = 1;
    win->Params().viewOpts.sScale = 3;
    win->ShowFrame(1);
    const QPoint from = Screen(3, 100), to = from + QPoint(-30, -90);
    const int dragged = win->Plotter().ScreenToReal(from).y() - win->Plotter().ScreenToReal(to).y();
    ASSERT_EQ(dragged, 30);
    QTest::mousePress(win->Image(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(win->Image(), Qt::LeftButton, {}, to);
    // The frame's top sample goes from 1 to 1 + 30 = 31.
    EXPECT_EQ(win->Plotter().GetFrameVertex().y(), 31);
}

TEST_F(MainWin, HistoryKeepsTwentyFrames) {
    OpenRecord();
    // Wide slots so a frame shows only some of the 96 traces.
    win->Params().viewOpts.tScale = 30;
    win->ShowFrame(1);
    // Fewer than 30 traces per frame keep vertices up to trace 40 from being pulled back to the
    // record's end.
    ASSERT_LT(win->Plotter().FrameTraces(), 30);
    // Twenty recorded frames, traces 2 to 21; the history holds 20 entries with the newest first.
    for (int i = 2; i <= 21; ++i)
        win->ShowFrame(2, QPoint(i, 1));
    ASSERT_EQ(win->History().Count(), 20);
    EXPECT_EQ(win->History().At(0), QPoint(21, 1));
    EXPECT_EQ(win->History().At(19), QPoint(2, 1));
    EXPECT_TRUE(Find<QToolButton>("p_bnBack")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("p_bnFwd")->isEnabled());
    // Back goes to the previous entry, trace 20, and enables Fwd.
    Find<QToolButton>("p_bnBack")->click();
    EXPECT_EQ(win->Plotter().GetFrameVertex(), QPoint(20, 1));
    // While the position is back in the history, shown frames are not added to it.
    win->ShowFrame(2, QPoint(40, 1)); // not recorded while back in history
    EXPECT_EQ(win->History().At(0), QPoint(21, 1));
    EXPECT_TRUE(Find<QToolButton>("p_bnFwd")->isEnabled());
    Find<QToolButton>("p_bnFwd")->click();
    EXPECT_EQ(win->Plotter().GetFrameVertex(), QPoint(21, 1));
    // A move from the newest entry is recorded again, so the count stays at 20 and a new vertex
    // heads the list.
    Find<QToolButton>("p_bnDnRt")->click();
    EXPECT_EQ(win->History().Count(), 20);
    EXPECT_NE(win->History().At(0), QPoint(21, 1));
}

TEST_F(MainWin, AppliedSetSwitchesTheGainTableModeOff) {
    OpenRecord();
    TCViewerParams p = win->Params();
    p.viewOpts.tScale = 12;
    // Index 2 is the set applied by Ctrl+3: digit d maps to index d - 1.
    win->Sets().Set(2, QString(), p);
    // A gain table entry is needed before the gain table mode can be switched on.
    win->Params().gainTable.Add(5, 2.0f);
    win->Dispatch(kvc::AgaMode);
    ASSERT_TRUE(win->Params().AgaMode());
    EXPECT_TRUE(win->Action(kvc::AgaMode)->isChecked());
    EXPECT_TRUE(Find<QToolButton>("p_bnViewAgaS")->isChecked());
    // In gain table mode the gain increase button is disabled.
    EXPECT_FALSE(Find<QToolButton>("p_bnAInc")->isEnabled());
    // Applying a set turns the gain table mode off and takes the set's tScale of 12.
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_FALSE(win->Params().AgaMode());
    EXPECT_EQ(win->Params().viewOpts.tScale, 12);
    EXPECT_FALSE(win->Action(kvc::AgaMode)->isChecked());
    // From the "Применить" submenu as well.
    win->Params().viewOpts.tScale = 7;
    win->SetItem(2)->trigger();
    EXPECT_EQ(win->Params().viewOpts.tScale, 12);
    // The apply submenu enables only entries of stored sets.
    EXPECT_FALSE(win->SetItem(1)->isEnabled());
    EXPECT_TRUE(win->SetItem(2)->isEnabled());
    // Defaults.
    win->Dispatch(kvc::Defaults);
    // Defaults restore tScale 7 after the set had made it 12.
    EXPECT_EQ(win->Params().viewOpts.tScale, 7);
}

TEST_F(MainWin, StatusBarUnderTheCursor) {
    OpenRecord();
    const QPoint at = Screen(5, 10);
    QTest::mouseMove(win->Image(), at);
    // The event is also sent directly, so the image surely gets a move with no button held at that
    // point.
    QMouseEvent move(QEvent::MouseMove, at, win->Image()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win->Image(), &move);
    EXPECT_EQ(win->PanelText(1), QStringLiteral("N: 5"));
    // Sample 10 at 2 ms is 20 ms.
    EXPECT_EQ(win->PanelText(2), QStringLiteral("S: 10"));
    EXPECT_EQ(win->PanelText(3), QStringLiteral("T: 20"));
    // Trace 5 is source 0, receiver 4, and sample 10 is index 9 of its samples; the panel shows
    // the raw value, not the scaled one.
    const float raw = SynthTrace(Spec(4, 24), 0, 4)[9];
    EXPECT_EQ(win->PanelText(4), QStringLiteral(" A: ") + QString::asprintf("%.2E", double(raw)));
    EXPECT_EQ(win->PanelText(5), QStringLiteral("09.04.24  10:00:00"));
    EXPECT_EQ(win->PanelText(6), QStringLiteral("O: 1000")); // |5 - 1| x 250
    EXPECT_TRUE(Find<QWidget>("p_shSNotch")->isVisible());
    // Outside the pad the read-out is cleared.
    QMouseEvent out(QEvent::MouseMove, QPointF(2, 2), win->Image()->mapToGlobal(QPointF(2, 2)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win->Image(), &out);
    EXPECT_TRUE(win->PanelText(1).isEmpty());
    EXPECT_FALSE(Find<QWidget>("p_shSNotch")->isVisible());
    // The double click toggles the hint.
    QTest::mouseDClick(win->Image(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(win->HintOn());
    EXPECT_TRUE(win->Action(kvc::CursorHint)->isChecked());
}

TEST_F(MainWin, ExportStartsTheExporterWithSevenArguments) {
    const QString path = OpenRecord();
    const QString out = Home() + "/export-args.txt";
    // The program written at the exporter's path records its arguments, one per line, in out.
    MakeStandIn(KV_GetImagerExeName(), out);
    // The gain table mode is switched on before the export, with the last argument expected as
    // "1".
    win->Params().gainTable.Add(1, 1.0f);
    win->Dispatch(kvc::AgaMode);
    // The frame is read before the export, because the arguments carry its first and last trace
    // and sample.
    const QRect r = win->Plotter().GetFrameRect();
    win->Dispatch(kvc::Export);
    // The window is disabled while the exporter runs and enabled again once it ends.
    EXPECT_FALSE(win->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win->ExportRunning(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(win->isEnabled());
    EXPECT_EQ(ReadLines(out),
              (QStringList{path, QString::number(r.left()), QString::number(r.right()),
                           QString::number(r.top()), QString::number(r.bottom()),
                           QString::number(quint64(win->winId())), "1"}));
    // The viewer parameters are written to their file for the exporter.
    EXPECT_TRUE(QFileInfo::exists(KV_GetImgrParamsFile()));
    EXPECT_TRUE(rec.texts().isEmpty());

    // With no program at that path the launch fails and a message is shown.
    QFile::remove(KV_GetImagerExeName());
    win->Dispatch(kvc::Export);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win->isEnabled(); }, 10000));
    EXPECT_EQ(rec.texts(), QStringList{"Ошибка запуска модуля экспорта."});
}

TEST_F(MainWin, OpenInANewWindowStartsASecondViewer) {
    const QString first = OpenRecord();
    const QString second = MakeFile("second.sgy", Spec(1, 24));
    const QString out = Home() + "/viewer-args.txt";
    MakeStandIn(win->ViewerProgram(), out);
    // The new-window button toggles the setting, after which opening a file starts another viewer
    // instead.
    Find<QToolButton>("p_bnFileWin")->click();
    EXPECT_TRUE(win->Settings().newWindow);
    EXPECT_TRUE(Find<QToolButton>("p_bnFileWin")->isChecked());
    Open(second);
    // The other process writes its arguments some time later, so the test waits up to 10 s for the
    // file to have lines.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(out) && !ReadLines(out).isEmpty(); },
                                10000));
    // The second viewer gets the file and this window's id.
    EXPECT_EQ(ReadLines(out), (QStringList{second, QString::number(quint64(win->winId()))}));
    EXPECT_EQ(win->windowTitle(),
              QStringLiteral("KxViewer [record.sgy]")); // this one keeps its file
    Q_UNUSED(first);
    QFile::remove(win->ViewerProgram());
    // With no program to start the failure is reported.
    Open(second);
    EXPECT_EQ(rec.texts(), QStringList{"Ошибка запуска новой копии приложения."});
}

TEST_F(MainWin, ReadErrorWhileDrawingIsToldOnce) {
    const QString path = OpenRecord();
    // Cut the file inside trace 60: traces from there on can no longer be read.
    QFile f(path);
    // 3600 + 59 x 2240 + 100 = 135860 bytes: traces 1 to 59 stay whole and only 100 bytes of trace
    // 60's header remain.
    ASSERT_TRUE(f.resize(3600 + 59 * (240 + 4 * kSamples) + 100));
    // With all 96 traces in the frame each redraw asks for the cut traces.
    win->Params().viewOpts.tScale = 3; // all 96 traces in the frame
    win->ShowFrame(1);
    // Two redraws meet the read error twice and still show one message.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.texts()[0].startsWith("Oшибка чтения файла. Tрасса "));
    EXPECT_TRUE(win->FileOpen());
    EXPECT_TRUE(win->isEnabled());
    // The window still answers keys: Ctrl+X raises tScale from 3 to 4.
    Key(Qt::Key_X, Qt::ControlModifier); // still answers
    EXPECT_EQ(win->Params().viewOpts.tScale, 4);
}

TEST_F(MainWin, ParameterFilesAndBookmarks) {
    OpenRecord();
    // Saving parameters without a set folder is refused with a message.
    win->Dispatch(kvc::SaveParams);
    EXPECT_EQ(rec.texts(), QStringList{"Папка для настроек не определена в опциях открытия."});
    rec.clear();

    const QString sets = Home() + "/sets";
    QDir().mkpath(sets);
    win->Settings().setDirs.Add(sets);
    win->Settings().setIndex = 0;
    win->Settings().SetFlags(false, false, true, true, true);
    QString proposed;
    // The chooser records the proposed name, the third string, and returns a name with another
    // extension.
    win->SetFileChooser(
        [&](bool, const QString&, const QString&, const QString& p, const QString&) {
            proposed = p;
            return sets + "/mine.txt";
        });
    win->Params().viewOpts.tScale = 20;
    win->Dispatch(kvc::SaveParams);
    EXPECT_EQ(proposed, sets + "/record.uprm");
    // The chosen name is saved with the .uprm extension: mine.txt becomes mine.uprm.
    ASSERT_TRUE(QFileInfo::exists(sets + "/mine.uprm"));
    win->Params().viewOpts.tScale = 5;
    // The chooser returns the same name for loading, so the saved tScale 20 comes back.
    win->Dispatch(kvc::LoadParams);
    EXPECT_EQ(win->Params().viewOpts.tScale, 20);
    EXPECT_TRUE(rec.texts().isEmpty());

    // Bookmarks go to sets/record.bm when the file closes and come back when it opens.
    const QString path = Home() + "/record.sgy";
    win->Bookmarks().Add("Первая", QPoint(10, 20));
    // Closing writes the bookmarks to the set folder and empties the list; opening the file reads
    // them back.
    win->Dispatch(kvc::FileClose);
    EXPECT_FALSE(win->FileOpen());
    EXPECT_TRUE(win->PendingName().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(sets + "/record.bm"));
    EXPECT_EQ(win->Bookmarks().Count(), 0);
    Open(path);
    EXPECT_EQ(win->Bookmarks().Count(), 1);
    EXPECT_TRUE(win->Action(kvc::GoMark)->isEnabled());
}

TEST_F(MainWin, ReopenListAndNarrowLayout) {
    const QString path = OpenRecord();
    ASSERT_FALSE(win->ReopenMenu()->actions().isEmpty());
    // The first reopen entry carries the opened path as its tool tip.
    EXPECT_EQ(win->ReopenMenu()->actions()[0]->toolTip(), path);
    win->Dispatch(kvc::FileClose);
    win->ReopenMenu()->actions()[0]->trigger();
    EXPECT_TRUE(win->FileOpen());
    // Below 650 pixels the buttons take two rows.
    const int tall = Find<QWidget>("p_tbMain")->sizeHint().height();
    win->resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_GT(Find<QWidget>("p_tbMain")->sizeHint().height(), tall);
    // Even narrow, the window keeps a minimum width of at least 340 pixels.
    EXPECT_GE(win->minimumWidth(), 340);
    SaveScreenshot(win.get(), "traceview_narrow");
}

} // namespace

namespace {

TEST(MainWinStart, CommandLineFileAndOwnerWindow) {
    // No fixture here: each test builds its own windows and recorder.
    MsgRecorder rec;
    const QString path = MakeFile("start.sgy", Spec(1, 24));
    TKv5MainWin owner(QStringList{});
    owner.show();
    // The second argument is the owner's window id, passed as a number.
    TKv5MainWin win(QStringList{path, QString::number(quint64(owner.winId()))});
    EXPECT_FALSE(win.FileOpen()); // opened by the reload message, once the loop runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(win.FileOpen());
    EXPECT_EQ(win.windowTitle(), QStringLiteral("KxViewer [start.sgy]"));
    // Without a resize call the window takes its size of 960 x 570.
    EXPECT_EQ(win.size(), QSize(960, 570));
    EXPECT_TRUE(rec.texts().isEmpty());
}

TEST(MainWinStart, HelpCommandsAndF1) {
    MsgRecorder rec;
    TKv5MainWin win(QStringList{});
    win.show();
    QCoreApplication::processEvents();
    // Each help command shows its topic: 530 for the keys, 0 for the contents and 420 for F1 on
    // the image.
    win.Dispatch(kvc::HelpKeys);
    EXPECT_EQ(HelpTopicShown(), 530);
    win.Dispatch(kvc::HelpContents);
    EXPECT_EQ(HelpTopicShown(), 0);
    win.Image()->setFocus();
    QTest::keyClick(win.Image(), Qt::Key_F1);
    EXPECT_EQ(HelpTopicShown(), 420);
}

} // namespace

namespace {

TEST_F(MainWin, PrivateMessagesOfThePanelAndTheGainTable) {
    OpenRecord();
    win->Params().viewOpts.tScale = 11;
    // Private messages: a first value of 4 with 1 stores the current parameters as set index 3,
    // and with 0 applies it; 12 gives the defaults and 0 redraws.
    TKvWinMsg memorize(kWmViewerFastCmd, 4, 1);
    QCoreApplication::sendEvent(win.get(), &memorize);
    EXPECT_TRUE(win->Sets().Valid(3));
    EXPECT_TRUE(win->SetItem(3)->isEnabled());
    EXPECT_TRUE(win->SetItem(3)->text().startsWith(QStringLiteral("Четвертая")));
    TKvWinMsg defaults(kWmViewerFastCmd, 12, 0);
    QCoreApplication::sendEvent(win.get(), &defaults);
    EXPECT_EQ(win->Params().viewOpts.tScale, 7);
    TKvWinMsg apply(kWmViewerFastCmd, 4, 0);
    QCoreApplication::sendEvent(win.get(), &apply);
    EXPECT_EQ(win->Params().viewOpts.tScale, 11);
    const int drawn = win->FramesDrawn();
    TKvWinMsg redraw(kWmViewerFastCmd, 0, 0);
    QCoreApplication::sendEvent(win.get(), &redraw);
    EXPECT_EQ(win->FramesDrawn(), drawn + 1);

    // The gain table emptied while its mode is on: the mode goes off.
    win->Params().gainTable.Add(3, 2.0f);
    win->Dispatch(kvc::AgaMode);
    ASSERT_TRUE(win->Params().AgaMode());
    win->Params().gainTable.Clear();
    // The gain table's change message finds the table empty, turns the mode off and disables it.
    TKvWinMsg changed(kWmViewerAgaChanged, 1, 0);
    QCoreApplication::sendEvent(win.get(), &changed);
    EXPECT_FALSE(win->Params().AgaMode());
    EXPECT_FALSE(win->Action(kvc::AgaMode)->isEnabled());
}

} // namespace

namespace {

// 2147483647 traces of 10 samples, only the first written: the rest is a hole in the file.
TEST_F(MainWin, SparseRecordOfTheLargestTraceCount) {
    // One trace of 10 samples is 240 + 4 x 10 = 280 bytes.
    SynthSpec s = Spec(1, 1);
    s.samples = 10;
    const QString path = MakeFile("sparse.sgy", s);
    {
        QFile f(path);
        // The count is widened to 64 bits before multiplying: 3600 + 2147483647 x 280 =
        // 601295424760 bytes, which the int multiplication cannot hold.
        ASSERT_TRUE(f.resize(3600 + qint64(2147483647) * (240 + 4 * 10)));
    }
    Open(path);
    ASSERT_TRUE(win->FileOpen()) << rec.texts().join('|').toStdString();
    EXPECT_EQ(win->Plotter().TraceCount(), 2147483647);
    EXPECT_EQ(win->Plotter().GetFrameVertex(), QPoint(1, 1));
    auto* bar = Find<QScrollBar>("p_obarH");
    ASSERT_TRUE(bar->isEnabled());
    // At its maximum the horizontal bar shows a frame ending at trace 2147483647.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const QRect f = win->Plotter().GetFrameRect();
    EXPECT_EQ(f.right(), 2147483647);
    EXPECT_GT(f.left(), 2147483000);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
    // The last trace under the cursor.
    const QPoint at = Screen(2147483647, 5);
    QMouseEvent move(QEvent::MouseMove, at, win->Image()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win->Image(), &move);
    EXPECT_EQ(win->PanelText(1), QStringLiteral("N: 2147483647"));
    // The large file is removed at once.
    QFile::remove(path);
}

} // namespace
