#include "support/scripted_dialogs.h"
#include "widgets/edit_tracker.h"
#include "widgets/window_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <stdexcept>

using namespace vantor;

namespace {

// What a record holds in the "file", and a window part that shows it: HP and MP boxes with
// labels, a tick, a selector and a pair of option buttons.
struct Record {
    QString hp = QStringLiteral("900");
    QString mp = QStringLiteral("10");
    bool boss = false;
    int element = 0;
    QString noElement = QStringLiteral("None");  // an entry name, which writes can rename
    bool fly = false;
};

struct RecordView {
    QWidget window;
    QLineEdit* hp = new QLineEdit;
    QLineEdit* mp = new QLineEdit;
    QCheckBox* boss = new QCheckBox(QStringLiteral("&Boss"));
    QComboBox* element = new QComboBox;
    QRadioButton* walk = new QRadioButton(QStringLiteral("Walks"));
    QRadioButton* fly = new QRadioButton(QStringLiteral("Flies"));
    test::ScriptedDialogs dialogs;
    EditTracker tracker{&window, dialogs};
    Record file;
    int area = 0;

    RecordView()
    {
        window.setWindowTitle(QStringLiteral("Enemy[*]"));
        auto* form = new QFormLayout(&window);
        form->addRow(QStringLiteral("&HP:"), hp);
        form->addRow(QStringLiteral("MP:"), mp);
        form->addRow(boss);
        element->addItems({QStringLiteral("None"), QStringLiteral("Fire"), QStringLiteral("Ice")});
        element->setAccessibleName(QStringLiteral("Element"));
        form->addRow(element);
        form->addRow(walk, fly);
        area = tracker.addArea(&window);
        tracker.describeArea(area, [] { return QStringLiteral("Enemy 3 Bat"); }, [] { return true; });
        load();
        window.show();
    }
    void load()
    {
        hp->setText(file.hp);
        mp->setText(file.mp);
        boss->setChecked(file.boss);
        element->setItemText(0, file.noElement);
        element->setCurrentIndex(file.element);
        (file.fly ? fly : walk)->setChecked(true);
        tracker.markClean(area);
    }
    void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void reload()
    {
        tracker.reloadKeepingEdits(area, [this] { load(); });
    }
};

} // namespace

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

    // A write elsewhere to fields not edited here shows; every edit here stays, unasked, and
    // the window stays marked against what the file now holds.
    void aReloadKeepsEditsOnFieldsTheWriteLeftAlone()
    {
        RecordView view;
        view.type(view.hp, QStringLiteral("1200"));
        view.boss->click();
        view.fly->click();
        view.element->setCurrentIndex(1);
        Q_EMIT view.element->activated(1);
        view.file.mp = QStringLiteral("20");
        view.file.noElement = QStringLiteral("Nothing");
        view.reload();

        QVERIFY(view.dialogs.questions.isEmpty());
        QCOMPARE(view.hp->text(), QStringLiteral("1200"));
        QVERIFY(view.boss->isChecked());
        QVERIFY(view.fly->isChecked() && !view.walk->isChecked());
        QCOMPARE(view.mp->text(), QStringLiteral("20"));
        QCOMPARE(view.element->currentIndex(), 1);
        QCOMPARE(view.element->itemText(0), QStringLiteral("Nothing"));
        QVERIFY(view.window.isWindowModified());

        // Undoing the edits by hand leaves the file's values, which are now the clean ones; the
        // box's own undo goes back to the file's value.
        view.hp->undo();
        QCOMPARE(view.hp->text(), QStringLiteral("900"));
        view.boss->click();
        view.walk->click();
        view.element->setCurrentIndex(0);
        Q_EMIT view.element->activated(0);
        QVERIFY(!view.window.isWindowModified());

        // With nothing typed a reload is a plain load.
        view.file.hp = QStringLiteral("1");
        view.reload();
        QCOMPARE(view.hp->text(), QStringLiteral("1"));
        QVERIFY(!view.window.isWindowModified() && view.dialogs.questions.isEmpty());
    }

    // A field changed here and there to different values is asked about once, naming each
    // such field with both values; the same value on both sides is no question.
    void aFieldChangedOnBothSidesIsAskedAbout_data()
    {
        QTest::addColumn<QString>("fileHp");
        QTest::addColumn<QString>("fileMp");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("mp");
        QTest::addColumn<bool>("modified");
        const QString one = QStringLiteral("In Enemy 3 Bat, HP was changed in the file since it was loaded: "
                                           "950 there, 1200 here. Keep yours or take the file's?");
        const QString two = QStringLiteral("In Enemy 3 Bat, these fields were changed in the file since they were "
                                           "loaded:\nHP: 950 there, 1200 here\nMP: empty there, 15 here\n"
                                           "Keep yours or take the file's?");
        QTest::newRow("keep mine") << "950" << "10" << QList<int>{1} << one << "1200" << "15" << true;
        QTest::newRow("take the file's") << "950" << "10" << QList<int>{0} << one << "950" << "15" << true;
        QTest::newRow("Esc keeps mine") << "950" << "10" << QList<int>{} << one << "1200" << "15" << true;
        QTest::newRow("same value on both") << "1200" << "10" << QList<int>{} << QString() << "1200" << "15" << true;
        QTest::newRow("all the same") << "1200" << "15" << QList<int>{} << QString() << "1200" << "15" << false;
        QTest::newRow("two fields, take") << "950" << "" << QList<int>{0} << two << "950" << "" << false;
        QTest::newRow("two fields, keep") << "950" << "" << QList<int>{1} << two << "1200" << "15" << true;
    }
    void aFieldChangedOnBothSidesIsAskedAbout()
    {
        QFETCH(QString, fileHp);
        QFETCH(QString, fileMp);
        QFETCH(QList<int>, answers);
        QFETCH(QString, question);
        RecordView view;
        view.type(view.hp, QStringLiteral("1200"));
        view.type(view.mp, QStringLiteral("15"));
        view.boss->click();  // a tick here: no question, whatever the file says
        view.file.hp = fileHp;
        view.file.mp = fileMp;
        view.file.boss = true;
        for (int answer : answers)
            view.dialogs.choiceAnswers << answer;
        view.reload();

        QCOMPARE(view.dialogs.questions, question.isEmpty() ? QStringList{} : QStringList{question});
        QTEST(view.hp->text(), "hp");
        QTEST(view.mp->text(), "mp");
        QVERIFY(view.boss->isChecked());
        QTEST(view.window.isWindowModified(), "modified");
    }

    // Table cells count one by one: an edited cell stays beside a cell the write changed; a
    // cell changed on both sides is named by its column and row.
    void tableCellsAreKeptOneByOne()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Levels[*]"));
        auto* grid = new QTableWidget(3, 2, &window);
        grid->setHorizontalHeaderLabels({QStringLiteral("Level"), QStringLiteral("Hp")});
        test::ScriptedDialogs dialogs;
        EditTracker tracker(&window, dialogs);
        const int area = tracker.addArea(&window);
        QList<QStringList> file = {{"1", "10"}, {"2", "20"}, {"3", "30"}};
        const auto load = [&] {
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 2; ++column)
                    grid->setItem(row, column, new QTableWidgetItem(file[row][column]));
            }
            tracker.markClean(area);
        };
        load();
        grid->item(0, 1)->setText(QStringLiteral("15"));  // what an edit in the cell does
        grid->item(2, 1)->setText(QStringLiteral("35"));
        QVERIFY(window.isWindowModified());
        file[1][1] = QStringLiteral("25");
        file[2][1] = QStringLiteral("33");
        dialogs.choiceAnswers << 1;
        tracker.reloadKeepingEdits(area, load);

        QCOMPARE(dialogs.questions, QStringList{"Hp in row 3 was changed in the file since it was loaded: "
                                                "33 there, 35 here. Keep yours or take the file's?"});
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("15"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("25"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("35"));
        QVERIFY(window.isWindowModified());
    }

    // A reload that fails before it has shown the record leaves what was shown, edits and
    // all, and says so.
    void aFailedReloadKeepsWhatWasShown()
    {
        RecordView view;
        view.type(view.hp, QStringLiteral("1200"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, view.tracker.reloadKeepingEdits(view.area, [&] {
            view.hp->setText(QStringLiteral("7"));
            view.mp->setText(QStringLiteral("7"));
            throw std::runtime_error("unreadable");
        }));
        QCOMPARE(view.hp->text(), QStringLiteral("1200"));
        QCOMPARE(view.mp->text(), QStringLiteral("10"));
        QVERIFY(view.window.isWindowModified());
    }
};

QTEST_MAIN(TestEditTracker)
#include "test_edit_tracker.moc"
