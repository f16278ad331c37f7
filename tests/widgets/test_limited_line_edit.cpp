/*
 * Checks a line edit built with a four-character limit. Typed keys past the limit are refused, and
 * so is a paste that would overflow it, each with one refused signal carrying a message. Text set
 * from code is kept whole even when it is longer.
 */
#include "widgets/limited_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

using namespace vantor;

class TestLimitedLineEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingAndPastingStopAtTheLimit()
    {
        LimitedLineEdit box(4);
        QSignalSpy refusals(&box, &LimitedLineEdit::refused);
        // Only the last two of the six digits are refused, one signal each.
        QTest::keyClicks(&box, QStringLiteral("123456"));
        QCOMPARE(box.text(), QStringLiteral("1234"));
        QCOMPARE(refusals.size(), 2);
        QCOMPARE(refusals.at(0).at(0).toString(), QStringLiteral("This box takes at most 4 characters."));
        box.setText(QStringLiteral("1"));
        box.end(false);
        QApplication::clipboard()->setText(QStringLiteral("9876"));
        // 1 plus the four pasted characters would make five, so the paste is dropped whole. Into
        // an empty box the same paste fits, and no signal is added.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        // A paste that does not fit is refused whole, and said so.
        QCOMPARE(box.text(), QStringLiteral("1"));
        QCOMPARE(refusals.last().at(0).toString(), QStringLiteral("The 4 characters were not pasted: this box takes at most 4."));
        box.clear();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("9876"));
        QCOMPARE(refusals.size(), 3);
    }

    void loadedValuesStayWholeAndCanBeShortened()
    {
        LimitedLineEdit box(4);
        box.setText(QStringLiteral("123456"));
        QCOMPARE(box.text(), QStringLiteral("123456"));
        box.end(false);
        // The over-long loaded text stays as it is. Backspaces shorten it, but at four characters
        // typing is still refused.
        QTest::keyClick(&box, Qt::Key_7);
        QCOMPARE(box.text(), QStringLiteral("123456"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("1234"));
        QTest::keyClick(&box, Qt::Key_5);
        QCOMPARE(box.text(), QStringLiteral("1234"));
    }
};

QTEST_MAIN(TestLimitedLineEdit)
#include "test_limited_line_edit.moc"
