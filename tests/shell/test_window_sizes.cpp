/*
 * Builds each window (the main window, About, History, Find, or an editor made by the registry's
 * factory for a menu name), shows it, and checks that its size hint, minimum size hint and actual
 * size each fit within 1,340 x 700, a 1,366 x 768 screen less the window frame, title bar and
 * panel.
 */
#include "editors/registration.h"
#include "find/form_find.h"
#include "history/form_history.h"
#include "shell/form_about.h"
#include "shell/form_main.h"
#include "support/test_rom.h"

#include <QTest>

using namespace vantor;

// Every window fits a 1,366 x 768 laptop screen with room for its frame and the panel.
class TestWindowSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWindowFitsASmallScreen_data()
    {
        QTest::addColumn<QString>("menu");
        for (const char* menu : {"menu_Table", "menu_Character", "menu_Job", "menu_Item", "menu_Enemy",
                                 "menu_Enemy_Formation", "menu_Magic", "menu_Shop", "menu_Enemy_AI", "menu_Sprites",
                                 "menu_Palette", "main", "about", "history", "find"})
            QTest::newRow(menu) << QString::fromLatin1(menu);
    }
    void everyWindowFitsASmallScreen()
    {
        QFETCH(QString, menu);
        test::TestContext t;
        WindowRegistry windows;
        registerAllWindows(windows);
        std::unique_ptr<QWidget> window;
        // Four names are built directly; every other name is looked up in the registry, and the
        // widget its factory returns is owned by the unique_ptr.
        if (menu == QLatin1String("main"))
            window = std::make_unique<form_Main>(t.context, windows);
        else if (menu == QLatin1String("about"))
            window = std::make_unique<form_About>();
        else if (menu == QLatin1String("history"))
            window = std::make_unique<form_History>(t.context);
        else if (menu == QLatin1String("find"))
            window = std::make_unique<form_Find>(t.context);
        else
            window.reset((*windows.find(menu))(t.context));
        // The window is shown before its sizes are read, so size() is the size it actually gets on
        // screen.
        window->show();
        const QSize screen(1366 - 26, 768 - 68);  // less the frame, the title bar and a panel
        for (const QSize size : {window->sizeHint(), window->minimumSizeHint(), window->size()}) {
            // All three sizes must fit; a failure reports the one that does not as width x height.
            QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        }
    }
};

QTEST_MAIN(TestWindowSizes)
#include "test_window_sizes.moc"
