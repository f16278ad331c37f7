/*
 * Drives the level-table window the way a user would, through Qt Test key clicks, mouse clicks and
 * menu actions. Each test builds a Fixture, which puts HP 1200 into level 5, snapshots the ROM
 * bytes, shows the window and gives its grid the focus. Tests then check the grid text, the
 * window's modified mark, the messages the context's dialogs recorded, and the bytes changed since
 * the snapshot. The Fixture helpers take one-based rows, while direct QTableWidget calls use
 * zero-based rows. Saving is checked to write all three tables or nothing, and printing to write
 * the same text the report module builds.
 */
#include "core/report.h"
#include "editors/party/form_table.h"
#include "tables/party/level_report.h"
#include "tables/party/level_table.h"
#include "support/test_rom.h"
#include "widgets/close_keys.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using namespace vantor;

namespace {

// The level table starts every test with HP 1200 at level 5 (grid row 5).
struct Fixture {
    // The bytes are written before the window exists, so the grid loads them. B0 04 goes to entry
    // 4, at two bytes an entry, and is read low byte first as 0x04B0 = 1200, shown on row 5.
    // `original` is taken after this write, so changesSince counts only what the test itself
    // changes.
    Fixture()
    {
        t.rom.setBytes(baseHpTableOffset + 2 * 4, QByteArray::fromHex("B004"));
        original = t.rom.bytes();
        window = std::make_unique<form_Table>(t.context);
        window->show();
        // Typed keys go to the focus widget, so the window must be active before any test types.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        grid = window->findChild<QTableWidget*>(QStringLiteral("Table"));
        grid->setFocus();
    }

    // Grid row r (1..99) and column c as the window names them.
    QString cell(int row, int column) const { return grid->item(row - 1, column)->text(); }
    // select(5, 1) makes widget row 4 current, because the helpers count rows from one.
    void select(int row, int column) { grid->setCurrentCell(row - 1, column); }
    int currentRow() const { return grid->currentRow() + 1; }
    // A closed editor lingers hidden until the event loop deletes it.
    QLineEdit* editor() const
    {
        // Only a visible editor counts, so a hidden one left over from an earlier commit or cancel
        // does not look open.
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>(QStringLiteral("txtEdit"))) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    }
    // Keys go where a person's keys go: to the widget with the focus.
    void type(const QString& text)
    {
        // Focus is read again for each character: the first key opens the editor, and the later
        // keys then go into it. toLatin1 limits this to Latin-1 text such as digits.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void trigger(const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }

    // Declared before window, so the window is destroyed before the ROM image and context it was
    // built from.
    test::TestContext t;
    QByteArray original;
    std::unique_ptr<form_Table> window;
    QTableWidget* grid = nullptr;
};

} // namespace

class FormTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheThreeTables()
    {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Hp, Mp & Exp Table"));
        QCOMPARE(f.grid->rowCount(), 99);
        QStringList headers;
        for (int column = 0; column < 4; ++column)
            headers << f.grid->horizontalHeaderItem(column)->text();
        QCOMPARE(headers, (QStringList{"Level", "Hp", "Mp", "Exp"}));
        const LevelTable table = readLevelTable(f.t.rom.session());
        for (int row = 1; row <= 99; ++row) {
            QCOMPARE(f.cell(row, 0), QString::number(row));
            QCOMPARE(f.cell(row, 1), QString::number(table.baseHp[row - 1]));
            QCOMPARE(f.cell(row, 2), QString::number(table.baseMp[row - 1]));
            QCOMPARE(f.cell(row, 3), QString::number(table.experience[row - 1]));
        }
        QCOMPARE(f.cell(5, 1), QStringLiteral("1200"));
        // The level column is read-only.
        QVERIFY(!(f.grid->item(0, 0)->flags() & Qt::ItemIsEditable));

        // A wider window widens the number columns, not the level column.
        const int levelWidth = f.grid->columnWidth(0), expWidth = f.grid->columnWidth(3);
        f.window->resize(f.window->width() + 300, f.window->height());
        // QTRY waits because the new widths arrive only after the resize events are processed.
        QTRY_VERIFY(f.grid->columnWidth(3) >= expWidth + 90);
        QCOMPARE(f.grid->columnWidth(0), levelWidth);
    }

    // Every cell shows its own entry, an unchanged save rewrites the same bytes, and a new
    // value in every cell changes exactly the bytes of its entry.
    void controlMap()
    {
        struct Column {
            int column;
            qint64 table;
            int width;
        };
        // Each entry is measured from experienceTableOffset, so the block written there must hold
        // all three tables. Exp entries are three bytes wide; Hp and Mp entries are two.
        const Column columns[] = {{1, baseHpTableOffset, 2}, {2, baseMpTableOffset, 2}, {3, experienceTableOffset, 3}};
        QByteArray before(levelTablesSize, 0), after(levelTablesSize, 0);
        for (int k = 0; k < levelTablesSize; ++k) {
            before[k] = char(7 * k + 11);
            // XOR with 0xA5 changes every byte, so every byte of the block must differ after the
            // second save.
            after[k] = char(before[k] ^ 0xA5);
        }
        const auto entry = [](const QByteArray& bytes, const Column& c, int row) {
            qint64 value = 0;
            for (int i = 0; i < c.width; ++i)
                value |= qint64(quint8(bytes[c.table - experienceTableOffset + c.width * row + i])) << (8 * i);
            return QString::number(value);
        };
        test::TestContext t;
        t.rom.setBytes(experienceTableOffset, before);
        const QByteArray original = t.rom.bytes();
        // The window is built after `before` is in place, so every cell starts with its `before`
        // entry.
        form_Table window(t.context);
        auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Table"));
        for (const Column& c : columns) {
            for (int row = 0; row < 99; ++row)
                QCOMPARE(grid->item(row, c.column)->text(), entry(before, c, row));
        }
        window.findChild<QAction*>(QStringLiteral("menu_Save"))->trigger();
        // A save of unchanged cells rewrites the same bytes.
        QCOMPARE(t.rom.bytes(), original);

        for (const Column& c : columns) {
            for (int row = 0; row < 99; ++row)
                grid->item(row, c.column)->setText(entry(after, c, row));
        }
        window.findChild<QAction*>(QStringLiteral("menu_Save"))->trigger();
        QCOMPARE(t.dialogs.errors, QStringList());
        QCOMPARE(t.rom.bytes().mid(experienceTableOffset, levelTablesSize), after);
        // The count is exactly the block size: every byte of the block changed, and no byte
        // outside it did.
        QCOMPARE(t.rom.changesSince(original).size(), size_t(levelTablesSize));
    }

    // A cell the user commits marks the grid; Esc, a save and a reload leave it clean.
    void committedCellsMarkTheWindow()
    {
        Fixture f;
        QVERIFY(!f.window->isWindowModified());
        f.select(5, 1);
        f.type(QStringLiteral("9"));
        // Esc drops the typed 9, so the window stays unmodified.
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        QVERIFY(!f.window->isWindowModified());
        f.type(QStringLiteral("9"));
        QVERIFY(!f.window->isWindowModified());  // typed but not yet in the cell
        // Down commits the 9 on row 5 and moves to row 6, where the typing below happens.
        QTest::keyClick(f.editor(), Qt::Key_Down);
        QVERIFY(f.window->isWindowModified());
        f.trigger("menu_Save");
        QVERIFY(!f.window->isWindowModified());

        // With no unsaved edits, the event makes the grid read the file again. Row 6 shows entry
        // 5.
        f.t.context.events->written(nullptr);  // an undo elsewhere: a clean grid reads the file again
        QCOMPARE(f.cell(6, 1), QString::number(readLevelTable(f.t.rom.session()).baseHp[5]));
        f.type(QStringLiteral("8"));
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QVERIFY(f.window->isWindowModified());
        // The same event does not reload a grid that holds an unsaved edit.
        f.t.context.events->written(nullptr);  // edits not saved stay as typed
        QVERIFY(f.window->isWindowModified());
        QCOMPARE(f.cell(6, 1), QStringLiteral("8"));
    }

    // Esc first cancels the cell's edit; only then does it close the window.
    void escCancelsTheCellEditBeforeItClosesTheWindow()
    {
        Fixture f;
        // With the close keys installed, Esc on the grid hides the window.
        installCloseKeys(f.window.get());
        f.select(5, 1);
        f.type(QStringLiteral("9"));
        QVERIFY(f.editor());
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        QVERIFY(!f.editor());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.cell(5, 1), QStringLiteral("1200"));
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
    }

    void typedKeyReplacesDoubleClickKeeps()
    {
        Fixture f;
        f.select(5, 1);
        // A typed digit replaces the cell text, and the cursor ends after it.
        QTest::keyClick(f.grid, Qt::Key_7);
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->text(), QStringLiteral("7"));
        QCOMPARE(f.editor()->cursorPosition(), 1);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QVERIFY(!f.editor());
        QCOMPARE(f.cell(5, 1), QStringLiteral("7"));
        // Return commits without moving, unlike Down.
        QCOMPARE(f.currentRow(), 5);

        f.select(6, 3);
        const QString before = f.cell(6, 3);
        const QRect area = f.grid->visualRect(f.grid->currentIndex());
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, area.center());
        // A double-click opens the editor on the cell's own text, with the cursor at the end and
        // nothing selected.
        QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, area.center());
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->text(), before);
        QCOMPARE(f.editor()->cursorPosition(), before.size());
        QVERIFY(!f.editor()->hasSelectedText());
        f.type(QStringLiteral("99"));
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        QVERIFY(!f.editor());
        QCOMPARE(f.cell(6, 3), before);

        // Leaving the cell with the mouse commits.
        QTest::keyClick(f.grid, Qt::Key_4);
        // Key 4 opened an editor on row 6. Clicking widget row 8, which is row 9, commits the 4
        // and moves the current row there.
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->model()->index(8, 1)).center());
        QVERIFY(!f.editor());
        QCOMPARE(f.cell(6, 3), QStringLiteral("4"));
        QCOMPARE(f.currentRow(), 9);
    }

    void controlKeysStartWithTheCellText_data()
    {
        // Each of these keys opens the editor on the cell's text instead of replacing it.
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }
    void controlKeysStartWithTheCellText()
    {
        QFETCH(int, key);
        Fixture f;
        f.select(5, 1);
        QTest::keyClick(f.grid, Qt::Key(key));
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->text(), QStringLiteral("1200"));
        QCOMPARE(f.editor()->cursorPosition(), 4);
    }

    void upAndDownCommitAndMove_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowAfter");
        QTest::newRow("down") << 5 << int(Qt::Key_Down) << 6;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 4;
        // Down on the last row and Up on the first still commit, but the current row stays where
        // it is.
        QTest::newRow("down from the last row") << 99 << int(Qt::Key_Down) << 99;
        QTest::newRow("up from the first row") << 1 << int(Qt::Key_Up) << 1;
        // Tab leaves the editor for the grid: a commit, no move, no further edit.
        QTest::newRow("tab") << 5 << int(Qt::Key_Tab) << 5;
        QTest::newRow("backtab") << 5 << int(Qt::Key_Backtab) << 5;
    }
    void upAndDownCommitAndMove()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, rowAfter);
        Fixture f;
        f.select(row, 2);
        f.type(QStringLiteral("123456789"));  // the editor takes eight
        QTest::keyClick(f.editor(), Qt::Key(key));
        QVERIFY(!f.editor());
        QCOMPARE(f.cell(row, 2), QStringLiteral("12345678"));
        QCOMPARE(f.currentRow(), rowAfter);
        QCOMPARE(f.grid->currentColumn(), 2);
        // After the commit the grid holds the focus, so further keys move through the grid instead
        // of editing.
        QVERIFY(f.grid->hasFocus());
    }

    void saveWritesTheWholeTable()
    {
        Fixture f;
        f.trigger("menu_Save");
        QCOMPARE(f.t.dialogs.notices, QStringList{QStringLiteral("The table has been saved")});
        // A save with no edits changes no byte.
        QVERIFY(f.t.rom.changesSince(f.original).empty());

        // An edit still open when Save comes by shortcut counts.
        f.select(1, 3);
        // 65536 is 0x010000, which is written low byte first as 00 00 01.
        f.type(QStringLiteral("65536"));
        QVERIFY(f.editor());
        f.trigger("menu_Save");
        // Only the third byte is expected to change, so the file's first two bytes for this entry
        // already match.
        const std::map<qint64, quint8> expected = {{experienceTableOffset + 2, 0x01}};
        QCOMPARE(f.t.rom.changesSince(f.original), expected);
        QVERIFY(!f.editor());
    }

    void refusedSaveWritesNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Exp holds 24 bits (at most 16777215), and Hp and Mp hold 16 bits (at most 65535). Widget
        // row 16 is reported as Row 17.
        QTest::newRow("experience above 24 bits") << 3 << "16777216" << "Row 17, Exp: 16777216 is above 16777215";
        QTest::newRow("negative hp") << 1 << "-4" << "Row 17, Hp: -4 is negative";
        QTest::newRow("mp above 16 bits") << 2 << "65536" << "Row 17, Mp: 65536 is above 65535";
        QTest::newRow("not a number") << 2 << "x" << "Row 17, Mp: 'x' is not a number";
    }
    void refusedSaveWritesNothing()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        // A valid change on row 1 is refused along with the bad cell, so checking finishes before
        // anything is written.
        f.grid->item(0, 3)->setText(QStringLiteral("1"));  // an earlier cell changed too
        f.grid->item(16, column)->setText(text);
        f.trigger("menu_Save");
        QCOMPARE(f.t.dialogs.errors, QStringList{message});
        QVERIFY(f.t.dialogs.notices.isEmpty());
        QCOMPARE(f.t.rom.bytes(), f.original);
    }

    void dumpAndNotes()
    {
        Fixture f;
        const QString path = f.t.rom.tempPath(QStringLiteral("levels.txt"));
        // The queued path answers the save dialog that Print opens.
        f.t.dialogs.saveAnswers.enqueue(path);
        f.trigger("menu_Print");
        const QByteArray written = test::readFile(path);
        QCOMPARE(written, reportBytes(levelReport(f.t.rom.session())));  // as `vantor-cli dump levels`
        // 495 = 99 levels × 5 lines (Level, Hp, Mp, Exp and a blank line).
        QCOMPARE(written.count("\r\n"), 495);

        // The edit is left unsaved. The printout below shows 31, so Print reads the grid.
        f.grid->item(4, 2)->setText(QStringLiteral("31"));
        f.t.dialogs.saveAnswers.enqueue(path);
        f.trigger("menu_Print");
        const QStringList lines = QString::fromLatin1(test::readFile(path)).split(QStringLiteral("\r\n"));
        const QString experience = QString::number(readLevelTable(f.t.rom.session()).experience[4]);
        QCOMPARE(lines.mid(20, 5), (QStringList{"Level:        5", "   Hp:     1200", "   Mp:       31",
                                                "  Exp: " + experience.rightJustified(8), QString()}));

        f.trigger("menu_Notes");
        QCOMPARE(f.t.dialogs.notices.last(),
                 QStringLiteral("The Hp & Mp values on the list are BASE values.\r\n"
                                "If you want to calculate the ACTUAL values then:\r\n"
                                "\r\n"
                                "HP = (Base HP * (Vitality+32)) / 32\r\n"
                                "MP = (Base MP * (Magic Power+32)) / 32\r\n"
                                "\r\n"
                                "Bonuses to Vitality or Magic Power due to equipment are not added."));
    }
};

// QTEST_MAIN provides the QApplication and runs every private slot as a test.
QTEST_MAIN(FormTableTest)
#include "test_form_table.moc"
