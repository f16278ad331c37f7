#include "widgets/limited_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace vantor;

class TestLimitedLineEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingAndPastingStopAtTheLimit()
    {
        LimitedLineEdit box(4);
        QTest::keyClicks(&box, QStringLiteral("123456"));
        QCOMPARE(box.text(), QStringLiteral("1234"));
        box.clear();
        QApplication::clipboard()->setText(QStringLiteral("987654"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QString());  // a paste that does not fit is refused whole
    }

    void loadedValuesStayWholeAndCanBeShortened()
    {
        LimitedLineEdit box(4);
        box.setText(QStringLiteral("123456"));
        QCOMPARE(box.text(), QStringLiteral("123456"));
        box.end(false);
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
