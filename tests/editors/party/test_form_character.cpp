/*
 * Tests the party editor window, which shows four party members side by side, each member in its
 * own tab built from arrays of controls. Each test builds a fresh TestContext over a test ROM
 * image, opens form_Character on it, and then drives the controls, the Save action or the Print
 * action. The helpers below find a member's control by array name, check which list picture a
 * label really shows, and build a map from every shown field to its bytes and bits in the member's
 * record. The tests check that reading and saving agree byte for byte, that pictures follow only
 * their own member, that edits mark the window until saved, that a bad value refuses the whole
 * save, and that a job the window cannot show stops it from opening.
 */
#include "catalogue/item_icon_category.h"
#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/control_array.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "editors/party/form_character.h"
#include "tables/party/party_record.h"
#include "tables/party/party_report.h"
#include "editors/registration.h"
#include "support/control_map.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace vantor;

namespace {

// Looks up member `member` (0 to 3) of a control array, by the child name that controlArrayName
// builds from the base name and the index.
template <typename T>
T* control(QWidget& window, const char* name, int member)
{
    return test::child<T>(window, controlArrayName(QLatin1String(name), member));
}

// The number of the picture a label shows, checked against the picture itself.
int shown(QLabel* label, const PictureList& list)
{
    // A label counts as showing picture N only when its "pictureNumber" property is N and its
    // pixmap matches list picture N pixel for pixel. Both images are converted to ARGB32 first, so
    // a difference in pixel format alone cannot fail the match. A number below 1 or any mismatch
    // gives -1, which no expected picture number equals.
    const int number = label->property("pictureNumber").toInt();
    if (number < 1 || label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
                          != list.picture(number).convertToFormat(QImage::Format_ARGB32))
        return -1;
    return number;
}

const PictureList& portraits()
{
    // The list that job portraits are drawn from; portraitNumber gives the index within it.
    return Pictures::instance().imageListJob();
}

void trigger(QWidget& window, const char* action)
{
    // Finds the action by its object name and fires it, as choosing the menu item would.
    window.findChild<QAction*>(QLatin1String(action))->trigger();
}

// A person's pick: the index moves and the box says so.
void pick(QComboBox* box, int index)
{
    // QComboBox emits activated only for a user's choice, never for setCurrentIndex. The signal is
    // emitted by hand so that handlers listening to activated run as well.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Each member's shown fields: control, offset in the record, bytes, bits.
struct PartyField {
    // Base name of the control array; partyControlMap adds the member index.
    const char* control;
    int offset;
    // Width in bytes, stored little-endian; 1 to 3 in the table below.
    int width = 1;
    // Bits of the field within its bytes; the default keeps all of them, and partyControlMap cuts
    // it to the width.
    quint32 mask = 0xFFFFFFFF;
};
// Byte 0x00 is shared: the character sits in bits 0 to 2 and five check boxes take bits 3 to 7.
// Every other entry owns whole bytes.
const PartyField partyFields[] = {
    {"cbCharacter", 0x00, 1, 0x07}, {"Check1", 0x00, 1, 0x08}, {"Check2", 0x00, 1, 0x10},
    {"Check3", 0x00, 1, 0x20},      {"CheckNot", 0x00, 1, 0x40}, {"CheckRow", 0x00, 1, 0x80},
    {"cbJob", 0x01},                {"txtLevel", 0x02},          {"txtExp", 0x03, 3},
    {"txtCurHP", 0x06, 2},          {"txtMaxHP", 0x08, 2},       {"txtCurMP", 0x0A, 2},
    {"txtMaxMP", 0x0C, 2},          {"cbHead", 0x0E},            {"cbBody", 0x0F},
    {"cbRelic", 0x10},              {"cbLHand", 0x12},           {"cbRHand", 0x13},
    {"cbMonster", 0x15},            {"cbCommand1", 0x16},        {"cbCommand2", 0x17},
    {"cbCommand3", 0x18},           {"cbCommand4", 0x19},        {"txtWeight", 0x23},
    {"txtCurStrength", 0x24},       {"txtCurAgility", 0x25},     {"txtCurStamina", 0x26},
    {"txtCurMagic", 0x27},          {"txtMaxStrength", 0x28},    {"txtMaxAgility", 0x29},
    {"txtMaxStamina", 0x2A},        {"txtMaxMagic", 0x2B},       {"txtEvade", 0x2C},
    {"txtDefense", 0x2D},           {"txtMagicEvade", 0x2E},     {"txtMagicDefense", 0x2F},
    {"txtAttack", 0x44, 2},
};

test::ControlMap partyControlMap()
{
    test::ControlMap map;
    for (int m = 0; m < 4; ++m) {
        for (const PartyField& f : partyFields) {
            // The shift keeps only `width` low bytes. For width 3 it gives 0xFFFFFFFF >> 8 =
            // 0x00FFFFFF, and for width 1 it gives 0xFF, so cbCharacter keeps 0x07 & 0xFF = 0x07.
            const quint32 widthMask = 0xFFFFFFFFu >> (32 - 8 * f.width);
            // Each map entry pairs one member's control with the absolute ROM address of its field
            // and its mask: 4 members times 37 fields.
            map.append({controlArrayName(QLatin1String(f.control), m), partyRecordOffset(m) + f.offset, f.mask & widthMask});
        }
    }
    return map;
}

// Four records of distinct bytes (not the demo's, where current and max MP agree), and the
// same records with every shown field changed. The right hand holds a weapon, the left a
// shield, each with the other byte clear, so that an unchanged save rewrites them as they are.
std::pair<test::ByteMap, test::ByteMap> distinctParty()
{
    test::ByteMap before, after;
    for (int m = 0; m < 4; ++m) {
        const qint64 base = partyRecordOffset(m);
        for (int o = 0; o < partyRecordSize; ++o) {
            // Pattern 3o + 83m + 17, taken mod 256: for member 1 at offset 2 this is 6 + 83 + 17 =
            // 106. XOR with 0x5A changes every byte, so every shown field differs between the two
            // maps.
            before[base + o] = quint8(3 * o + 83 * m + 17);
            after[base + o] = before[base + o] ^ 0x5A;
        }
        // `after` takes the complement, so all eight bits of byte 0 flip: the character number and
        // every check box.
        const quint8 flags[4] = {0x95, 0x6A, 0x53, 0xA6};  // bits 4 and 5 always differ
        before[base] = flags[m];
        after[base] = ~flags[m];
        // The job bytes are 3, 8, 13 and 18 before and 18, 13, 8 and 3 after, so every member's
        // job changes and stays a valid index.
        before[base + 0x01] = quint8(5 * m + 3);  // jobs 0..21
        after[base + 0x01] = quint8(21 - 5 * m - 3);
        for (int k = 0; k < 4; ++k) {  // commands 0..160
            // For member 3, command 4 (k = 3) is 30 + 120 + 1 = 151 before and 160 - 30 - 120 - 1
            // = 9 after.
            before[base + 0x16 + k] = quint8(10 * k + 40 * m + 1);
            after[base + 0x16 + k] = quint8(160 - 10 * k - 40 * m - 1);
        }
        // Bytes 0x11 and 0x14 are not in partyFields, and they are held at zero in both maps.
        before[base + 0x11] = after[base + 0x11] = 0;
        before[base + 0x13] = quint8(5 + m);
        after[base + 0x13] = quint8(0x45 + m);
        before[base + 0x12] = quint8(200 + m);
        after[base + 0x12] = quint8(150 + m);
        before[base + 0x14] = after[base + 0x14] = 0;
        // Bytes the window does not show keep what they hold.
        for (int o = 0; o < partyRecordSize; ++o) {
            // Skips bytes 0x1A to 0x22, 0x30 to 0x43, and 0x46 onward. No entry of partyFields
            // covers them; byte 0x45 is not skipped because it is the high byte of txtAttack.
            if ((o >= 0x1A && o <= 0x22) || (o >= 0x30 && o <= 0x43) || o >= 0x46)
                after[base + o] = before[base + o];
        }
    }
    return {before, after};
}

} // namespace

// QtTest runs each private slot below as one test. Each slot builds its own TestContext, so no ROM
// state carries from one test to the next.
class FormCharacterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheStoredParty()
    {
        test::TestContext t;
        // The expected values come from readParty below, so the window must decide a record with
        // both hand bytes set in the same way the record reader does.
        t.rom.setByte(partyRecordOffset(1) + 0x11, 130);  // shield and weapon: the weapon shows
        // 0xFFFF is 65535, five digits, which is longer than the box lets a person type; the check
        // at the end relies on this.
        t.rom.setBytes(partyRecordOffset(0) + 0x06, QByteArray::fromHex("FFFF"));
        // The party is read before the window opens, from the same session, so the expected and
        // the shown values come from the same bytes.
        const auto party = readParty(t.rom.session());
        form_Character window(t.context);
        QCOMPARE(window.objectName(), QStringLiteral("form_Character"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Characters"));
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("TabCharacters"));
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(3), QStringLiteral("Character 4"));

        for (int m = 0; m < 4; ++m) {
            const PartyRecord& r = party[m];
            QCOMPARE(control<QComboBox>(window, "cbCharacter", m)->currentIndex(), r.character);
            QCOMPARE(control<QComboBox>(window, "cbJob", m)->currentIndex(), r.job);
            QCOMPARE(control<QCheckBox>(window, "Check1", m)->isChecked(), r.gender);
            QCOMPARE(control<QCheckBox>(window, "CheckRow", m)->isChecked(), r.backRow);
            QCOMPARE(control<QLineEdit>(window, "txtExp", m)->text(), QString::number(r.experience));
            QCOMPARE(control<QLineEdit>(window, "txtMaxStamina", m)->text(), QString::number(r.stamina));
            QCOMPARE(control<QComboBox>(window, "cbRHand", m)->currentIndex(), r.rightHand);
            QCOMPARE(control<QComboBox>(window, "cbLHand", m)->currentIndex(), r.leftHand);
            QCOMPARE(control<QComboBox>(window, "cbCommand4", m)->currentIndex(), r.commands[3]);
            QCOMPARE(shown(control<QLabel>(window, "ImageJob", m), portraits()), portraitNumber(r.character, r.job));
            // Monster pictures are numbered from 1, so monster 0 is picture 1 and monster 200 is
            // picture 201.
            QCOMPARE(shown(control<QLabel>(window, "ImageEnemy", m), Pictures::instance().imageListEnemy()), r.monster + 1);
            QCOMPARE(shown(control<QLabel>(window, "ImageLHand", m), Pictures::instance().imageListIcons()),
                     itemIconCategory(r.leftHand));
        }
        // The equipment rows carry captions besides their tips.
        QCOMPARE(control<QLabel>(window, "lblLHand", 1)->text(), QStringLiteral("L. Hand:"));
        // The buddy lets the caption's shortcut key move focus to the combo box.
        QCOMPARE(control<QLabel>(window, "lblLHand", 1)->buddy(), control<QComboBox>(window, "cbLHand", 1));
        // A stored value longer than the typing limit shows whole; typing stays limited.
        QCOMPARE(control<QLineEdit>(window, "txtCurHP", 0)->text(), QStringLiteral("65535"));
        QLineEdit* level = control<QLineEdit>(window, "txtLevel", 0);
        level->clear();
        QTest::keyClicks(level, QStringLiteral("12345"));
        // Only the first three digits are accepted: the box takes at most three characters, enough
        // for any value up to 255.
        QCOMPARE(level->text(), QStringLiteral("123"));
    }

    // Each control shows its own field, an unchanged save rewrites the same bytes, and a new
    // value in every control changes exactly the bytes of its own field.
    void controlMap()
    {
        test::TestContext t;
        const auto [before, after] = distinctParty();
        test::putBytes(t.rom, before);
        const test::ControlMap map = partyControlMap();
        form_Character window(t.context);
        // Both checks return the names of the controls that fail; an empty list means every
        // control passed.
        QCOMPARE(test::misshownControls(window, map, before), QStringList());
        QCOMPARE(test::unmappedControls(window, map, {}), QStringList());

        const QByteArray original = t.rom.bytes();
        trigger(window, "menu_Save");
        QCOMPARE(t.dialogs.errors, QStringList());
        // A save with no edits must reproduce the image byte for byte, including the hand bytes
        // set up in distinctParty.
        QCOMPARE(t.rom.bytes(), original);

        test::showInControls(window, map, after);
        QCOMPARE(test::misshownControls(window, map, after), QStringList());
        trigger(window, "menu_Save");
        QCOMPARE(t.dialogs.errors, QStringList());
        // Only the bytes that differ between the two maps may change, so the skipped ranges and
        // bytes 0x11 and 0x14 must stay as they were.
        QCOMPARE(t.rom.changesSince(original), test::changedBytes(before, after));
    }

    void picturesFollowTheirMemberOnly()
    {
        test::TestContext t;
        form_Character window(t.context);
        QList<int> before;
        for (int m = 0; m < 4; ++m)
            before << shown(control<QLabel>(window, "ImageJob", m), portraits());

        pick(control<QComboBox>(window, "cbJob", 2), 9);
        const int character = control<QComboBox>(window, "cbCharacter", 2)->currentIndex();
        QCOMPARE(shown(control<QLabel>(window, "ImageJob", 2), portraits()), portraitNumber(character, 9));
        // Guards the test itself: a job that kept the same portrait would prove nothing.
        QVERIFY(portraitNumber(character, 9) != before[2]);
        for (int m : {0, 1, 3})
            QCOMPARE(shown(control<QLabel>(window, "ImageJob", m), portraits()), before[m]);

        pick(control<QComboBox>(window, "cbCharacter", 1), 6);
        // Picture 111 is what character 6 with member 1's stored job maps to in the default image.
        QCOMPARE(shown(control<QLabel>(window, "ImageJob", 1), portraits()), 111);

        pick(control<QComboBox>(window, "cbRelic", 3), 250);
        QCOMPARE(shown(control<QLabel>(window, "ImageRelic", 3), Pictures::instance().imageListIcons()),
                 itemIconCategory(250));
        pick(control<QComboBox>(window, "cbMonster", 0), 200);
        QCOMPARE(shown(control<QLabel>(window, "ImageEnemy", 0), Pictures::instance().imageListEnemy()), 201);
    }

    void saveWritesAllMembers()
    {
        test::TestContext t;
        const QByteArray original = t.rom.bytes();
        {
            form_Character window(t.context);
            trigger(window, "menu_Save");
        }
        QCOMPARE(t.dialogs.notices, QStringList{QStringLiteral("The PARTY values have been saved")});
        // The notice appears even though the default party was written back unchanged.
        QVERIFY(t.rom.changesSince(original).empty());

        form_Character window(t.context);
        // 0xC3 at the first record is 0x80 (row) + 0x40 (CheckNot) + 3 (character), so Check1 to
        // Check3 are clear for member 0 in the default image.
        control<QComboBox>(window, "cbCharacter", 0)->setCurrentIndex(3);
        control<QCheckBox>(window, "CheckRow", 0)->setChecked(true);
        control<QCheckBox>(window, "CheckNot", 0)->setChecked(true);
        control<QLineEdit>(window, "txtLevel", 0)->setText(QStringLiteral("255"));
        // 1234567 is 0x12D687, written little-endian as 87 D6 12 at offsets 3 to 5. Likewise 9999
        // is 0x270F, written as 0F 27 at offsets 6 and 7.
        control<QLineEdit>(window, "txtExp", 3)->setText(QStringLiteral("1234567"));
        control<QLineEdit>(window, "txtCurHP", 3)->setText(QStringLiteral("9999"));
        // By the expected map below, right hand 128 is written as 128 at byte 0x11 and 0 at byte
        // 0x13.
        control<QComboBox>(window, "cbRHand", 3)->setCurrentIndex(128);
        trigger(window, "menu_Save");
        const qint64 first = partyRecordOffset(0), last = partyRecordOffset(3);
        const std::map<qint64, quint8> changes = t.rom.changesSince(original);
        const std::map<qint64, quint8> expectedChanges = {
            {first, 0xC3}, {first + 2, 255},
            {last + 3, 0x87}, {last + 4, 0xD6}, {last + 5, 0x12}, {last + 6, 0x0F}, {last + 7, 0x27},
            {last + 0x11, 128}, {last + 0x13, 0},
        };
        QCOMPARE(changes, expectedChanges);
    }

    // A save in another window shows here beside the edits it left alone; a field both
    // changed is asked about by its character's tab and label.
    void aWriteElsewhereKeepsTheEditsItLeftAlone()
    {
        test::TestContext t;
        form_Character mine(t.context);
        form_Character theirs(t.context);
        // Selecting all before typing replaces the old value, as a person retyping the box would.
        const auto type = [](QLineEdit* box, const char* text) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        };
        type(control<QLineEdit>(mine, "txtLevel", 2), "77");
        type(control<QLineEdit>(mine, "txtAttack", 0), "12");
        type(control<QLineEdit>(theirs, "txtLevel", 2), "88");
        type(control<QLineEdit>(theirs, "txtLevel", 1), "66");
        // On this save, Level of member 2 was changed in both windows, which prompts a question.
        // Level of member 1 was changed only in theirs, so it is taken; Attack of member 0 was
        // changed only in mine, so it is kept.
        trigger(theirs, "menu_Save");
        QCOMPARE(t.dialogs.questions,
                 QStringList{"In the party, Character 3, Level was changed in the file since it was loaded: "
                             "88 there, 77 here. Keep yours or take the file's?"});
        QCOMPARE(control<QLineEdit>(mine, "txtLevel", 2)->text(), QStringLiteral("77"));  // Esc keeps mine
        QCOMPARE(control<QLineEdit>(mine, "txtLevel", 1)->text(), QStringLiteral("66"));
        QCOMPARE(control<QLineEdit>(mine, "txtAttack", 0)->text(), QStringLiteral("12"));
        // The kept edits are still unsaved, so the window stays marked.
        QVERIFY(mine.isWindowModified());
    }

    // Typing or picking marks the window until a save or a reload; a refused save keeps it.
    void editsMarkTheWindowUntilSaved()
    {
        test::TestContext t;
        form_Character window(t.context);
        QVERIFY(!window.isWindowModified());
        // The typed "x" is appended to the loaded level, so the text is no longer a number and the
        // save below is refused.
        QTest::keyClicks(control<QLineEdit>(window, "txtLevel", 2), QStringLiteral("x"));
        QVERIFY(window.isWindowModified());
        trigger(window, "menu_Save");
        QCOMPARE(t.dialogs.errors.size(), 1);
        QVERIFY(window.isWindowModified());
        t.context.events->written(nullptr);  // another window's save or an undo: the edits stay
        QVERIFY(window.isWindowModified());
        QCOMPARE(control<QLineEdit>(window, "txtLevel", 2)->text().right(1), QStringLiteral("x"));
        // One undo removes the typed "x", leaving the loaded text, so the next save succeeds.
        control<QLineEdit>(window, "txtLevel", 2)->undo();  // back to the value loaded
        trigger(window, "menu_Save");
        QVERIFY(!window.isWindowModified());
        t.context.events->written(nullptr);  // with no edits the window reads afresh
        QVERIFY(!window.isWindowModified());

        pick(control<QComboBox>(window, "cbHead", 3), 7);
        QVERIFY(window.isWindowModified());
        trigger(window, "menu_Save");
        // Two notices: one from the save after the undo and one from this save.
        QCOMPARE(t.dialogs.notices.size(), 2);
        QVERIFY(!window.isWindowModified());
    }

    void refusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("text");
        // The message is matched as a prefix; some rows give only the member and field, leaving
        // the rest of the wording free.
        QTest::addColumn<QString>("message");
        QTest::newRow("negative level") << "txtLevel" << 1 << "-1" << "Character 2, Level: -1 is negative";
        QTest::newRow("level above a byte") << "txtLevel" << 0 << "300" << "Character 1, Level: 300 is above 255";
        QTest::newRow("stat above a byte") << "txtMagicDefense" << 3 << "256"
                                           << "Character 4, Magic Defense: 256 is above 255";
        QTest::newRow("experience above 24 bits") << "txtExp" << 2 << "16777216" << "Character 3, Experience: ";
        QTest::newRow("hp above 16 bits") << "txtMaxHP" << 3 << "65536" << "Character 4, Max HP: ";
        QTest::newRow("attack not a number") << "txtAttack" << 0 << "abc" << "Character 1, Attack: ";
    }
    void refusedSaveWritesNothing()
    {
        QFETCH(QString, box);
        QFETCH(int, member);
        QFETCH(QString, text);
        QFETCH(QString, message);
        test::TestContext t;
        const QByteArray original = t.rom.bytes();
        form_Character window(t.context);
        // A valid edit to member 0 comes before the bad field, so a save that wrote members in
        // turn would leave bytes behind.
        control<QLineEdit>(window, "txtLevel", 0)->setText(QStringLiteral("50"));  // an earlier member changed too
        control<QLineEdit>(window, qPrintable(box), member)->setText(text);
        trigger(window, "menu_Save");
        // Nothing is written at all, so every member is checked before any byte is written.
        QCOMPARE(t.rom.bytes(), original);
        QVERIFY(t.dialogs.notices.isEmpty());
        QCOMPARE(t.dialogs.errors.size(), 1);
        // On failure, the actual error text is printed.
        QVERIFY2(t.dialogs.errors[0].startsWith(message), qPrintable(t.dialogs.errors[0]));
    }

    void unshowableMemberOpensNoWindow()
    {
        test::TestContext t;
        // Job 25 is outside the jobs 0 to 21 that the window can show.
        t.rom.setByte(partyRecordOffset(1) + 0x01, 25);
        const QByteArray original = t.rom.bytes();
        WindowRegistry windows;
        registerAllWindows(windows);
        // The window is opened through the registry's factory for the menu entry, as the
        // application does, and not by constructing it directly.
        const WindowFactory* open = windows.find(QStringLiteral("menu_Character"));
        QVERIFY(open);
        try {
            // If the factory returned a window, the unique_ptr deletes it before the test fails.
            std::unique_ptr<QWidget> window((*open)(t.context));
            QFAIL("the window opened");
        } catch (const EditorError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Character 2, Job: ")), qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("25")));
        }
        // The failed opening leaves the image untouched.
        QCOMPARE(t.rom.bytes(), original);

        // With a valid job, the same factory opens the window.
        t.rom.setByte(partyRecordOffset(1) + 0x01, 3);
        std::unique_ptr<QWidget> window((*open)(t.context));
        QCOMPARE(window->objectName(), QStringLiteral("form_Character"));
    }

    void dumpWritesWhatTheWindowShows()
    {
        test::TestContext t;
        form_Character window(t.context);
        const QString path = t.rom.tempPath(QStringLiteral("party.txt"));
        // The queued path answers the next save-file dialog; each print takes one answer.
        t.dialogs.saveAnswers.enqueue(path);
        trigger(window, "menu_Print");
        QCOMPARE(t.dialogs.notices, QStringList{QStringLiteral("The text file has been generated")});
        // Right after opening, the same bytes as `vantor-cli dump party`.
        const QByteArray written = test::readFile(path);
        QCOMPARE(written, reportBytes(partyReport(t.rom.session())));
        // 148 CRLF line ends for four members, which is 37 lines each; the indexes below address
        // member 1's block as 37 plus a line within it.
        QCOMPARE(written.count("\r\n"), 148);

        control<QLineEdit>(window, "txtLevel", 1)->setText(QStringLiteral("77"));
        // The print writes what the boxes hold even when it is not a number; there is no check of
        // values as there is on save.
        control<QLineEdit>(window, "txtMaxMP", 1)->setText(QStringLiteral("x"));
        pick(control<QComboBox>(window, "cbCommand3", 1), 7);
        t.dialogs.saveAnswers.enqueue(path);
        trigger(window, "menu_Print");
        const QStringList lines = QString::fromLatin1(test::readFile(path)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[37 + 5], QStringLiteral("Level: 77"));
        QVERIFY(lines[37 + 8].endsWith(QStringLiteral("/x")));
        QCOMPARE(lines[37 + 34], NameTables::instance().abilityNames()[7]);

        // With no answer queued, the save dialog counts as cancelled, so no file is written and no
        // third notice appears.
        trigger(window, "menu_Print");  // cancelled: nothing more happens
        QCOMPARE(t.dialogs.notices.size(), 2);
    }
};

// QTEST_MAIN supplies main(), creates the Qt application object, and runs every slot; the moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FormCharacterTest)
#include "test_form_character.moc"
