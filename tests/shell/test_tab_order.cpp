#include "core/preferences.h"
#include "editors/registration.h"
#include "shell/form_main.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QAction>
#include <QLayout>
#include <QTest>

using namespace vantor;

namespace {

// What Tab can land on, as Qt decides it: a visible, enabled control that takes the focus by
// Tab and hands it to no proxy.
bool takesTab(const QWidget* widget, const QWidget* window)
{
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()
        && widget->isEnabled() && widget->isVisibleTo(window);
}

QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> visited;
    QWidget* widget = window;
    for (int step = 0; step < 100000; ++step) {
        widget = widget->nextInFocusChain();
        if (widget == window)
            break;
        if (takesTab(widget, window))
            visited << widget;
    }
    return visited;
}

QString describe(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    const QWidget* parent = widget->parentWidget();
    return parent && !parent->objectName().isEmpty() ? parent->objectName() + QLatin1Char('/') + name : name;
}

QLayout* holding(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout* inner = holding(item->layout(), widget))
            return inner;
    }
    return nullptr;
}

// The layout that places the control itself: a group of controls that read as one.
QLayout* innermostLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent ? holding(parent->layout(), widget) : nullptr;
}

// Whether `next` comes after `previous` when reading: further down, or on the same line
// further right.
bool readsAfter(const QWidget* previous, const QWidget* next, const QWidget* window)
{
    const QRect a(previous->mapTo(window, QPoint()), previous->size());
    const QRect b(next->mapTo(window, QPoint()), next->size());
    const int sameLine = std::min(a.height(), b.height()) / 2;
    if (std::abs(a.center().y() - b.center().y()) <= sameLine)
        return b.left() > a.left();
    return b.top() > a.top();
}

} // namespace

class TestTabOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every window: Tab visits each control once, and within each group of controls (one
    // layout) it reads top to bottom, left to right.
    void everyWindowReadsInOrder_data()
    {
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"menu_Table", "menu_Character", "menu_Job", "menu_Item", "menu_Enemy",
                                  "menu_Enemy_Formation", "menu_Magic", "menu_Shop", "menu_Enemy_AI", "menu_Sprites",
                                  "menu_Palette", "menu_History", "menu_Find", "menu_About"})
            QTest::newRow(entry) << QString::fromLatin1(entry);
    }

    void everyWindowReadsInOrder()
    {
        QFETCH(QString, entry);
        preferences::store().clear();
        test::TestContext t;
        WindowRegistry windows;
        registerAllWindows(windows);
        form_Main main(t.context, windows);
        main.show();
        QVERIFY(main.openRom(t.rom.path()));
        test::child<QAction>(&main, entry)->trigger();
        QWidget* window = main.openWindow();
        QVERIFY(window);
        window->resize(window->sizeHint());
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QList<QWidget*> chain = tabChain(window);
        QVERIFY(!chain.isEmpty());
        QSet<QWidget*> expected;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (takesTab(widget, window))
                expected.insert(widget);
        }
        QCOMPARE(QSet<QWidget*>(chain.cbegin(), chain.cend()), expected);
        QCOMPARE(chain.size(), expected.size());
        for (qsizetype i = 1; i < chain.size(); ++i) {
            const QWidget* previous = chain[i - 1];
            const QWidget* next = chain[i];
            if (innermostLayout(previous) != innermostLayout(next) || !innermostLayout(next))
                continue;  // a step into the next group of controls (a frame, a column)
            QVERIFY2(readsAfter(previous, next, window),
                     qPrintable(QStringLiteral("%1 -> %2").arg(describe(previous), describe(next))));
        }
    }
};

QTEST_MAIN(TestTabOrder)
#include "test_tab_order.moc"
