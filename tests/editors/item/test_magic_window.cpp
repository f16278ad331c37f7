/*
 * Drives the magic editor window through its named child controls against a writable test image.
 * Each test checks that a spell's 8-byte record, at spellBase + 8 × spell, shows in the right
 * controls, and that saves write only the edited bits. It also checks that out-of-range values
 * refuse the whole save, and covers the modified mark, unreadable picks and the text dump.
 * MagicWindow owns a fresh test context and a window built on it, one per test, so no state
 * crosses tests. Picks go through choose and saves through the Save action, so both run the
 * window's own slots.
 */
#include "catalogue/name_table.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "editors/item/form_magic.h"
#include "editors/registration.h"
#include "support/controls.h"
#include "support/control_map.h"
#include "support/test_rom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace vantor;

namespace {

// Image offset of spell 0's record; spell n's eight bytes start at spellBase + 8 × n, so spell 40
// begins at spellBase + 320.
constexpr qint64 spellBase = 0x110B80;

// test is declared before window, so the context exists when the window is built from it and is
// destroyed after the window.
struct MagicWindow {
    test::TestContext test;
    std::unique_ptr<form_Magic> window = std::make_unique<form_Magic>(test.context);

    template <typename T>
    T* find(const QString& name) const
    {
        return test::child<T>(window.get(), name);
    }
    QString text(const QString& name) const { return find<QLineEdit>(name)->text(); }
    bool checked(const QString& name) const { return find<QCheckBox>(name)->isChecked(); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so the
    // signal is emitted by hand to reach the window's pick handling.
    void choose(const QString& selector, int entry) const
    {
        QComboBox* box = find<QComboBox>(selector);
        box->setCurrentIndex(entry);
        Q_EMIT box->activated(entry);
    }
    void save() const { find<QAction>(QStringLiteral("menu_Save"))->trigger(); }
};

} // namespace

class TestMagicWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnSpellZero()
    {
        MagicWindow w;
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Magic Editor"));
        QCOMPARE(w.window->currentSpell(), 0);
        // 256 spells, and 128 attack-formula entries: the range of the 7-bit field under mask 0x7F
        // in byte 4.
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbMagic"))->count(), 256);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbAF"))->count(), 128);
        // txtParameter2 shows byte 6 of spell 0's record in decimal.
        QCOMPARE(w.text(QStringLiteral("txtParameter2")), QString::number(w.test.rom.byteAt(spellBase + 6)));
        QCOMPARE(w.find<QCheckBox>(QStringLiteral("CheckM(6)"))->text(), QStringLiteral("Learnable"));
        // Byte 2's bit 3 has no checkbox; controlMap and formulaByteAndHiddenBit check that saves
        // keep it anyway.
        QVERIFY(!w.window->findChild<QCheckBox*>(QStringLiteral("CheckM(3)")));
        QCOMPARE(w.find<QAction>(QStringLiteral("menu_Save"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(w.find<QAction>(QStringLiteral("menu_Dump"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    }

    void hitsAndLearnable()
    {
        MagicWindow w;
        // Byte 2 of spell 40. With 0x42 the low three bits hold 2, shown as 2 + 1 = 3 hits; bit 6
        // (0x40) ticks CheckM(6) and bit 7 is clear.
        const qint64 byte2 = spellBase + 8 * 40 + 2;
        w.test.rom.setByte(byte2, 0x42);
        w.choose(QStringLiteral("cbMagic"), 40);
        QCOMPARE(w.window->currentSpell(), 40);
        QCOMPARE(w.text(QStringLiteral("txtHits")), QStringLiteral("3"));
        QVERIFY(w.checked(QStringLiteral("CheckM(6)")));
        QVERIFY(!w.checked(QStringLiteral("CheckM(7)")));

        // An unchanged save rewrites the same values, so the image compares equal and only the
        // notice appears.
        const QByteArray before = w.test.rom.bytes();
        w.save();
        QCOMPARE(w.test.rom.bytes(), before);
        QCOMPARE(w.test.dialogs.notices, QStringList{QStringLiteral("The CURRENT Magic has been saved")});

        // Each typed count replaces only the low three bits with count − 1 and keeps 0x40: 1 gives
        // 0x40, 8 gives 0x47, and 2.5 is expected to save as 2 hits, 0x41.
        const std::pair<const char*, int> typed[] = {{"1", 0x40}, {"8", 0x47}, {"2.5", 0x41}};
        for (const auto& [hits, expected] : typed) {
            w.find<QLineEdit>(QStringLiteral("txtHits"))->setText(QString::fromLatin1(hits));
            w.save();
            QCOMPARE(int(w.test.rom.byteAt(byte2)), expected);
        }
    }

    // Nothing is wrapped into its bits: the save names the field and its range, writes nothing.
    void valuesOutsideTheirBitsAreRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Hits take three bits plus one, so 1 to 8; MP takes seven bits, 0 to 127; parameter 3
        // takes a whole byte, 0 to 255.
        QTest::newRow("hits 0") << "txtHits" << "0" << "# of hits: 0 is below 1";
        QTest::newRow("hits 9") << "txtHits" << "9" << "# of hits: 9 is above 8";
        QTest::newRow("hits -7") << "txtHits" << "-7" << "# of hits: -7 is negative";
        QTest::newRow("MP 128") << "txtMP" << "128" << "MP used: 128 is above 127";
        QTest::newRow("MP 200") << "txtMP" << "200" << "MP used: 200 is above 127";
        QTest::newRow("MP -1") << "txtMP" << "-1" << "MP used: -1 is negative";
        QTest::newRow("parameter 3 256") << "txtParameter3" << "256" << "Parameter 3: 256 is above 255";
    }
    void valuesOutsideTheirBitsAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MagicWindow w;
        // Flips a target flag first, so the save carries a real edit besides the bad field, and
        // the refusal must drop that edit too.
        w.find<QCheckBox>(QStringLiteral("CheckT(0)"))->setChecked(!w.checked(QStringLiteral("CheckT(0)")));
        w.find<QLineEdit>(box)->setText(text);
        const QByteArray before = w.test.rom.bytes();
        w.save();
        QCOMPARE(w.test.rom.bytes(), before);
        QCOMPARE(w.test.dialogs.errors, QStringList{message});
        QVERIFY(w.test.dialogs.notices.isEmpty());
    }

    void editsMarkTheWindowUntilSavedOrReloaded()
    {
        MagicWindow w;
        // The [*] placeholder gives the modified mark a place in the title; Qt warns when the mark
        // is set on a title without one.
        w.window->setWindowTitle(QStringLiteral("Magic Editor[*]"));
        w.choose(QStringLiteral("cbMagic"), 3);  // a pick loads, it is no edit
        QVERIFY(!w.window->isWindowModified());
        w.choose(QStringLiteral("cbAF"), 9);
        QVERIFY(w.window->isWindowModified());
        w.save();
        QVERIFY(!w.window->isWindowModified());
        w.find<QCheckBox>(QStringLiteral("CheckCR"))->click();
        QVERIFY(w.window->isWindowModified());
        // Answer 1 chooses Discard in the unsaved-changes question raised by the next pick, which
        // then loads spell 4 and clears the mark.
        w.test.dialogs.choiceAnswers << 1;  // Discard
        w.choose(QStringLiteral("cbMagic"), 4);
        QCOMPARE(w.test.dialogs.questions.size(), 1);
        QVERIFY(!w.window->isWindowModified());
    }

    void controlMap()
    {
        MagicWindow w;
        const qint64 base = spellBase + 8 * 45;
        // Bit 3 of byte 2 is set: no control shows it, and every save keeps it.
        w.test.rom.setBytes(base, QByteArray::fromHex("1e2d5bc4b9637281"));
        w.choose(QStringLiteral("cbMagic"), 45);
        test::ControlMap map;
        QStringList target, attackType;
        for (int k = 0; k < 8; ++k) {
            target << QStringLiteral("CheckT(%1)").arg(k);
            attackType << QStringLiteral("CheckAT(%1)").arg(k);
        }
        test::addFlagByte(map, base, target, QStringLiteral("Target"));
        test::addFlagByte(map, base + 1, attackType, QStringLiteral("Attack Type"));
        // Each entry maps a control to an offset and, where it shares a byte, its mask. Byte 2's
        // masks skip 0x08. txtHits also carries a 1, matching the count-minus-one storage seen in
        // hitsAndLearnable.
        test::add(map, {{"txtHits", base + 2, 0x07, 1},
                        {"CheckM(4)", base + 2, 0x10}, {"CheckM(5)", base + 2, 0x20},
                        {"CheckM(6)", base + 2, 0x40}, {"CheckM(7)", base + 2, 0x80},
                        {"txtMP", base + 3, 0x7F}, {"CheckCR", base + 3, 0x80},
                        {"cbAF", base + 4, 0x7F}, {"CheckU", base + 4, 0x80},
                        {"txtParameter1", base + 5}, {"txtParameter2", base + 6}, {"txtParameter3", base + 7}});
        // The callback is the save step checkControlMap runs, and every save it makes must raise
        // no error.
        test::checkControlMap(*w.window, w.test.rom, map, [&] {
            w.save();
            QCOMPARE(w.test.dialogs.errors, QStringList());
        });
        // After all those saves, the hidden bit 3 of byte 2 is still set.
        QVERIFY(w.test.rom.byteAt(base + 2) & 0x08);
    }

    void formulaByteAndHiddenBit()
    {
        MagicWindow w;
        const qint64 base = spellBase + 8 * 9;
        w.test.rom.setByte(base + 2, 0x08 | 0x80 | 0x03);  // bit 3 has no control
        // Byte 4 = 0x85: the low seven bits give formula 5 and bit 7 ticks CheckU. Byte 2 = 0x8B
        // gives hits 3 + 1 = 4.
        w.test.rom.setByte(base + 4, 0x85);
        w.choose(QStringLiteral("cbMagic"), 9);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbAF"))->currentIndex(), 5);
        QVERIFY(w.checked(QStringLiteral("CheckU")));
        QCOMPARE(w.text(QStringLiteral("txtMg")), QStringLiteral("85"));
        QCOMPARE(w.text(QStringLiteral("txtHits")), QStringLiteral("4"));
        w.choose(QStringLiteral("cbAF"), 3);
        // After picking formula 3, txtMg is expected to read 3.
        QCOMPARE(w.text(QStringLiteral("txtMg")), QStringLiteral("3"));
        const QByteArray before = w.test.rom.bytes();
        w.save();
        // Only byte 4 changes, to 3 | 0x80 = 0x83 with CheckU still ticked; byte 2 is rewritten
        // with its old value 0x8B.
        QCOMPARE(w.test.rom.changesSince(before), (std::map<qint64, quint8>{{base + 4, 0x83}}));

        // The kept bit is the image's, read when saving.
        w.test.rom.setByte(base + 2, 0x83);
        // Bit 3 is now cleared behind the window while the controls still hold 0x83's bits. A save
        // that kept the bit as loaded would write 0x8B, so 0x83 shows the bit is read from the
        // image at save time.
        w.save();
        QCOMPARE(w.test.rom.byteAt(base + 2), quint8(0x83));
    }

    // A spell that cannot be read (the image was cut short behind the window's back) leaves
    // the window on the spell it showed, so a save cannot copy it onto the one picked.
    void aPickThatCannotBeReadStaysOnTheSpellShown()
    {
        MagicWindow w;
        w.choose(QStringLiteral("cbMagic"), 3);
        const QByteArray whole = w.test.rom.bytes();
        QFile file(w.test.rom.path());
        // Cuts the file where spell 9's record starts, header offset included, so spell 9 can no
        // longer be read while spell 3 still can.
        QVERIFY(file.resize(spellBase + 8 * 9 + w.test.rom.session().headerOffset));

        w.choose(QStringLiteral("cbMagic"), 9);
        QCOMPARE(w.test.dialogs.errors.size(), 1);
        QCOMPARE(w.window->currentSpell(), 3);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbMagic"))->currentIndex(), 3);

        QVERIFY(file.open(QIODevice::WriteOnly));
        // Restores the full image before saving, so saving spell 3's unchanged controls must leave
        // every byte as it was.
        QCOMPARE(file.write(whole), whole.size());
        file.close();
        w.save();
        QCOMPARE(w.test.dialogs.notices.size(), 1);
        QCOMPARE(w.test.rom.changesSince(whole), (std::map<qint64, quint8>{}));
    }

    void dumpWalksEverySpellAndMatchesTheTool()
    {
        MagicWindow w;
        // Zeroes spell 0x1F's record, so the dump must print a spell whose bytes are all zero.
        w.test.rom.setBytes(spellBase + 8 * 0x1F, QByteArray(8, '\0'));
        const QString path = w.test.rom.tempPath(QStringLiteral("magic.txt"));
        // Queues the path the save dialog returns for the dump.
        w.test.dialogs.saveAnswers.enqueue(path);
        w.find<QAction>(QStringLiteral("menu_Dump"))->trigger();
        QCOMPARE(w.test.dialogs.notices, QStringList{QStringLiteral("The text file has been generated")});
        const QByteArray written = test::readFile(path);
        const QList<QByteArray> lines = written.split('\n');
        // Lines are split on '\n' only, so each keeps the '\r' of its CRLF ending.
        const QByteArray header = " 1F) " + NameTables::instance().magicNames()[0x1F].toLatin1() + '\r';
        QVERIFY(lines.contains(header));
        // Two 49-dash rulers per spell: 2 × 256 = 512.
        QCOMPARE(lines.count(QByteArray(49, '-') + '\r'), 512);
        QVERIFY(written.endsWith("\r\n\r\n"));

        // The dump loads each spell in turn and leaves the window on the last one, 255.
        QCOMPARE(w.window->currentSpell(), 255);
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cbMagic"))->currentIndex(), 255);
        QCOMPARE(w.text(QStringLiteral("txtParameter3")), QString::number(w.test.rom.byteAt(spellBase + 8 * 255 + 7)));

        ReportRegistry reports;
        registerAllReports(reports);
        QVERIFY(reports.find(QStringLiteral("magic")));
        // The registered report must produce the same bytes from the image as the window's dump.
        QCOMPARE(reportBytes((*reports.find(QStringLiteral("magic")))(w.test.rom.session())), written);
    }

    void cancelledDumpChangesNothing()
    {
        MagicWindow w;
        w.choose(QStringLiteral("cbMagic"), 12);
        // No path is queued for the save dialog, so the dump is cancelled: no notice, and the
        // window stays on spell 12.
        w.find<QAction>(QStringLiteral("menu_Dump"))->trigger();
        QVERIFY(w.test.dialogs.notices.isEmpty());
        QCOMPARE(w.window->currentSpell(), 12);
    }
};

QTEST_MAIN(TestMagicWindow)
#include "test_magic_window.moc"
