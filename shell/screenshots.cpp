#include "shell/screenshots.h"

#include "core/demo_image.h"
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
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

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
    // In menu order, so the pictures follow the program.
    QStringList entries;
    for (const QAction* action : main.findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (name == QLatin1String("menu_About") || (windows.find(name) && !entries.contains(name)))
            entries << name;
    }
    for (const QString& entry : std::as_const(entries)) {
        main.findChild<QAction*>(entry)->trigger();
        QWidget* window = main.openWindow();
        if (!window)
            throw EditorError(dialogs.errors().value(0, QStringLiteral("%1 opened no window.").arg(entry)));
        pose(window, entry);
        settle();
        written << save(window, out, pictureName(entry));
        window->close();
        settle();
    }
    return written;
}

} // namespace vantor
