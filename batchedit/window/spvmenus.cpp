/*
 * Two static tables describe the file list's context menu and the job memo's menu in display
 * order. fillMenu turns each row into a QAction, or a separator for tag 0, records the action by
 * tag in the caller's map, and routes every trigger to one handler with that tag. The tags come
 * from spvtags.h and are shared with the menu rules.
 */
#include "window/spvmenus.h"

#include "window/spvtags.h"

#include <QAction>
#include <QMenu>

namespace {

// The caption is UTF-8 with '&' before its mnemonic letter; an empty key means no shortcut, and a
// null hint means no status tip.
struct MenuItem {
    int tag; // 0: a separator
    const char* caption;
    QKeySequence key;
    const char* hint;
};

const MenuItem kFileMenu[] = {
    {fmViewInput, "&Просмотр входного файла...", QKeySequence(Qt::CTRL | Qt::Key_I),
     "Открывает выделенный входной файл для просмотра"},
    {fmDelete, "&Удалить файл(ы) из списка", QKeySequence(Qt::Key_Delete),
     "Удаляет выделенные файлы из списка"},
    {fmSort, "&Сортировать...", {}, "Поволяет изменить порядок файлов в списке"},
    {fmRestore, "&Восстановить список", QKeySequence(Qt::CTRL | Qt::Key_R),
     "Восстанавливает список файлов в первоначальном виде"},
    {0, nullptr, {}, nullptr},
    {fmViewOutput, "Просмотр выход&ного файла...", QKeySequence(Qt::CTRL | Qt::Key_O),
     "Открывает выделенный выходной файл для просмотра"},
    {fmDeleteBad,
     "Удалить \"пло&хие\" файлы...",
     {},
     "Удаляет с диска выходные файлы, обработка которых завершилась ошибкой "},
    {fmClearOutput, "О&чистить выходную папку", {}, "Очищает выходную папку"},
    {0, nullptr, {}, nullptr},
    {fmSoftStop, "&Мягкая остановка", {}, "Корректно прерывает обработку выделенных файлов"},
    {fmHardStop,
     "&Жесткая остановка",
     {},
     "Прерывает обработку выделенных файлов с возможной потерей выходных файлов"},
    {0, nullptr, {}, nullptr},
    {fmAscii,
     "Просмотр &ASCII файлов...",
     {},
     "Просмотр/редактирование ASCII файлов, используемых процедурами"},
    {fmErrors, "Список ошибок", QKeySequence(Qt::CTRL | Qt::Key_E),
     "Выводит список ошибок выполнения"},
    {fmPrepare, "&Режим подготовки", QKeySequence(Qt::CTRL | Qt::Key_P),
     "Переводит супервизор в режим подготовки задания"},
};

// The job menu's rows carry no hints, so its actions get no status tips.
const MenuItem kJobMenu[] = {
    {jmCopy, "&Копировать", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr},
    {jmPaste, "&Вставить", QKeySequence(Qt::CTRL | Qt::Key_V), nullptr},
    {jmSelectAll, "Выдел&ить все", QKeySequence(Qt::CTRL | Qt::Key_A), nullptr},
    {0, nullptr, {}, nullptr},
    {jmFileLayout, "&Раскладка заголовка файла", {}, nullptr},
    {jmTraceLayout, "Р&аскладка заголовка трассы", {}, nullptr},
    {0, nullptr, {}, nullptr},
    {jmInsertNumbers, "Вставить &номера файлов", QKeySequence(Qt::CTRL | Qt::Key_N), nullptr},
    {jmNumbersTable, "Вывести таблицу но&меров", {}, nullptr},
    {0, nullptr, {}, nullptr},
    {jmSave, "&Сохранить в файл", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
    {jmLoad, "&Загрузить из файла", QKeySequence(Qt::CTRL | Qt::Key_O), nullptr},
    {0, nullptr, {}, nullptr},
    {jmHelp, "Справка", {}, nullptr},
};

// The array size is deduced from the table passed by reference, so each table is walked whole
// without a separate count.
template <size_t N>
void fillMenu(QMenu* menu, QWidget* owner, const MenuItem (&items)[N], QMap<int, QAction*>& out,
              const std::function<void(int)>& handler) {
    for (const MenuItem& item : items) {
        if (item.tag == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        // The tag property lets code that holds only a QAction tell which item it is.
        action->setProperty("tag", item.tag);
        if (!item.key.isEmpty()) {
            action->setShortcut(item.key);
            action->setShortcutContext(Qt::WidgetShortcut);
            // Adding the action to the owner makes its shortcut work while the owner has the
            // focus, even when the menu is closed; WidgetShortcut limits it to that widget.
            owner->addAction(action);
        }
        if (item.hint)
            action->setStatusTip(QString::fromUtf8(item.hint));
        // The connection is tied to the menu, so it ends when the menu is destroyed; the handler
        // is copied into the lambda.
        QObject::connect(action, &QAction::triggered, menu,
                         [handler, tag = item.tag] { handler(tag); });
        // QMap::insert replaces an earlier action with the same tag, and the map is never cleared
        // here, so building both menus into one map merges their entries.
        out.insert(item.tag, action);
    }
}

} // namespace

// Fills `menu` from the file menu's table; its shortcuts are added to `owner`.
void SpvBuildFileMenu(QMenu* menu, QWidget* owner, QMap<int, QAction*>& actions,
                      const std::function<void(int)>& handler) {
    fillMenu(menu, owner, kFileMenu, actions, handler);
}

// Fills `menu` from the job menu's table in the same way.
void SpvBuildJobMenu(QMenu* menu, QWidget* owner, QMap<int, QAction*>& actions,
                     const std::function<void(int)>& handler) {
    fillMenu(menu, owner, kJobMenu, actions, handler);
}
