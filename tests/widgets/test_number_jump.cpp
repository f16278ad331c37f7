/*
 * Checks that digits typed on a non-editable combo box pick the entry with that number, with each
 * step emitted as an activation. Numbers count from the box's given first number. Digits typed
 * within the application's keyboard input interval build one number; a pause, or a number past the
 * last entry, starts again from the latest digit. Letters and editable boxes keep the box's usual
 * behaviour, and an open list selector takes digits through its list.
 */
#include "editors/encounter/open_list_selector.h"
#include "widgets/number_jump.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace vantor;

namespace {

void fill(QComboBox& box, int count)
{
    for (int i = 0; i < count; ++i)
        box.addItem(QStringLiteral("Entry %1").arg(i));
}

QList<int> activations(const QSignalSpy& spy)
{
    QList<int> entries;
    for (const QList<QVariant>& call : spy)
        entries << call.at(0).toInt();
    return entries;
}

} // namespace

class TestNumberJump : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digitsLandOnTheNumberAsAPick_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("interval");  // ms in which digits add up
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("picks");
        // Each digit activates at once, giving 1 and then 12. 2995 is past 300 entries, so 5
        // starts over. With a zero interval each digit stands alone. From 128, typing 130 lands on
        // entry 2, while the lower numbers 1, 13 and 9 pick nothing.
        QTest::newRow("digits add up") << 368 << 0 << 10000 << "12" << QList<int>{1, 12};
        QTest::newRow("past the end starts again") << 300 << 0 << 10000 << "2995" << QList<int>{2, 29, 299, 5};
        QTest::newRow("a pause starts again") << 368 << 0 << 0 << "12" << QList<int>{1, 2};
        QTest::newRow("numbers of a range") << 96 << 128 << 10000 << "130" << QList<int>{2};
        QTest::newRow("below the range") << 96 << 128 << 10000 << "9" << QList<int>{};
    }

    void digitsLandOnTheNumberAsAPick()
    {
        QFETCH(int, count);
        QFETCH(int, firstNumber);
        QFETCH(int, interval);
        QFETCH(QString, keys);
        QFETCH(QList<int>, picks);
        // The interval is application-wide, so it is restored before any comparison can end the
        // test early.
        const int savedInterval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(interval);
        QComboBox box;
        fill(box, count);
        NumberJump::install(&box, firstNumber);
        QSignalSpy activated(&box, &QComboBox::activated);
        QTest::keyClicks(&box, keys);
        QApplication::setKeyboardInputInterval(savedInterval);
        QCOMPARE(activations(activated), picks);
        QCOMPARE(box.currentIndex(), picks.isEmpty() ? 0 : picks.last());
    }

    void lettersAndEditableBoxesAreLeftAlone()
    {
        QComboBox box;
        box.addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        NumberJump::install(&box);
        QTest::keyClick(&box, Qt::Key_G);
        QCOMPARE(box.currentIndex(), 2);  // the first-letter jump still works

        QComboBox editable;
        editable.setEditable(true);
        fill(editable, 20);
        NumberJump::install(&editable);
        QSignalSpy activated(&editable, &QComboBox::activated);
        QTest::keyClicks(&editable, QStringLiteral("3"));
        // The digit goes into the box's text after "Entry 0", and no activation is emitted.
        QCOMPARE(editable.currentText(), QStringLiteral("Entry 03"));  // typed into its text
        QVERIFY(activated.isEmpty());
    }

    void anOpenListTakesDigitsThroughItsList()
    {
        OpenListSelector box;
        fill(box, 512);
        box.showEntries();
        box.setToolTip(QStringLiteral("Enemy Formation #"));
        NumberJump::install(&box);
        // Installing appends the range, 0 to count − 1, to the existing tooltip.
        QCOMPARE(box.toolTip(), QStringLiteral("Enemy Formation #\nType a number (0 to 511) to go to it"));
        QSignalSpy activated(&box, &QComboBox::activated);
        QTest::keyClicks(box.list(), QStringLiteral("300"));
        QCOMPARE(activations(activated).last(), 300);
        QCOMPARE(box.list()->currentIndex().row(), 300);
    }
};

QTEST_MAIN(TestNumberJump)
#include "test_number_jump.moc"
