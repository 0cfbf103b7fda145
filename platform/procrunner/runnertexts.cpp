/*
 * Returns the fixed text for each message number; texts holding %1 are completed by the caller
 * with arg, as Run and main do.
 */
#include "procrunner/runnertexts.h"

QString RunnerText(TRunnerText id) {
    switch (id) {
    case rtUsage:
        // Both command forms main accepts: four arguments, or --batch with a folder and a task
        // number.
        return QString::fromUtf8("Вызов: procrunner <код> <номер файла> \"<входной файл>\" "
                                 "\"<выходной файл>\"\n"
                                 "   или: procrunner --batch <папка пакета> <номер задачи>");
    case rtBadIndex:
        return QString::fromUtf8("Неверный номер файла: %1");
    case rtNoChannel:
        return QString::fromUtf8("Нет связи с супервизором.");
    case rtBadCode:
        return QString::fromUtf8("Неверный код процедуры: %1");
    case rtNoJobText:
        return QString::fromUtf8("Нет текста задания.");
    case rtNoPlugin:
        return QString::fromUtf8("Библиотека процедуры не найдена: %1");
    case rtNoEntry:
        return QString::fromUtf8("В библиотеке процедуры нет точки входа %1");
    case rtPluginCrashed:
        return QString::fromUtf8("Процедура завершилась аварийно.");
    case rtNoBatchFolder:
        return QString::fromUtf8("Папка пакета не найдена или в ней нет файлов задачи: %1");
    case rtNoTask:
        return QString::fromUtf8("В списке задач пакета нет задачи %1.");
    }
    // A number outside the enum leaves the switch and yields an empty string, so Complain prints
    // just its prefix.
    return QString();
}
