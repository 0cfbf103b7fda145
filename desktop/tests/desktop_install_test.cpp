// Installs the desktop component into a fresh prefix the way `cmake --install` does for a user,
// then reads it back as a desktop would: the entries validate, the SEG-Y type is known by its
// extensions, and the viewer is the program registered for it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// exitCode stays -1 when the program did not start or finish, or crashed.
struct Outcome {
    int exitCode = -1;
    QString output;
};

Outcome run(const QString& program, const QStringList& args) {
    QProcess p;
    // Merged channels let a failure message show stderr as well.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Outcome r;
    // A timeout of -1 waits without limit. On failure, output holds the QProcess error text
    // instead of the program's output.
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        r.output = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

QString readText(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty string, so the content checks below fail rather than
    // crash.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class DesktopInstall : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One prefix serves every test in the suite; deleting it in TearDownTestSuite removes the
        // directory.
        prefix = new QTemporaryDir;
        // An inherited DESTDIR would make cmake install under a staging root instead of into the
        // prefix.
        qunsetenv("DESTDIR");
        const Outcome install = run(CMAKE_COMMAND, {"--install", GRAVIK_BUILD_DIR, "--prefix",
                                                    prefix->path(), "--component", "desktop"});
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    static QString installed(const QString& relative) { return prefix->filePath(relative); }

    static QTemporaryDir* prefix;
};

QTemporaryDir* DesktopInstall::prefix = nullptr;

} // namespace

TEST_F(DesktopInstall, LaysOutEntriesIconsAndTheFileType) {
    for (const char* file :
         {"share/applications/traceview.desktop", "share/applications/batchedit.desktop",
          "share/icons/hicolor/scalable/apps/gravik-traceview.svg",
          "share/icons/hicolor/scalable/apps/gravik-batchedit.svg",
          "share/icons/hicolor/scalable/mimetypes/application-x-segy.svg",
          "share/mime/packages/gravik-segy.xml"})
        EXPECT_TRUE(QFile::exists(installed(file))) << file;
}

TEST_F(DesktopInstall, EntriesStartTheInstalledProgramsAndValidate) {
    const QString bin = installed("bin");
    const struct {
        const char* entry;
        QString exec;
    } cases[] = {
        {"traceview.desktop", QStringLiteral("Exec=\"%1/traceview\" %f").arg(bin)},
        {"batchedit.desktop", QStringLiteral("Exec=\"%1/batchedit\"").arg(bin)},
    };
    for (const auto& c : cases) {
        const QString path = installed(QStringLiteral("share/applications/") + c.entry);
        const QStringList lines = readText(path).split('\n');
        // The Exec line must match exactly, with the quoted absolute path. traceview takes a file
        // through %f; batchedit takes none.
        EXPECT_TRUE(lines.contains(c.exec)) << c.entry;
        // Exactly one TryExec line must point into the installed bin directory.
        EXPECT_TRUE(lines.filter(QRegularExpression("^TryExec=" + bin + "/")).size() == 1)
            << c.entry;
        const Outcome check = run("desktop-file-validate", {path});
        EXPECT_EQ(check.exitCode, 0) << c.entry << ": " << check.output.toStdString();
        // Empty output also rules out warnings, not only errors.
        EXPECT_TRUE(check.output.isEmpty()) << check.output.toStdString();
    }
    // Only traceview declares the SEG-Y type. The surrounding newlines hold the match to one whole
    // line.
    EXPECT_TRUE(readText(installed("share/applications/traceview.desktop"))
                    .contains("\nMimeType=application/x-segy;\n"));
}

// An entry shows in the menus once its TryExec program is there: the editor's entry appears
// with the installed editor and its help pages.
TEST_F(DesktopInstall, TheEditorsEntryFindsTheInstalledEditor) {
    if (!GRAVIK_HAS_BATCHEDIT)
        GTEST_SKIP() << "batchedit not configured";
    // Installs the default component into the same prefix, so the programs and help pages land
    // beside the desktop files.
    const Outcome install = run(CMAKE_COMMAND, {"--install", GRAVIK_BUILD_DIR, "--prefix",
                                                prefix->path(), "--component", "Unspecified"});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const QStringList lines =
        readText(installed("share/applications/batchedit.desktop")).split('\n');
    const QStringList tryExec = lines.filter(QRegularExpression("^TryExec="));
    ASSERT_EQ(tryExec.size(), 1);
    // The text after the key is used as the path unchanged, so the entry must hold an absolute
    // path to an executable file.
    const QFileInfo program(tryExec.first().mid(int(strlen("TryExec="))));
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();
    for (const char* page : {"610", "640", "645", "650", "655", "657", "660"})
        EXPECT_TRUE(QFile::exists(installed(QString("bin/help/%1.html").arg(page)))) << page;
}

TEST_F(DesktopInstall, SegyFilesOpenInTheViewer) {
    // The leading newline holds the match to the start of a line of the cache.
    const QString cache = readText(installed("share/applications/mimeinfo.cache"));
    EXPECT_TRUE(cache.contains("\napplication/x-segy=traceview.desktop;")) << cache.toStdString();

    // A desktop finds the type through XDG_DATA_DIRS; Qt reads it on first use.
    qputenv("XDG_DATA_DIRS", (installed("share") + ":/usr/share").toLocal8Bit());
    // XDG_DATA_DIRS is set before the database is first used. /usr/share keeps the shared base
    // types, such as application/octet-stream, available.
    const QMimeDatabase types;
    const struct {
        const char* name;
        bool segy;
    } cases[] = {{"shot.sgy", true},   {"SHOT.SGY", true}, {"line 12.segy", true}, {"a.SEGY", true},
                 {"a.sgy.txt", false}, {"a.sgyx", false},  {"segy", false}};
    for (const auto& c : cases) {
        // MatchExtension looks at the name alone, so these files need not exist.
        const QMimeType type = types.mimeTypeForFile(c.name, QMimeDatabase::MatchExtension);
        EXPECT_EQ(type.name() == "application/x-segy", c.segy)
            << c.name << " " << type.name().toStdString();
    }
    const QMimeType segy = types.mimeTypeForName("application/x-segy");
    ASSERT_TRUE(segy.isValid());
    // The type must derive from the generic binary type.
    EXPECT_TRUE(segy.inherits("application/octet-stream"));
}
