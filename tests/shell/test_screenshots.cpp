/*
 * Runs takeScreenshots over a registry filled by registerAllWindows and checks the returned image
 * files in order. Each image must be at least 200 by 150, must keep more than eight colours after
 * reduction to an 8-bit palette, and the file names must match the expected list. The second test
 * registers only an Enemy entry whose factory throws, and checks that the EditorError leaves
 * takeScreenshots after main.png is written but before enemy.png.
 */
#include "core/editor_error.h"
#include "editors/registration.h"
#include "shell/screenshots.h"
#include "widgets/window_registry.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;

class TestScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWindowOnTheDemoImage()
    {
        WindowRegistry windows;
        registerAllWindows(windows);
        QTemporaryDir dir;
        // The output path is two folders deep inside a new temporary folder, so takeScreenshots
        // must create the missing folders itself.
        const QString out = dir.filePath(QStringLiteral("new/folder"));
        const QStringList written = takeScreenshots(windows, out);

        QStringList names;
        for (const QString& path : written) {
            names << QFileInfo(path).fileName();
            const QImage picture(path);
            // The path is passed as the failure message so a failed check names the image at
            // fault.
            QVERIFY2(picture.width() >= 200 && picture.height() >= 150, qPrintable(path));
            // A window that drew nothing is one flat colour.
            QVERIFY2(picture.convertToFormat(QImage::Format_Indexed8).colorCount() > 8, qPrintable(path));
        }
        // The main window, every window its menus open, in menu order, and the About box.
        QCOMPARE(names, (QStringList{QStringLiteral("main.png"), QStringLiteral("table.png"), QStringLiteral("character.png"),
                                     QStringLiteral("job.png"), QStringLiteral("item.png"), QStringLiteral("enemy.png"),
                                     QStringLiteral("enemy_formation.png"), QStringLiteral("magic.png"), QStringLiteral("shop.png"),
                                     QStringLiteral("history.png"), QStringLiteral("find.png"), QStringLiteral("enemy_ai.png"),
                                     QStringLiteral("sprites.png"), QStringLiteral("palette.png"), QStringLiteral("about.png")}));
    }

    void aWindowThatCannotOpenStopsTheRun()
    {
        WindowRegistry windows;
        // This factory ignores the context and always throws, standing for a record that cannot be
        // shown.
        windows.add(QStringLiteral("menu_Enemy"), [](EditorContext&) -> QWidget* {
            throw EditorError(QStringLiteral("Enemy 0 cannot be shown"));
        });
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(EditorError, takeScreenshots(windows, dir.path()));
        // main.png exists, so the main window is captured before any registered window, and files
        // written before the throw stay on disk.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("main.png"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("enemy.png"))));
    }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
