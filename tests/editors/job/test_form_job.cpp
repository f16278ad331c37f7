/*
 * Exercises the job editor window against a test image. Each job's stats, ability entries, innate
 * flags, equipment restrictions and commands must show in their named controls and save back to
 * exactly their own bytes. A bad field or damaged image data must refuse the whole action. init
 * gives every test a fresh TestContext, and cleanup destroys the window before the context it was
 * built on. Picks go by keyboard, stepping through every row in between, or from the list, jumping
 * straight to a row. The text dump is checked against the command-line dump and the registered
 * report builder.
 */
#include "app/cli.h"
#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "editors/job/form_job.h"
#include "tables/job/job_record.h"
#include "tables/job/job_report.h"
#include "editors/registration.h"
#include "support/control_map.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <cstdlib>
#include <memory>

using namespace vantor;
namespace tables = vantor::jobTables;

namespace {

// The demo image gives every job two or five abilities, but the last job none.
constexpr int fiveAbilityJob = 1;
// Where its entries begin: job 0's two entries come first.
constexpr qint64 fiveAbilityEntries = tables::abilityEntries + 3 * 2;

// Builds control array names such as "cbCommand(3)".
QString named(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QImage shown(const QLabel* label)
{
    // Both sides of an image comparison are brought to ARGB32, so QCOMPARE weighs pixels rather
    // than storage format.
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage jobPicture(int number)
{
    return Pictures::instance().imageListJob().picture(number).convertToFormat(QImage::Format_ARGB32);
}

QString jobLabelOf(int job)
{
    // The prefix the editor's errors start with: "Job 4 (" plus job 4's name and ")".
    return QStringLiteral("Job %1 (%2)").arg(job).arg(NameTables::instance().jobNames()[job]);
}

} // namespace

class TestFormJob : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init before each test, and once more by the dump test to add a copier header.
    std::unique_ptr<test::TestContext> test_;
    std::unique_ptr<form_Job> window_;

    // Each test opens the window itself, so it can edit the image before the window first reads
    // it.
    void open()
    {
        window_ = std::make_unique<form_Job>(test_->context);
    }
    template <typename T>
    T* control(const QString& name) const
    {
        return test::child<T>(window_.get(), name);
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return control<QComboBox>(name); }
    QCheckBox* check(const QString& name) const { return control<QCheckBox>(name); }
    void trigger(const QString& action) const { control<QAction>(action)->trigger(); }

    // A pick as a person makes it: the keyboard moves the selection one row per key.
    void pickByKeyboard(int job)
    {
        QComboBox* jobs = combo(QStringLiteral("cbJob"));
        // Each arrow key moves one row and loads that job, so going from 0 to 5 passes through
        // jobs 1 to 4. The step count is measured from the combo's current row.
        const int steps = job - jobs->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(jobs, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // A pick from the open list, which may jump over rows.
    void pickFromList(int job)
    {
        QComboBox* jobs = combo(QStringLiteral("cbJob"));
        // activated is emitted by hand, since setCurrentIndex alone does not send it, so one jump
        // loads only the target job.
        jobs->setCurrentIndex(job);
        Q_EMIT jobs->activated(job);
    }

    void save() { trigger(QStringLiteral("menu_Save")); }
    QStringList& errors() { return test_->dialogs.errors; }
    QStringList& notices() { return test_->dialogs.notices; }
    test::TestRom& rom() { return test_->rom; }

private Q_SLOTS:
    void init()
    {
        test_ = std::make_unique<test::TestContext>();
    }

    void cleanup()
    {
        // The window goes first: it was built on the context and must not outlive it.
        window_.reset();
        test_.reset();
    }

    void opensOnTheFirstJobWithItsCaptionsAndIcons()
    {
        open();
        QCOMPARE(window_->objectName(), QStringLiteral("form_Job"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Job Stats"));
        // 22 jobs, and 161 entries in each command selector, so command numbers run from 0 to 160.
        QCOMPARE(combo(QStringLiteral("cbJob"))->count(), 22);
        QCOMPARE(combo(QStringLiteral("cbJob"))->currentIndex(), 0);
        QCOMPARE(combo(named("cbCommand", 3))->count(), 161);
        QCOMPARE(box(QStringLiteral("txtStrength"))->text(), QString::number(rom().byteAt(tables::stats)));
        QCOMPARE(box(QStringLiteral("txtStamina"))->toolTip(), QStringLiteral("Base Stamina"));
        QCOMPARE(check(named("CheckIA", 15))->text(), QStringLiteral("Cover"));
        QCOMPARE(check(named("CheckR", 1))->toolTip(), QStringLiteral("Armlet/Wristlet"));
        QCOMPARE(check(named("CheckB", 7))->text(), QStringLiteral("various?!"));  // captioned like its tip
        QCOMPARE(check(named("CheckR", 1))->text(), QStringLiteral("Armlet/Wristlet"));
        // Both size hints must fit within 1340 × 700.
        QVERIFY(window_->sizeHint().width() <= 1340 && window_->sizeHint().height() <= 700);
        QVERIFY(window_->minimumSizeHint().width() <= 1340 && window_->minimumSizeHint().height() <= 700);
        // The Text1 boxes are hidden, and txtNoAbility is disabled because the ability count is
        // shown but never written.
        QVERIFY(!box(named("Text1", 0))->isVisibleTo(window_.get()));
        QVERIFY(!box(QStringLiteral("txtNoAbility"))->isEnabled());

        QStringList frames;
        for (const QGroupBox* frame : window_->findChildren<QGroupBox*>())
            frames << frame->title();
        frames.sort();
        QCOMPARE(frames, (QStringList{QStringLiteral(" Abilities "), QStringLiteral(" Commands "),
                                      QStringLiteral(" Equipment Restriction "), QStringLiteral(" Stats "),
                                      QStringLiteral("Innate Abilities ")}));

        // Every restriction box shows its own bit's icon, and no two look alike.
        const PictureList& icons = Pictures::instance().restrictionIcons();
        const auto icon = [&](const char* row, int bit) { return shown(control<QLabel>(named(row, bit))); };
        // Icon index is row × 8 + bit + 1: ImageW(1) is 0 + 1 + 1 = 2, ImageH(7) is 8 + 7 + 1 =
        // 16, ImageR(7) is 24 + 7 + 1 = 32.
        QCOMPARE(icon("ImageW", 1), icons.picture(2).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(icon("ImageH", 7), icons.picture(16).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(icon("ImageB", 6), icons.picture(23).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(icon("ImageR", 7), icons.picture(32).convertToFormat(QImage::Format_ARGB32));
        QSet<QByteArray> distinct;
        for (const char* row : {"ImageW", "ImageH", "ImageB", "ImageR"}) {
            for (int bit = 0; bit < 8; ++bit) {
                const QImage image = icon(row, bit);
                // Collects the raw pixel bytes of all 4 × 8 icons; 32 distinct buffers mean no two
                // boxes share a picture.
                distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
            }
        }
        QCOMPARE(distinct.size(), 32);

        const int sprite = window_->spriteCharacter();
        // The sprite character is one of five, 0 to 4, and its menu action is the checked one.
        QVERIFY(sprite >= 0 && sprite <= 4);
        QVERIFY(control<QAction>(named("menu_Sprite_Character", sprite))->isChecked());
        // The menu caption is the character's name behind an & for its keyboard mnemonic.
        QCOMPARE(control<QAction>(named("menu_Sprite_Character", 2))->text(),
                 QStringLiteral("&") + NameTables::instance().characterNames()[2]);
    }

    // Each control shows its own field, an unchanged save rewrites the same bytes, and a new
    // value in every control changes exactly the bytes of its own field.
    void controlMap()
    {
        const int job = fiveAbilityJob;
        rom().setByte(tables::abilityCounts + job, 7);  // every slot in use
        const qint64 entries = fiveAbilityEntries;
        test::ControlMap map;
        const char* stats[4] = {"txtStrength", "txtAgility", "txtStamina", "txtMagic"};
        for (int k = 0; k < 4; ++k)
            map.append({QLatin1String(stats[k]), tables::stats + 4 * job + k});
        map.append({QStringLiteral("txtNoAbility"), tables::abilityCounts + job});
        for (int i = 0; i < 7; ++i) {
            // Each ability entry is 3 bytes: a 16-bit cost under mask 0xFFFF, then the ability
            // number in the third byte.
            map.append({named("txtAbility", i), entries + 3 * i, 0xFFFF});
            map.append({named("cbAbility", i), entries + 3 * i + 2});
        }
        for (int flag = 0; flag < 16; ++flag)
            map.append({named("CheckIA", flag), tables::innate + 2 * job + flag / 8, 1u << (flag % 8)});
        const char* rows[4] = {"CheckW", "CheckH", "CheckB", "CheckR"};
        for (int row = 0; row < 4; ++row) {
            for (int bit = 0; bit < 8; ++bit)
                map.append({named(rows[row], bit), tables::equipment + 4 * job + row, 1u << bit});
        }
        for (int k = 0; k < 4; ++k)
            map.append({named("cbCommand", k), tables::commands + 4 * job + k});

        // Distinct bytes, ability and command numbers below 161; the count is never written.
        test::ByteMap before, after;
        // The count stays 7 in both maps, so after never alters it.
        before[tables::abilityCounts + job] = after[tables::abilityCounts + job] = 7;
        for (int k = 0; k < 4; ++k) {
            before[tables::stats + 4 * job + k] = quint8(31 + 17 * k);
            before[tables::equipment + 4 * job + k] = quint8(0x35 + 0x44 * k);
            before[tables::commands + 4 * job + k] = quint8(7 + 37 * k);
            // Commands and ability numbers get explicit new values, such as command 0 going from 7
            // to 150, so each stays a valid pick under 161. Every other byte is flipped by XOR
            // 0x5A: strength 31 (0x1F) becomes 0x45.
            after[tables::commands + 4 * job + k] = quint8(150 - 37 * k);
        }
        before[tables::innate + 2 * job] = 0xA6;
        before[tables::innate + 2 * job + 1] = 0x3C;
        for (int i = 0; i < 7; ++i) {
            before[entries + 3 * i] = quint8(0x80 + 9 * i);
            before[entries + 3 * i + 1] = quint8(0x10 + 5 * i);
            before[entries + 3 * i + 2] = quint8(100 + 3 * i);
            after[entries + 3 * i + 2] = quint8(40 - 3 * i);
        }
        for (const auto& [offset, value] : before) {
            if (!after.count(offset))
                after[offset] = value ^ 0x5A;
        }
        test::putBytes(rom(), before);
        open();
        pickFromList(job);
        // Once job 1 is picked, every mapped control must show its bytes from before.
        QCOMPARE(test::misshownControls(*window_, map, before), QStringList());
        // cbJob chooses the job and the hidden Text1 boxes hold no field of their own, so they are
        // the only controls allowed off the map.
        QStringList spared = {QStringLiteral("cbJob")};
        for (int k = 0; k < 4; ++k)
            spared << named("Text1", k);
        QCOMPARE(test::unmappedControls(*window_, map, spared), QStringList());
        const QByteArray original = rom().bytes();
        save();
        QCOMPARE(errors(), QStringList());
        // An unchanged save rewrites the same values.
        QCOMPARE(rom().bytes(), original);

        test::showInControls(*window_, map, after);
        QCOMPARE(test::misshownControls(*window_, map, after), QStringList());
        save();
        QCOMPARE(errors(), QStringList());
        // Putting after into the controls and saving must change exactly the bytes where before
        // and after differ.
        QCOMPARE(rom().changesSince(original), test::changedBytes(before, after));
    }

    // Typing, ticking and picking mark the window, in slots that a later job enables too;
    // a pick of a job, a save or a reload clean it.
    void editsMarkTheWindowUntilSaved()
    {
        open();
        QVERIFY(!window_->isWindowModified());
        // Picking a job loads it and must not mark the window.
        pickByKeyboard(fiveAbilityJob);
        QVERIFY(!window_->isWindowModified());
        // Slot 5 (index 4) is enabled only for a job with five abilities, such as job 1; job 0 has
        // two.
        QTest::keyClicks(box(named("txtAbility", 4)), QStringLiteral("1"));
        QVERIFY(window_->isWindowModified());
        save();
        QVERIFY(!window_->isWindowModified());
        check(named("CheckH", 3))->click();
        QVERIFY(window_->isWindowModified());
        // Answer 1 discards the pending edit at the next pick's question, and that pick to job 2
        // leaves the window clean.
        test_->dialogs.choiceAnswers << 1;  // Discard
        pickByKeyboard(2);
        QCOMPARE(test_->dialogs.questions.size(), 1);
        QVERIFY(!window_->isWindowModified());
        combo(named("cbCommand", 2))->setCurrentIndex(5);
        // activated is emitted by hand, since setCurrentIndex alone does not send it.
        Q_EMIT combo(named("cbCommand", 2))->activated(5);
        QVERIFY(window_->isWindowModified());
        test_->context.events->written(nullptr);  // a write elsewhere leaves the edits as they are
        QVERIFY(window_->isWindowModified());
    }

    void slotsPastTheCountShowZeroAndNothingDisabled()
    {
        // Job 1 learns three abilities here; its entries stay where they are.
        rom().setByte(tables::abilityCounts + fiveAbilityJob, 3);
        // Entry 2's ability number is its third byte: fiveAbilityEntries + 6 + 2.
        const quint8 thirdAbility = rom().byteAt(fiveAbilityEntries + 3 * 2 + 2);
        // Costs are little-endian, low byte at +6 and high at +7, so bytes 0x34 0x12 read as
        // 0x1234 = 4660.
        const quint16 thirdCost = quint16(rom().byteAt(fiveAbilityEntries + 6) | rom().byteAt(fiveAbilityEntries + 7) << 8);
        open();
        for (int i = 0; i < 7; ++i) {  // stale values that a pick must replace
            box(named("txtAbility", i))->setText(QStringLiteral("77"));
            combo(named("cbAbility", i))->setCurrentIndex(9);
        }
        pickByKeyboard(fiveAbilityJob);
        QCOMPARE(window_->currentJob(), fiveAbilityJob);
        QCOMPARE(box(QStringLiteral("txtNoAbility"))->text(), QStringLiteral("3"));
        for (int i = 0; i < 7; ++i) {
            // Only the first three slots, as many as the count, are enabled. The rest must show 0
            // and index 0, replacing the stale 77 and 9.
            QCOMPARE(box(named("txtAbility", i))->isEnabled(), i < 3);
            QCOMPARE(combo(named("cbAbility", i))->isEnabled(), i < 3);
            if (i >= 3) {
                QCOMPARE(box(named("txtAbility", i))->text(), QStringLiteral("0"));
                QCOMPARE(combo(named("cbAbility", i))->currentIndex(), 0);
            }
        }
        QCOMPARE(combo(named("cbAbility", 2))->currentIndex(), int(thirdAbility));
        QCOMPARE(box(named("txtAbility", 2))->text(), QString::number(thirdCost));
    }

    void theSpriteMenuChangesThePictureOnly()
    {
        open();
        pickByKeyboard(5);
        const QByteArray before = rom().bytes();
        trigger(named("menu_Sprite_Character", 0));
        const QLabel* picture = control<QLabel>(QStringLiteral("ImageJob"));
        // The picture number is 22 × character + job + 1: character 0 with job 5 gives 6, and
        // character 2 gives 44 + 6 = 50.
        QCOMPARE(window_->jobPictureNumber(), 5 + 1);
        QCOMPARE(shown(picture), jobPicture(5 + 1));
        trigger(named("menu_Sprite_Character", 2));
        QCOMPARE(window_->jobPictureNumber(), 44 + 5 + 1);
        QCOMPARE(shown(picture), jobPicture(44 + 5 + 1));
        QCOMPARE(window_->spriteCharacter(), 2);
        QVERIFY(control<QAction>(named("menu_Sprite_Character", 2))->isChecked());
        // The choice stays for later picks.
        pickByKeyboard(6);
        QCOMPARE(window_->jobPictureNumber(), 44 + 6 + 1);
        QCOMPARE(shown(picture), jobPicture(44 + 6 + 1));
        // Only the picture changed; the image bytes did not.
        QCOMPARE(rom().bytes(), before);
    }

    void saveWritesTheControlsInOrder()
    {
        open();
        pickByKeyboard(fiveAbilityJob);
        // Ability entries are found through each job's start index read from the image, at 3 bytes
        // per entry.
        const AbilityStarts starts = loadAbilityStarts(rom().session());
        const qint64 entries = tables::abilityEntries + 3 * starts[fiveAbilityJob];
        const int job = fiveAbilityJob;

        box(QStringLiteral("txtStrength"))->setText(QStringLiteral("255"));
        box(QStringLiteral("txtMagic"))->setText(QStringLiteral("44"));
        // 256 as a little-endian cost is bytes 0x00 0x01. 65535 in slot 4 lands at entries + 12
        // and + 13 as 0xFF 0xFF.
        box(named("txtAbility", 0))->setText(QStringLiteral("256"));
        combo(named("cbAbility", 0))->setCurrentIndex(160);
        box(named("txtAbility", 4))->setText(QStringLiteral("65535"));
        for (int flag = 0; flag < 16; ++flag)
            check(named("CheckIA", flag))->setChecked(flag == 15);
        for (const char* row : {"CheckW", "CheckH", "CheckB", "CheckR"}) {
            for (int bit = 0; bit < 8; ++bit)
                check(named(row, bit))->setChecked(false);
        }
        check(named("CheckW", 0))->setChecked(true);  // Knife
        check(named("CheckR", 0))->setChecked(true);  // Gloves
        combo(named("cbCommand", 1))->setCurrentIndex(0);

        const QByteArray before = rom().bytes();
        save();
        QCOMPARE(errors(), QStringList());
        QCOMPARE(notices(), QStringList{QStringLiteral("All the values for CURRENT JOB have been saved")});
        QCOMPARE(rom().byteAt(tables::stats + 4 * job), quint8(255));
        QCOMPARE(rom().byteAt(tables::stats + 4 * job + 3), quint8(44));
        QCOMPARE(rom().byteAt(entries), quint8(0x00));
        QCOMPARE(rom().byteAt(entries + 1), quint8(0x01));
        QCOMPARE(rom().byteAt(entries + 2), quint8(160));
        QCOMPARE(rom().byteAt(entries + 12), quint8(0xFF));
        QCOMPARE(rom().byteAt(entries + 13), quint8(0xFF));
        QCOMPARE(rom().byteAt(tables::innate + 2 * job), quint8(0x00));
        QCOMPARE(rom().byteAt(tables::innate + 2 * job + 1), quint8(0x80));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(rom().byteAt(tables::equipment + 4 * job + k), quint8(k == 0 || k == 3 ? 1 : 0));
        QCOMPARE(rom().byteAt(tables::commands + 4 * job + 1), quint8(0));
        // Text1(0) and Text1(3) are expected to show the saved W and R bytes, 1.
        QCOMPARE(box(named("Text1", 0))->text(), QStringLiteral("1"));
        QCOMPARE(box(named("Text1", 3))->text(), QStringLiteral("1"));

        // Nothing outside this job's rows, and never the count table.
        for (const auto& [offset, value] : rom().changesSince(before)) {
            Q_UNUSED(value);
            // Five 3-byte entries make the 15-byte ability span; the count table lies in none of
            // these ranges.
            const bool ownRows = (offset >= tables::stats + 4 * job && offset < tables::stats + 4 * job + 4) ||
                                 (offset >= entries && offset < entries + 15) ||
                                 (offset >= tables::innate + 2 * job && offset < tables::innate + 2 * job + 2) ||
                                 (offset >= tables::equipment + 4 * job && offset < tables::equipment + 4 * job + 4) ||
                                 (offset >= tables::commands + 4 * job && offset < tables::commands + 4 * job + 4);
            QVERIFY2(ownRows, qPrintable(QString::number(offset, 16)));
        }

        // What was saved is what the window shows when the job is picked again.
        pickByKeyboard(0);
        pickByKeyboard(job);
        QCOMPARE(box(QStringLiteral("txtStrength"))->text(), QStringLiteral("255"));
        QCOMPARE(box(named("txtAbility", 4))->text(), QStringLiteral("65535"));
        QVERIFY(check(named("CheckIA", 15))->isChecked());
    }

    void aBadFieldRefusesTheWholeSave_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative stat") << QStringLiteral("txtAgility") << QStringLiteral("-1")
                                       << QStringLiteral("Agility: -1 is negative");
        QTest::newRow("stat above a byte") << QStringLiteral("txtMagic") << QStringLiteral("256")
                                           << QStringLiteral("Magic: 256 is above 255");
        // An empty stat is refused, and its message starts with the field name and a colon.
        QTest::newRow("empty stat") << QStringLiteral("txtStamina") << QString() << QStringLiteral("Stamina: ");
        // The last field converted: everything before it would already be in the batch.
        QTest::newRow("ABP not a number") << named("txtAbility", 2) << QStringLiteral("12x")
                                          << QStringLiteral("Ability 3 ABP: '12x' is not a number");
        // Messages number abilities from 1, so txtAbility(4) is "Ability 5".
        QTest::newRow("ABP negative") << named("txtAbility", 4) << QStringLiteral("-3")
                                      << QStringLiteral("Ability 5 ABP: -3 is negative");
    }

    void aBadFieldRefusesTheWholeSave()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        open();
        pickByKeyboard(fiveAbilityJob);
        // Two valid edits come first, so the refusal has to drop them along with the bad field
        // rather than write part of the batch.
        box(QStringLiteral("txtStrength"))->setText(QStringLiteral("99"));
        check(named("CheckIA", 3))->toggle();
        box(control)->setText(text);
        const QByteArray before = rom().bytes();
        save();
        QCOMPARE(errors().size(), 1);
        // Only the start is matched, as the message may continue past it.
        QVERIFY2(errors().first().startsWith(message), qPrintable(errors().first()));
        QVERIFY(notices().isEmpty());
        QCOMPARE(rom().bytes(), before);
    }

    void aSelectorWithoutSelectionRefusesTheSave()
    {
        open();
        pickByKeyboard(fiveAbilityJob);
        // Index -1 leaves the selector with no entry; the message numbers commands from 1.
        combo(named("cbCommand", 2))->setCurrentIndex(-1);
        const QByteArray before = rom().bytes();
        save();
        QCOMPARE(errors(), QStringList{QStringLiteral("Command 3: nothing is selected")});
        QCOMPARE(rom().bytes(), before);
    }

    void typingIsLimitedButLoadedValuesAreNot()
    {
        rom().setBytes(fiveAbilityEntries, QByteArray::fromHex("ffff"));  // job 1's first cost: 65535
        open();
        pickByKeyboard(fiveAbilityJob);
        QLineEdit* cost = box(named("txtAbility", 0));
        QCOMPARE(cost->text(), QStringLiteral("65535"));
        cost->setFocus();
        cost->end(false);
        // The loaded 65535 shows in full, but a 7 typed at the end would make 655357, beyond a
        // 16-bit cost, so the key is refused.
        QTest::keyClick(cost, Qt::Key_7);
        QCOMPARE(cost->text(), QStringLiteral("65535"));
        QTest::keyClick(cost, Qt::Key_Backspace);
        QCOMPARE(cost->text(), QStringLiteral("6553"));

        QLineEdit* strength = box(QStringLiteral("txtStrength"));
        strength->selectAll();
        // Typing 12345 keeps only 123; the keys after that are refused.
        QTest::keyClicks(strength, QStringLiteral("12345"));
        QCOMPARE(strength->text(), QStringLiteral("123"));
        QGuiApplication::clipboard()->setText(QStringLiteral("4567"));
        strength->setCursorPosition(0);
        // Pasting 4567 in front would give 4567123, so the whole paste is refused rather than cut.
        QTest::keyClick(strength, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(strength->text(), QStringLiteral("123"));
        strength->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("45"));
        // With the text selected, pasting 45 replaces it.
        QTest::keyClick(strength, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(strength->text(), QStringLiteral("45"));
    }

    void dumpWalksEveryJobAndLeavesTheLastShown_data()
    {
        QTest::addColumn<bool>("withHeader");
        QTest::newRow("plain image") << false;
        QTest::newRow("copier header") << true;
    }

    void dumpWalksEveryJobAndLeavesTheLastShown()
    {
        QFETCH(bool, withHeader);
        // Rebuilds the context, with a copier header in the second row, so both dumps must read
        // the records behind the header.
        test_ = std::make_unique<test::TestContext>(withHeader);
        open();
        // Sprite character 1 makes the final picture 22 + 21 + 1 = 44.
        trigger(named("menu_Sprite_Character", 1));
        box(QStringLiteral("txtStrength"))->setText(QStringLiteral("250"));  // unsaved: the report reads the image
        const QString path = rom().tempPath(QStringLiteral("jobs.txt"));
        test_->dialogs.saveAnswers.enqueue(path);
        const QByteArray before = rom().bytes();
        trigger(QStringLiteral("menu_Print"));
        QCOMPARE(errors(), QStringList());
        QCOMPARE(notices(), QStringList{QStringLiteral("The text file has been generated")});

        const QByteArray report = test::readFile(path);
        const QString cliPath = rom().tempPath(QStringLiteral("cli.txt"));
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The command-line dump of the same image file must write the same bytes.
        QCOMPARE(runCli({QStringLiteral("vantor-cli"), QStringLiteral("dump"), QStringLiteral("jobs"), rom().path(), cliPath},
                        outStream, errStream),
                 0);
        QCOMPARE(report, test::readFile(cliPath));
        const QStringList lines = QString::fromLatin1(report).split(QStringLiteral("\r\n"));
        const QString ruler(20, QLatin1Char('-'));
        const NameTable& jobs = NameTables::instance().jobNames();
        int blocks = 0;
        // Each block is a 20-dash ruler, "Job: " with the name, and another ruler. The 22 blocks
        // must come in job order.
        for (int i = 0; i + 2 < lines.size(); ++i) {
            if (lines[i] == ruler && lines[i + 1].startsWith(QStringLiteral("Job: "))) {
                QCOMPARE(lines[i + 1], QStringLiteral("Job: ") + jobs[blocks]);
                QCOMPARE(lines[i + 2], ruler);
                ++blocks;
            }
        }
        QCOMPARE(blocks, 22);
        QVERIFY(report.endsWith("\r\n\r\n"));

        // The walk loads each job and leaves the last, 21, shown. The image is unchanged, so the
        // unsaved 250 was never written.
        QCOMPARE(window_->currentJob(), 21);
        QCOMPARE(combo(QStringLiteral("cbJob"))->currentIndex(), 21);
        QCOMPARE(window_->jobPictureNumber(), 22 + 21 + 1);
        QCOMPARE(shown(control<QLabel>(QStringLiteral("ImageJob"))), jobPicture(22 + 21 + 1));
        QCOMPARE(rom().bytes(), before);

        // Cancelled: no file, no notice, no walk.
        pickByKeyboard(3);
        // No path is queued this time, so the dialog is cancelled: there is still one notice, and
        // the window stays on job 3.
        trigger(QStringLiteral("menu_Print"));
        QCOMPARE(notices().size(), 1);
        QCOMPARE(window_->currentJob(), 3);
    }

    void theReportSkipsEmptyAndNothingSlots()
    {
        // Job 1: three abilities, the second one learnt as "Nothing".
        rom().setByte(tables::abilityCounts + fiveAbilityJob, 3);
        // Entry 1's ability byte, at fiveAbilityEntries + 3 + 2, is set to 0, which is Nothing.
        rom().setByte(fiveAbilityEntries + 3 + 2, 0);
        const QStringList lines = jobReport(rom().session());
        const int block = int(lines.indexOf(QStringLiteral("Job: ") + NameTables::instance().jobNames()[fiveAbilityJob]));
        QVERIFY(block > 0);
        // Searches for the count line only after the job's own block start.
        const int count = int(lines.indexOf(QStringLiteral("# of Abilities: 3"), block));
        QVERIFY(count > block);
        // Of three entries only two ABP lines print, followed by a blank line and COMMANDS.
        QVERIFY(lines[count + 1].endsWith(QStringLiteral(" ABP")));
        QVERIFY(lines[count + 2].endsWith(QStringLiteral(" ABP")));
        QCOMPARE(lines[count + 3], QString());
        QCOMPARE(lines[count + 4], QStringLiteral("COMMANDS"));
    }

    void aDamagedCountTableIsRefusedWhenTheWindowOpens()
    {
        // Counts of 200 and 100 both exceed the seven slots, and the message is expected to name
        // job 4.
        rom().setByte(tables::abilityCounts + 2, 200);
        rom().setByte(tables::abilityCounts + 4, 100);
        const QByteArray before = rom().bytes();
        try {
            open();
            QFAIL("the window opened");
        } catch (const EditorError& error) {
            QVERIFY2(error.message().startsWith(jobLabelOf(4) + QStringLiteral(": ")), qPrintable(error.message()));
        }
        QCOMPARE(rom().bytes(), before);
    }

    void aDamagedJobIsRefusedWhenPickedAndTheWindowStays()
    {
        // Job 6's third command is 200, past the 161 selector entries, and job 8's count of 9
        // exceeds the seven slots.
        rom().setByte(tables::commands + 4 * 6 + 2, 200);
        rom().setByte(tables::abilityCounts + 8, 9);
        open();
        // Job 5 is reached by keyboard without passing job 6 or 8.
        pickByKeyboard(5);
        const QString strength = box(QStringLiteral("txtStrength"))->text();
        const int picture = window_->jobPictureNumber();
        const QByteArray before = rom().bytes();

        pickByKeyboard(6);
        QCOMPARE(errors().size(), 1);
        QVERIFY2(errors().first().startsWith(jobLabelOf(6) + QStringLiteral(", command 3: 200")), qPrintable(errors().first()));
        // The refused pick leaves the job, combo, stats and picture all on job 5.
        QCOMPARE(window_->currentJob(), 5);
        QCOMPARE(combo(QStringLiteral("cbJob"))->currentIndex(), 5);
        QCOMPARE(box(QStringLiteral("txtStrength"))->text(), strength);
        QCOMPARE(window_->jobPictureNumber(), picture);

        // A save now still goes to the job shown, not the one refused.
        save();
        QCOMPARE(notices().size(), 1);
        // The save must not touch job 6's command row.
        for (const auto& [offset, value] : rom().changesSince(before))
            QVERIFY(offset < tables::commands + 4 * 6 || offset >= tables::commands + 4 * 7);

        // The report stops at the damaged job, writes no file and leaves the last good job shown.
        test_->dialogs.saveAnswers.enqueue(rom().tempPath(QStringLiteral("jobs.txt")));
        trigger(QStringLiteral("menu_Print"));
        QCOMPARE(errors().size(), 2);
        QVERIFY(errors().last().startsWith(jobLabelOf(6)));
        QVERIFY(!QFile::exists(rom().tempPath(QStringLiteral("jobs.txt"))));
        QCOMPARE(window_->currentJob(), 5);

        // A list pick reaches 8 straight from 5, loading neither 6 nor 7 on the way.
        pickFromList(8);
        QVERIFY2(errors().last().startsWith(jobLabelOf(8) + QStringLiteral(": ability count 9")), qPrintable(errors().last()));
        QCOMPARE(window_->currentJob(), 5);
        QCOMPARE(combo(QStringLiteral("cbJob"))->currentIndex(), 5);
    }

    void theWindowAndTheReportAreRegistered()
    {
        WindowRegistry windows;
        // The window factory registered under menu_Job must build a form_Job on the test context.
        registerJobWindows(windows);
        const WindowFactory* factory = windows.find(QStringLiteral("menu_Job"));
        QVERIFY(factory);
        std::unique_ptr<QWidget> window((*factory)(test_->context));
        QCOMPARE(window->objectName(), QStringLiteral("form_Job"));

        ReportRegistry reports;
        registerJobReports(reports);
        const ReportBuilder* builder = reports.find(QStringLiteral("jobs"));
        QVERIFY(builder);
        // The registered jobs builder must give the same lines as jobReport.
        QCOMPARE((*builder)(rom().session()), jobReport(rom().session()));
    }
};

QTEST_MAIN(TestFormJob)
#include "test_form_job.moc"
