#include "shell/screenshots.h"

#include "tables/demo_image.h"
#include "core/editor_context.h"
#include "core/editor_error.h"
#include "core/rom_session.h"
#include "shell/form_main.h"
#include "shell/unattended_dialogs.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

namespace vantor {

namespace {

// Lets a window that was just shown lay itself out and paint, and deletes closed ones.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString save(QWidget* window, const QDir& directory, const QString& name)
{
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path, "PNG"))
        throw EditorError(QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(path)));
    return path;
}

void poseFind(QWidget* window);
void poseWorldMap(QWidget* window);

// Windows that show their picture only after a pick get one, made as a user makes it,
// so the pictures show what the window is for.
void pose(QWidget* window, const QString& menuObjectName)
{
    const struct {
        const char* menu;
        const char* selector;
        int row;
    } picks[] = {
        {"menu_Item", "cbItemWeapon", 13},
        {"menu_Enemy", "cbName", 5},
        {"menu_Enemy_AI", "cbName", 5},
    };
    for (const auto& pick : picks) {
        if (menuObjectName != QLatin1String(pick.menu))
            continue;
        auto* selector = window->findChild<QComboBox*>(QLatin1String(pick.selector));
        if (!selector || pick.row >= selector->count())
            continue;
        selector->setCurrentIndex(pick.row);
        Q_EMIT selector->activated(pick.row);
    }
    if (menuObjectName == QLatin1String("menu_Find"))
        poseFind(window);
    if (menuObjectName == QLatin1String("menu_Enemy_Formation"))
        poseWorldMap(window);
}

// A cell clicked on the world map, and the grid with every cell's group number.
void poseWorldMap(QWidget* window)
{
    if (QWidget* map = window->findChild<QWidget*>(QStringLiteral("PictureWorld"))) {
        const QPointF cell(map->width() * 4.5 / 8, map->height() * 3.5 / 8);
        QMouseEvent release(QEvent::MouseButtonRelease, cell, map->mapToGlobal(cell), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(map, &release);
    }
    if (auto* grid = window->findChild<QAction*>(QStringLiteral("menu_Toggle_Grid")))
        grid->trigger();
}

// A search that finds records of several kinds, with an item that is sold and dropped picked.
void poseFind(QWidget* window)
{
    auto* text = window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* results = window->findChild<QTreeView*>(QStringLiteral("treeResults"));
    if (!text || !results)
        return;
    text->setText(QStringLiteral("ember"));
    const QAbstractItemModel* model = results->model();
    for (int heading = 0; heading < model->rowCount(); ++heading) {
        const QModelIndex parent = model->index(heading, 0);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (model->index(row, 1, parent).data().toString() == QLatin1String("Ember Shard"))
                results->setCurrentIndex(model->index(row, 0, parent));
        }
    }
}

// Saves made as a user makes them, so the History window has entries to show: an enemy and
// a spell saved, the checksum fixed, and that fix undone.
void recordEdits(form_Main& main)
{
    const auto saveWith = [&](const char* menu, const char* box, const QString& value) {
        QWidget* window = main.openEditor(QLatin1String(menu));
        if (!window)
            return;
        pose(window, QLatin1String(menu));
        if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(box)))
            edit->setText(value);
        if (auto* save = window->findChild<QAction*>(QStringLiteral("menu_Save")))
            save->trigger();
        window->close();
        settle();
    };
    saveWith("menu_Enemy", "txtHP", QStringLiteral("250"));
    saveWith("menu_Magic", "txtMP", QStringLiteral("12"));
    for (const char* entry : {"menu_Fix_Checksum", "menu_Undo"}) {
        if (auto* action = main.findChild<QAction*>(QLatin1String(entry)); action && action->isEnabled())
            action->trigger();
    }
    settle();
}

// "menu_Enemy_Formation" -> "enemy_formation"
QString pictureName(const QString& menuObjectName)
{
    QString name = menuObjectName;
    name.remove(0, int(qstrlen("menu_")));
    return name.toLower();
}

} // namespace

QStringList takeScreenshots(const WindowRegistry& windows, const QString& directory)
{
    QDir out(directory);
    if (!out.mkpath(QStringLiteral(".")))
        throw EditorError(QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(directory)));

    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EditorError(QStringLiteral("Cannot make a temporary folder for the demo image."));
    // Windows that remember their places must not write into the user's own settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, scratch.filePath(QStringLiteral("settings")));
    const QString image = scratch.filePath(QStringLiteral("demo.smc"));
    writeDemoImage(image);

    RomSession session;
    UnattendedDialogs dialogs;
    EditorContext context{session, dialogs, {}};
    form_Main main(context, windows);
    main.show();
    if (!main.openRom(image))
        throw EditorError(dialogs.errors().value(0, QStringLiteral("The demo image cannot be opened.")));
    settle();

    QStringList written{save(&main, out, QStringLiteral("main"))};
    recordEdits(main);
    // In menu order, so the pictures follow the program. History, Find and About are the main
    // window's own; the rest come from the registry.
    const QStringList ownWindows{QStringLiteral("menu_History"), QStringLiteral("menu_Find"), QStringLiteral("menu_About")};
    QStringList entries;
    for (const QAction* action : main.findChildren<QAction*>()) {
        const QString name = action->objectName();
        if ((ownWindows.contains(name) || windows.find(name)) && !entries.contains(name))
            entries << name;
    }
    for (const QString& entry : std::as_const(entries)) {
        main.findChild<QAction*>(entry)->trigger();
        QWidget* window = main.openWindow();
        if (!window)
            throw EditorError(dialogs.errors().value(0, QStringLiteral("%1 opened no window.").arg(entry)));
        pose(window, entry);
        // The offscreen screen is small, and Qt opens a window at no more than two thirds of
        // it; the picture shows the window at the size it asks for.
        window->resize(window->size().expandedTo(window->sizeHint()));
        settle();
        written << save(window, out, pictureName(entry));
        window->close();
        settle();
    }
    return written;
}

} // namespace vantor
