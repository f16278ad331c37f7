#include "support/scripted_dialogs.h"
#include "widgets/edit_tracker.h"
#include "widgets/window_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <array>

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

        test::ScriptedDialogs dialogs;
        EditTracker tracker(&window, dialogs);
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
        field->setCurrentIndex(1);
        Q_EMIT field->activated(1);
        QVERIFY(tracker.isModified(b));
        tracker.markAllClean();
        QVERIFY(!window.isWindowModified());
    }

    // A window with parts saved apart names each changed part in one question; Save saves each
    // of them in turn and stops at the first that is refused.
    // After a save the typing before it is not the box's to undo: Ctrl+Z goes on to the
    // image's undo, which takes the save back. The text and its place stay as they were.
    void aSaveEndsTheBoxesOwnUndo()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Enemy[*]"));
        auto* text = new QLineEdit(&window);
        test::ScriptedDialogs dialogs;
        EditTracker tracker(&window, dialogs);
        const int area = tracker.addArea(&window);
        QTest::keyClicks(text, "900");
        text->setCursorPosition(1);
        QVERIFY(text->isUndoAvailable());
        tracker.markClean(area);
        QVERIFY(!text->isUndoAvailable());
        QCOMPARE(text->text(), QStringLiteral("900"));
        QCOMPARE(text->cursorPosition(), 1);
        QVERIFY(!tracker.isModified(area));
    }

    void theQuestionNamesEachChangedPart()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Item Properties[*]"));
        std::array<QLineEdit*, 3> boxes{};
        auto* layout = new QVBoxLayout(&window);
        test::ScriptedDialogs dialogs;
        EditTracker tracker(&window, dialogs);
        QStringList saved;
        bool refuse = true;
        const char* names[] = {"Weapon 3 Twig", "Armour 130 Cap", "Item 200 Tonic"};
        for (int k = 0; k < 3; ++k) {
            auto* part = new QWidget;
            layout->addWidget(part);
            boxes[k] = new QLineEdit(part);
            const int area = tracker.addArea(part);
            tracker.describeArea(area, [&names, k] { return QString::fromLatin1(names[k]); }, [&, k, area] {
                if (k == 1 && refuse)
                    return false;
                saved << QString::fromLatin1(names[k]);
                tracker.markClean(area);
                return true;
            });
        }
        window.show();
        QVERIFY(tracker.settle());  // nothing changed: nothing asked
        QTest::keyClicks(boxes[0], "1");
        QTest::keyClicks(boxes[2], "2");
        QTest::keyClicks(boxes[1], "3");
        QCOMPARE(EditTracker::question({"A", "B", "C"}), QStringLiteral("Save the changes to A, B and C?"));

        dialogs.choiceAnswers << 0;
        QVERIFY(!tracker.settle());
        QCOMPARE(dialogs.questions, QStringList{"Save the changes to Weapon 3 Twig, Armour 130 Cap and Item 200 Tonic?"});
        QCOMPARE(saved, QStringList{"Weapon 3 Twig"});
        QVERIFY(tracker.isModified(1) && tracker.isModified(2));

        refuse = false;
        dialogs.choiceAnswers << 0;
        QVERIFY(tracker.settle({2, 1}));
        QCOMPARE(dialogs.questions.last(), QStringLiteral("Save the changes to Item 200 Tonic and Armour 130 Cap?"));
        QVERIFY(!window.isWindowModified());

        QTest::keyClicks(boxes[0], "4");
        QVERIFY(tracker.settle({1}));  // only the parts asked about count
        QVERIFY(!window.close());       // Cancel, the default
        QVERIFY(window.isVisible());
        dialogs.choiceAnswers << 1;
        QVERIFY(window.close());
        QCOMPARE(saved.size(), 3);
    }
};

QTEST_MAIN(TestEditTracker)
#include "test_edit_tracker.moc"
