// Writes the seed files of the fuzz targets whose files the programs write themselves, through
// the programs' own Save functions, into the folders of corpus/ below the folder given:
//   fuzz_makeseeds fuzz/corpus

#include "core/tusupervisordata.h"
#include "plotcore/tcimageprops.h"
#include "viewcore/tappsettings.h"
#include "viewcore/tcbookmarks.h"
#include "viewcore/tcsetarray.h"
#include "viewcore/tcviewerparams.h"

#include "apptools/appfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The corpus root from the command line; Seed builds every output path below it.
QString g_out;

// Makes the target's folder when missing and returns the path for name, e.g. g_out "fuzz/corpus",
// target "uprm" and name "defaults.uprm" give fuzz/corpus/uprm/defaults.uprm.
QString Seed(const QString& target, const QString& name) {
    QDir().mkpath(g_out + QLatin1Char('/') + target);
    return g_out + QLatin1Char('/') + target + QLatin1Char('/') + name;
}

// Copies a file a Save wrote into the user's folder to the seed folder.
bool Take(const QString& written, const QString& target, const QString& name) {
    const QString seed = Seed(target, name);
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(seed);
    return QFile::copy(written, seed);
}

// Parameters with flag 5 flipped, entry 7 modified and two gain table rows, used by several seeds.
TCViewerParams SomeParams() {
    TCViewerParams p;
    p.FlipFlag(5);
    p.Modify(7, true);
    p.gainTable.Add(1, 2.0f);
    p.gainTable.Add(40, 0.5f);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_makeseeds CORPUS_DIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    // GRAVIK_HOME points at a temporary folder that is removed on exit, so saves that write into
    // the user's folder never touch the real one.
    QTemporaryDir home;
    qputenv("GRAVIK_HOME", home.path().toLocal8Bit());
    // Each result is ANDed into ok, so every later seed is still attempted after one fails.
    bool ok = true;

    TUSupervisorData supervisor;
    supervisor.AddToTop(sbInputDir, QStringLiteral("/data/in"));
    supervisor.AddToTop(sbInputDir, QStringLiteral("/data/field 2"));
    supervisor.AddToTop(sbFileMask, QStringLiteral("*.sgy"));
    supervisor.AddToTop(sbOutputDir, QStringLiteral("/data/out"));
    supervisor.AddToTop(sbPrefix, QStringLiteral("m_"));
    supervisor.CollectSettings();
    ok &= supervisor.Save(Seed(QStringLiteral("supervisordata"), QStringLiteral("saved")));

    TAppSettings settings;
    settings.sgyDirs.Add(QStringLiteral("/data/in"));
    settings.setDirs.Add(QStringLiteral("/data/sets"));
    settings.sgyIndex = 0;
    settings.SetFlags(true, false, true, false, true);
    // This Save takes no path: it writes into the GRAVIK_HOME folder, and Take then copies that
    // file into the seed folder.
    ok &= settings.Save() &&
          Take(TAppSettings::FilePath(), QStringLiteral("viewersettings"), QStringLiteral("saved"));

    TCSetArray sets;
    sets.Set(0, QStringLiteral("Первый"), SomeParams());
    // Slot 3 gets an empty name and default parameters, so the seed holds an unnamed set beside a
    // named one.
    sets.Set(3, QString(), TCViewerParams());
    ok &= sets.Save(SomeParams()) &&
          Take(KV_GetSetArrayFile(), QStringLiteral("setarray"), QStringLiteral("saved"));

    ok &= SomeParams().Save(Seed(QStringLiteral("uprm"), QStringLiteral("filtered.uprm")));
    ok &= TCViewerParams().Save(Seed(QStringLiteral("uprm"), QStringLiteral("defaults.uprm")));

    TCBookmarks marks;
    marks.Add(QStringLiteral("Первая"), QPoint(1, 1));
    marks.Add(QStringLiteral("b"), QPoint(40, 250));
    ok &= marks.Save(Seed(QStringLiteral("bookmarks"), QStringLiteral("two")));

    TCImageProps props;
    props.SetProps(QRect(QPoint(1, 1), QPoint(48, 500)), 8, true, 10);
    props.SetStrInfo(3, QStringLiteral("Профиль 1"));
    props.SetScale(2);
    ok &= props.Save(Seed(QStringLiteral("imageprops"), QStringLiteral("saved.ini")));

    if (!ok)
        std::fprintf(stderr, "fuzz_makeseeds: a seed could not be written\n");
    // Status 1 tells the caller that at least one seed is missing, apart from 2 for wrong usage.
    return ok ? 0 : 1;
}
