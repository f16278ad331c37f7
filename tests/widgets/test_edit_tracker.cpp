#include "widgets/edit_tracker.h"
#include "widgets/window_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vantor;

class TestEditTracker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Typing, ticking and choosing mark the window; loads (text set from code) do not; each
    // part is cleaned by its own load or save.
    void onlyTheUsersEditsMarkTheWindow()
    {
        QWidget window;
        window.setWindowTitle(titleWithFile(QStringLiteral(" Enemy Information"), QStringLiteral("/some/where/game.smc")));
        QCOMPARE(window.windowTitle(), QStringLiteral(" Enemy Information \u2013 game.smc[*]"));
        auto* first = new QWidget(&window);
        auto* second = new QWidget(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        auto* text = new QLineEdit(first);
        auto* box = new QCheckBox(first);
        auto* record = new QComboBox(second);
        auto* field = new QComboBox(second);
        for (QComboBox* selector : {record, field})
            selector->addItems({QStringLiteral("a"), QStringLiteral("b")});

        EditTracker tracker(&window);
        const int a = tracker.addArea(first);
        const int b = tracker.addArea(second, {record});
        window.show();

        text->setText(QStringLiteral("100"));  // a load
        box->setChecked(true);
        record->setCurrentIndex(1);
        QVERIFY(!window.isWindowModified());

        QTest::keyClick(text, Qt::Key_5);
        QVERIFY(window.isWindowModified());
        QVERIFY(tracker.isModified(a) && !tracker.isModified(b));
        tracker.markClean(a);
        QVERIFY(!window.isWindowModified());

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(tracker.isModified(a));
        tracker.markClean(a);

        Q_EMIT record->activated(0);  // a pick of another record is no edit
        QVERIFY(!window.isWindowModified());
        Q_EMIT field->activated(1);
        QVERIFY(tracker.isModified(b));
        tracker.markAllClean();
        QVERIFY(!window.isWindowModified());
    }
};

QTEST_MAIN(TestEditTracker)
#include "test_edit_tracker.moc"
