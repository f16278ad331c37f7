#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"
#include "editors/enemy/form_enemy.h"
#include "editors/enemy/form_enemy_ai.h"
#include "editors/registration.h"
#include "support/controls.h"
#include "support/control_map.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace vantor;
using test::TestContext;

namespace {

qint64 stats(int n, int byte) { return 0x100000 + 32 * n + byte; }

using test::child;

QString text(QObject* window, const QString& name) { return child<QLineEdit>(window, name)->text(); }

// As a user's pick: the selection moves, then the activated signal.
void pick(QObject* window, const QString& selector, int index)
{
    QComboBox* box = child<QComboBox>(window, selector);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

QImage shownPicture(QObject* window)
{
    const QImage shown = child<QLabel>(window, QStringLiteral("ImageEnemy"))->pixmap().toImage();
    return shown.isNull() ? shown : shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The enemy editor shows its picture at four times its size, the AI viewer at twice.
QImage enemyPicture(int n, int scale = 4)
{
    const QImage picture = Pictures::instance().imageListEnemy().picture(n + 1);
    return picture.scaled(picture.size() * scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QStringList listLines(QObject* window)
{
    const QAbstractItemModel* rows = child<QListView>(window, QStringLiteral("ListAI"))->model();
    QStringList lines;
    for (int i = 0; i < rows->rowCount(); ++i)
        lines << rows->index(i, 0).data().toString();
    return lines;
}

QStringList scriptLines(const TestContext& t, const AiScriptIndex& index, int k)
{
    QStringList lines;
    for (qint64 x = index.entry(k); x < index.entry(k + 1); ++x)
        lines << QStringLiteral(" %1").arg(t.rom.byteAt(x), 2, 16, QLatin1Char('0')).toUpper();
    return lines;
}

QByteArray cliReport(const QString& name, const RomSession& session)
{
    ReportRegistry reports;
    registerEnemyReports(reports);
    const ReportBuilder* builder = reports.find(name);
    return builder ? reportBytes((*builder)(session)) : QByteArray();
}

} // namespace

class TestEnemyWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnEnemyZeroAsIfPicked();
    void controlMap();
    void pickShowsPictureLabelAndEnablesSave();
    void keyboardPickLoadsOnce();
    void saveWritesWhatTheControlsHold();
    void unchangedSaveOnlyMendsByte30();
    void editsMarkTheWindowUntilSavedOrReloaded();
    void aWriteElsewhereKeepsTheEditsItLeftAlone();
    void unsavedEditsAreAskedAbout_data();
    void unsavedEditsAreAskedAbout();
    void refusedSaveKeepsTheWindow();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void magicMultiplierKeepsTheLoadedValue();
    void unnamedSpecialtyIsShownAndKept();
    void typingIsLimitedButLoadsAreNot();
    void cancelledDumpChangesNothing();
    void dumpWritesTheReportAndShowsTheLastEnemy();
    void damagedImageStopsOpeningAndPicks();

    void aiViewerOpensOnScriptOne();
    void aiPicksMapEnemiesToScripts();
    void aiDumpSkipsFirstBytesAndMatchesTheTool();
    void aiScriptWithoutEndIsCutAndMarked();
    void aiDumpNeverReplacesTheImage();
};

void TestEnemyWindows::opensOnEnemyZeroAsIfPicked()
{
    TestContext t;
    WindowRegistry windows;
    registerEnemyWindows(windows);
    QVERIFY(windows.find("menu_Enemy"));
    std::unique_ptr<QWidget> window((*windows.find("menu_Enemy"))(t.context));
    QCOMPARE(window->metaObject()->className(), "vantor::form_Enemy");
    QCOMPARE(window->objectName(), QStringLiteral("form_Enemy"));
    QCOMPARE(window->windowTitle(), QStringLiteral(" Enemy Information"));
    auto* tabs = child<QTabWidget>(window.get(), "TabEnemy");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Enemy"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Status"));

    QCOMPARE(child<QComboBox>(window.get(), "cbName")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(window.get(), "cbName")->count(), enemyCount);
    QCOMPARE(text(window.get(), "txtID"), QStringLiteral("0"));
    // Enemy 0 is shown as if it had been picked: picture, label and an enabled Save.
    QCOMPARE(shownPicture(window.get()), enemyPicture(0));
    QCOMPARE(child<QLabel>(window.get(), "lblName(1)")->text(),
             "Monster Editing: " + NameTables::instance().monsterNames()[0]);
    QAction* save = child<QAction>(window.get(), "menu_Save");
    QVERIFY(save->isEnabled());
    QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    // Enemy 0's bytes from the image.
    const EnemyRecord r = readEnemy(t.rom.session(), 0);
    QCOMPARE(text(window.get(), "txtHP"), QString::number(r.hp));
    QCOMPARE(text(window.get(), "txtSpeed"), QString::number(r.speed));
    QCOMPARE(text(window.get(), "txtLevel"), QString::number(r.level));
    QCOMPARE(text(window.get(), "txtMagicMult"), QString::number(magicMultiplier(r.magicPower, r.level)));
    QCOMPARE(text(window.get(), "txtGraph"), QString::number(r.attackGfx));
    QCOMPARE(child<QComboBox>(window.get(), "cbAttack")->currentIndex(), r.attackGfx);
    QCOMPARE(child<QComboBox>(window.get(), "cbControl(3)")->currentIndex(), r.controlCommands[3]);
    for (const char* display : {"txtID", "txtMagicMult", "txtGraph"})
        QVERIFY(!child<QLineEdit>(window.get(), display)->isEnabled());

    // An edit of enemy 0 saves without a pick first.
    child<QLineEdit>(window.get(), "txtLevel")->setText(QString::number((r.level + 1) % 256));
    const QByteArray before = t.rom.bytes();
    save->trigger();
    QCOMPARE(t.rom.changesSince(before), (std::map<qint64, quint8>{{stats(0, 31), quint8(r.level + 1)}}));
    QCOMPARE(t.dialogs.notices.size(), 1);
}

void TestEnemyWindows::controlMap()
{
    TestContext t;
    const int n = 77;
    // All 32 stats bytes differ (byte 30 is the enemy's own number, which a save writes).
    QByteArray statsBytes;
    for (int i = 0; i < 32; ++i)
        statsBytes += char(0x11 + 7 * i);
    statsBytes[16] = char(0x2E);  // an attack graphic that has an entry
    statsBytes[30] = char(n);
    t.rom.setBytes(stats(n, 0), statsBytes);
    t.rom.setBytes(0x105000 + 4 * n, QByteArray::fromHex("a3b4c5d6"));
    t.rom.setBytes(0x105600 + 4 * n, QByteArray::fromHex("1a2b3c4d"));
    t.rom.setByte(0x108600 + n, 0x5e);
    t.rom.setBytes(0x109900 + 2 * n, QByteArray::fromHex("6f27"));  // specialty 39 of 62
    form_Enemy window(t.context);
    pick(&window, "cbName", n);

    const int attackGraphics = child<QComboBox>(&window, "cbAttack")->count();
    test::ControlMap map;
    test::add(map, {{"txtSpeed", stats(n, 0)}, {"txtAttack", stats(n, 1)}, {"txtAttackMult", stats(n, 2)},
                    {"txtEvade", stats(n, 3)}, {"txtDefense", stats(n, 4)}, {"txtMagicPower", stats(n, 5)},
                    {"txtMagicDefense", stats(n, 6)}, {"txtMagicEvade", stats(n, 7)},
                    {"txtHP", stats(n, 8), 0xFFFF}, {"txtMP", stats(n, 10), 0xFFFF},
                    {"txtExp", stats(n, 12), 0xFFFF}, {"txtGil", stats(n, 14), 0xFFFF},
                    {"cbAttack", stats(n, 16), 0xFF, 0, 0, attackGraphics}});
    // The frames say what each group of boxes is; a caption on the wrong group is a fault too.
    const std::pair<const char*, const char*> flagFrames[13] = {
        {"EI", " Immunity "},  {"SI1", " Section 1 "}, {"SI2", " Section 2 "},      {"SI3", " Section 3 "},
        {"EA", " Absorb "},    {"CE", " Can't Evade "}, {"EW", " Weakness "},       {"CT", " Creature Type "},
        {"CI", " Command Immunity "}, {"IS1", " Section 1 "}, {"IS2", " Section 2 "}, {"IS3", " Section 3 "},
        {"IS4", " Section 4 "}};
    for (int g = 0; g < 13; ++g) {
        QStringList boxes;
        for (int bit = 1; bit <= 8; ++bit)
            boxes << QStringLiteral("Check%1%2").arg(bit).arg(QLatin1String(flagFrames[g].first));
        test::addFlagByte(map, stats(n, 17 + g), boxes, QLatin1String(flagFrames[g].second));
    }
    const qint64 loot = 0x105000 + 4 * n, control = 0x105600 + 4 * n, specialty = 0x109900 + 2 * n;
    test::add(map, {{"txtLevel", stats(n, 31)},
                    {"cbRareSteal", loot, 0xFF, 0, 0, 0, 0, " Steal "},
                    {"cbCommonSteal", loot + 1, 0xFF, 0, 0, 0, 0, " Steal "},
                    {"cbRareDrop", loot + 2, 0xFF, 0, 0, 0, 0, " Drop "},
                    {"cbCommonDrop", loot + 3, 0xFF, 0, 0, 0, 0, " Drop "},
                    {"cbControl(0)", control}, {"cbControl(1)", control + 1},
                    {"cbControl(2)", control + 2}, {"cbControl(3)", control + 3},
                    {"cbRelease", 0x108600 + n, 0xFF, 0, 0, 0, 0, " Release "},
                    {"cbSpecialty", specialty + 1, 0xFF, 0, 0, 62}});
    QStringList specialtyBoxes;
    for (int bit = 0; bit < 8; ++bit)
        specialtyBoxes << QStringLiteral("CheckS(%1)").arg(bit);
    test::addFlagByte(map, specialty, specialtyBoxes, QStringLiteral(" Specialty Properties "));

    test::checkControlMap(window, t.rom, map, [&] {
        child<QAction>(&window, "menu_Save")->trigger();
        QCOMPARE(t.dialogs.errors, QStringList());
    });
}

void TestEnemyWindows::pickShowsPictureLabelAndEnablesSave()
{
    TestContext t;
    t.rom.setByte(stats(5, 17), 0x81);
    t.rom.setByte(stats(5, 18), 0x80);
    t.rom.setByte(stats(5, 26), 0x80);
    form_Enemy window(t.context);
    pick(&window, "cbName", 5);

    QCOMPARE(shownPicture(&window), enemyPicture(5));
    QVERIFY(child<QAction>(&window, "menu_Save")->isEnabled());
    QCOMPARE(child<QLabel>(&window, "lblName(1)")->text(),
             "Monster Editing: " + NameTables::instance().monsterNames()[5]);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("5"));
    QCOMPARE(window.currentEnemy(), 5);
    QCOMPARE(text(&window, "txtLevel"), QString::number(t.rom.byteAt(stats(5, 31))));

    QStringList immune;
    for (int bit = 1; bit <= 8; ++bit) {
        auto* box = child<QCheckBox>(&window, QStringLiteral("Check%1EI").arg(bit));
        if (box->isChecked())
            immune << box->text();
    }
    QCOMPARE(immune, (QStringList{"Fire", "Water"}));
    QVERIFY(child<QCheckBox>(&window, "Check8SI1")->isChecked());
    QCOMPARE(child<QCheckBox>(&window, "Check8SI1")->text(), QStringLiteral("Dead"));
    QVERIFY(child<QCheckBox>(&window, "Check8IS1")->isChecked());
    QCOMPARE(child<QCheckBox>(&window, "Check8IS1")->text(), QStringLiteral("(Always)"));
    QCOMPARE(child<QCheckBox>(&window, "Check8CI")->toolTip(), QStringLiteral("Can't Scan HP"));
}

void TestEnemyWindows::keyboardPickLoadsOnce()
{
    TestContext t;
    form_Enemy window(t.context);
    window.show();
    QComboBox* name = child<QComboBox>(&window, "cbName");
    QSignalSpy activations(name, &QComboBox::activated);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Down);
    QCOMPARE(activations.count(), 1);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("1"));
    QVERIFY(child<QAction>(&window, "menu_Save")->isEnabled());
    QCOMPARE(shownPicture(&window), enemyPicture(1));
}

void TestEnemyWindows::saveWritesWhatTheControlsHold()
{
    TestContext t;
    t.rom.setByte(stats(5, 17), 0x00);
    t.rom.setByte(stats(5, 24), 0x00);
    form_Enemy window(t.context);
    pick(&window, "cbName", 5);
    const QByteArray before = t.rom.bytes();

    child<QLineEdit>(&window, "txtSpeed")->setText("44");
    child<QLineEdit>(&window, "txtAttack")->setText("2.5");
    child<QLineEdit>(&window, "txtHP")->setText("10000");
    child<QCheckBox>(&window, "Check1EI")->setChecked(true);
    child<QCheckBox>(&window, "Check8CT")->setChecked(true);
    const int gfx = (t.rom.byteAt(stats(5, 16)) + 1) % 256;
    pick(&window, "cbAttack", gfx);
    QCOMPARE(text(&window, "txtGraph"), QString::number(gfx));
    child<QLineEdit>(&window, "txtGraph")->setText("7");  // never read
    const int drop = (t.rom.byteAt(0x105000 + 4 * 5 + 3) + 1) % 256;
    child<QComboBox>(&window, "cbCommonDrop")->setCurrentIndex(drop);
    child<QComboBox>(&window, "cbSpecialty")->setCurrentIndex(63);
    child<QCheckBox>(&window, "CheckS(7)")->setChecked(!child<QCheckBox>(&window, "CheckS(7)")->isChecked());

    child<QAction>(&window, "menu_Save")->trigger();
    QCOMPARE(t.dialogs.errors, QStringList());
    QCOMPARE(t.dialogs.notices, QStringList{"All the values for the CURRENT ENEMY have been saved"});
    const quint8 specialtyFlags = t.rom.byteAt(0x109900 + 2 * 5);
    std::map<qint64, quint8> expected{
        {stats(5, 0), 0x2C}, {stats(5, 1), 2},           {stats(5, 8), 0x10}, {stats(5, 9), 0x27},
        {stats(5, 16), quint8(gfx)}, {stats(5, 17), 0x01}, {stats(5, 24), 0x80},
        {0x105000 + 4 * 5 + 3, quint8(drop)}, {0x109900 + 2 * 5, specialtyFlags}, {0x109900 + 2 * 5 + 1, 63},
    };
    // Only bytes that really changed show up.
    for (auto it = expected.begin(); it != expected.end();) {
        if (quint8(before[it->first]) == it->second)
            it = expected.erase(it);
        else
            ++it;
    }
    QCOMPARE(t.rom.changesSince(before), expected);
    QCOMPARE(text(&window, "txtSpeed"), QStringLiteral("44"));  // the window keeps its values
}

void TestEnemyWindows::unchangedSaveOnlyMendsByte30()
{
    TestContext t(true);  // with a copier header
    t.rom.setByte(stats(300, 30), 0x99);
    form_Enemy window(t.context);
    pick(&window, "cbName", 300);
    const QByteArray before = t.rom.bytes();
    child<QAction>(&window, "menu_Save")->trigger();
    QCOMPARE(t.rom.changesSince(before), (std::map<qint64, quint8>{{stats(300, 30), 44}}));
    QCOMPARE(t.dialogs.notices.size(), 1);
}

void TestEnemyWindows::editsMarkTheWindowUntilSavedOrReloaded()
{
    TestContext t;
    form_Enemy window(t.context);
    window.setWindowTitle(QStringLiteral(" Enemy Information[*]"));
    QVERIFY(!window.isWindowModified());
    child<QCheckBox>(&window, "Check3EW")->click();
    QVERIFY(window.isWindowModified());
    child<QAction>(&window, "menu_Save")->trigger();
    QVERIFY(!window.isWindowModified());
    pick(&window, "cbCommonSteal", 7);
    QVERIFY(window.isWindowModified());
    // Typing a value and typing the old one back is no change.
    QLineEdit* hp = child<QLineEdit>(&window, "txtHP");
    hp->selectAll();
    QTest::keyClicks(hp, "4321");
    child<QAction>(&window, "menu_Save")->trigger();
    hp->selectAll();
    QTest::keyClicks(hp, "1");
    QVERIFY(window.isWindowModified());
    hp->selectAll();
    QTest::keyClicks(hp, "4321");
    QVERIFY(!window.isWindowModified());
    QVERIFY(window.close());
    QCOMPARE(t.dialogs.questions, QStringList());
    QCOMPARE(t.dialogs.errors, QStringList());
}

// Two windows on one enemy: a save in one shows in the other, whose own edits stay where the
// save left them alone; a field both changed is asked about, and the answer is what is saved.
void TestEnemyWindows::aWriteElsewhereKeepsTheEditsItLeftAlone()
{
    TestContext t;
    form_Enemy mine(t.context);
    form_Enemy theirs(t.context);
    const auto type = [](QWidget* window, const char* box, const QString& value) {
        QLineEdit* edit = child<QLineEdit>(window, box);
        edit->selectAll();
        QTest::keyClicks(edit, value);
    };
    type(&mine, "txtHP", "1200");
    type(&theirs, "txtMP", "77");
    child<QAction>(&theirs, "menu_Save")->trigger();
    QCOMPARE(text(&mine, "txtMP"), QStringLiteral("77"));
    QCOMPARE(text(&mine, "txtHP"), QStringLiteral("1200"));
    QVERIFY(mine.isWindowModified());
    QCOMPARE(t.dialogs.questions, QStringList());

    for (const int answer : {0, 1}) {  // take the file's, then keep mine
        type(&theirs, "txtHP", answer == 0 ? "900" : "950");
        t.dialogs.choiceAnswers << answer;
        child<QAction>(&theirs, "menu_Save")->trigger();
        QCOMPARE(t.dialogs.questions.size(), 1);
        QCOMPARE(t.dialogs.questions.takeFirst(),
                 QStringLiteral("In Enemy 0 %1, HP was changed in the file since it was loaded: %2 there, 1200 here. "
                                "Keep yours or take the file's?")
                     .arg(child<QComboBox>(&mine, "cbName")->itemText(0), answer == 0 ? "900" : "950"));
        QCOMPARE(text(&mine, "txtHP"), answer == 0 ? QStringLiteral("900") : QStringLiteral("1200"));
        QCOMPARE(mine.isWindowModified(), answer == 1);
        if (answer == 0)
            type(&mine, "txtHP", "1200");
    }
    child<QAction>(&mine, "menu_Save")->trigger();
    QCOMPARE(t.dialogs.errors, QStringList());
    form_Enemy fresh(t.context);
    QCOMPARE(text(&fresh, "txtHP"), QStringLiteral("1200"));
    QCOMPARE(text(&fresh, "txtMP"), QStringLiteral("77"));
}

// Each way of leaving the enemy shown, with each answer to the question.
void TestEnemyWindows::unsavedEditsAreAskedAbout_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("answer");
    for (const char* leave : {"close", "pick", "number jump"}) {
        QTest::addRow("%s, save", leave) << leave << 0;
        QTest::addRow("%s, discard", leave) << leave << 1;
        QTest::addRow("%s, cancel", leave) << leave << 2;
    }
}

void TestEnemyWindows::unsavedEditsAreAskedAbout()
{
    QFETCH(QString, leave);
    QFETCH(int, answer);
    TestContext t;
    form_Enemy window(t.context);
    window.show();
    pick(&window, "cbName", 12);
    QLineEdit* hp = child<QLineEdit>(&window, "txtHP");
    hp->selectAll();
    QTest::keyClicks(hp, "4660");
    QVERIFY(window.isWindowModified());
    const QByteArray before = t.rom.bytes();
    QComboBox* names = child<QComboBox>(&window, "cbName");

    t.dialogs.choiceAnswers << answer;
    bool closed = false;
    if (leave == "close") {
        closed = window.close();
    } else if (leave == "pick") {
        pick(&window, "cbName", 4);
    } else {
        names->setFocus();
        QTest::keyClick(names, Qt::Key_4);
    }
    QCOMPARE(t.dialogs.questions, QStringList{"Save the changes to Enemy 12 " + names->itemText(12) + "?"});
    const bool goesOn = answer != 2;
    if (answer == 0)
        QCOMPARE(t.rom.changesSince(before), (std::map<qint64, quint8>{{stats(12, 8), 0x34}, {stats(12, 9), 0x12}}));
    else
        QCOMPARE(t.rom.bytes(), before);
    if (leave == "close") {
        QCOMPARE(closed, goesOn);
        QCOMPARE(window.isVisible(), !goesOn);
    } else {
        QCOMPARE(names->currentIndex(), goesOn ? 4 : 12);
        QCOMPARE(text(&window, "txtID"), goesOn ? QStringLiteral("4") : QStringLiteral("12"));
        if (!goesOn)
            QCOMPARE(hp->text(), QStringLiteral("4660"));
        QCOMPARE(window.isWindowModified(), !goesOn);
    }
    QCOMPARE(t.dialogs.errors, QStringList());
}

// Save that the range checks refuse: the window stays open on what was typed, nothing written.
void TestEnemyWindows::refusedSaveKeepsTheWindow()
{
    TestContext t;
    form_Enemy window(t.context);
    window.show();
    QLineEdit* hp = child<QLineEdit>(&window, "txtHP");
    hp->selectAll();
    QTest::keyClicks(hp, "70000");
    QCOMPARE(hp->text(), QStringLiteral("70000"));
    const QByteArray before = t.rom.bytes();
    t.dialogs.choiceAnswers << 0;
    QVERIFY(!window.close());
    QCOMPARE(t.dialogs.errors, QStringList{"HP: 70000 is above 65535"});
    QVERIFY(window.isVisible());
    QCOMPARE(t.rom.bytes(), before);
    t.dialogs.choiceAnswers << 0;
    pick(&window, "cbName", 3);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("0"));
    QCOMPARE(hp->text(), QStringLiteral("70000"));
}

void TestEnemyWindows::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative speed") << "txtSpeed" << "-1" << "Speed: -1 is negative";
    QTest::newRow("empty speed") << "txtSpeed" << "" << "Speed: an empty box is not a number";
    QTest::newRow("word too big") << "txtHP" << "70000" << "HP: 70000 is above 65535";
    QTest::newRow("gil not a number") << "txtGil" << "12a" << "Gil: '12a' is not a number";
    QTest::newRow("last text box") << "txtLevel" << "-3" << "Level: -3 is negative";
    // Nothing is wrapped into a byte any more.
    QTest::newRow("speed 300") << "txtSpeed" << "300" << "Speed: 300 is above 255";
    QTest::newRow("magic evade 256") << "txtMagicEvade" << "256" << "Magic Evade: 256 is above 255";
    QTest::newRow("level 999") << "txtLevel" << "999" << "Level: 999 is above 255";
}

void TestEnemyWindows::refusedSaveWritesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TestContext t;
    t.rom.setByte(stats(9, 30), 0x99);  // even byte 30 stays as it was
    form_Enemy window(t.context);
    pick(&window, "cbName", 9);
    child<QCheckBox>(&window, "Check1EI")->toggle();
    child<QLineEdit>(&window, box)->setText(value);
    const QByteArray before = t.rom.bytes();
    child<QAction>(&window, "menu_Save")->trigger();
    QCOMPARE(t.rom.bytes(), before);
    QCOMPARE(t.dialogs.errors, QStringList{message});
    QVERIFY(t.dialogs.notices.isEmpty());
    QVERIFY(window.isEnabled());
}

void TestEnemyWindows::magicMultiplierKeepsTheLoadedValue()
{
    TestContext t;
    t.rom.setByte(stats(7, 5), 10);
    t.rom.setByte(stats(7, 31), 99);
    form_Enemy window(t.context);
    pick(&window, "cbName", 7);
    QCOMPARE(text(&window, "txtMagicMult"), QStringLiteral("7"));
    child<QLineEdit>(&window, "txtLevel")->setText("255");
    child<QLineEdit>(&window, "txtMagicPower")->setText("255");
    QCOMPARE(text(&window, "txtMagicMult"), QStringLiteral("7"));
    pick(&window, "cbName", 8);
    pick(&window, "cbName", 7);  // edits were not saved: the loaded values come back
    QCOMPARE(text(&window, "txtLevel"), QStringLiteral("99"));
    QCOMPARE(text(&window, "txtMagicMult"), QStringLiteral("7"));
}

void TestEnemyWindows::unnamedSpecialtyIsShownAndKept()
{
    TestContext t;
    const qint64 name5 = 0x109900 + 2 * 5 + 1;
    t.rom.setByte(name5, 70);
    t.rom.setByte(0x109900 + 2 * 6 + 1, 12);
    form_Enemy window(t.context);
    QComboBox* specialty = child<QComboBox>(&window, "cbSpecialty");
    const int named = NameTables::instance().specialtyNames().size();
    QCOMPARE(specialty->count(), named);
    pick(&window, "cbName", 5);
    QCOMPARE(specialty->currentText(), QStringLiteral("70 (no name)"));
    QCOMPARE(specialty->count(), named + 1);

    const QByteArray before = t.rom.bytes();
    child<QAction>(&window, "menu_Save")->trigger();
    QCOMPARE(t.rom.changesSince(before), (std::map<qint64, quint8>{}));

    // Another window sees the table unchanged: the extra entry belongs to this box alone.
    form_Enemy other(t.context);
    QCOMPARE(child<QComboBox>(&other, "cbSpecialty")->count(), named);

    // Picking a named entry saves that entry.
    specialty->setCurrentIndex(20);
    child<QAction>(&window, "menu_Save")->trigger();
    QCOMPARE(t.rom.byteAt(name5), 20);

    const QPointer<QAbstractItemModel> extra = specialty->model();
    pick(&window, "cbName", 6);
    QVERIFY(extra.isNull());  // each stray number's model goes when the table comes back
    QCOMPARE(specialty->count(), named);
    QCOMPARE(specialty->currentIndex(), 12);
    QCOMPARE(specialty->model(), child<QComboBox>(&other, "cbSpecialty")->model());
}

void TestEnemyWindows::typingIsLimitedButLoadsAreNot()
{
    TestContext t;
    t.rom.setByte(stats(0, 8), 0xFF);
    t.rom.setByte(stats(0, 9), 0xFF);
    form_Enemy window(t.context);
    QCOMPARE(text(&window, "txtHP"), QStringLiteral("65535"));
    QLineEdit* level = child<QLineEdit>(&window, "txtLevel");
    level->clear();
    QTest::keyClicks(level, "12345");
    QCOMPARE(level->text(), QStringLiteral("123"));
    QLineEdit* hp = child<QLineEdit>(&window, "txtHP");
    hp->clear();
    QTest::keyClicks(hp, "1234567");
    QCOMPARE(hp->text(), QStringLiteral("12345"));
    // The limit is on typing: any character may be typed, the save judges it.
    level->clear();
    QTest::keyClicks(level, "x-");
    QCOMPARE(level->text(), QStringLiteral("x-"));
}

void TestEnemyWindows::cancelledDumpChangesNothing()
{
    TestContext t;
    form_Enemy window(t.context);
    child<QLineEdit>(&window, "txtSpeed")->setText("42");
    child<QAction>(&window, "menu_Print")->trigger();
    QVERIFY(t.dialogs.notices.isEmpty());
    QVERIFY(t.dialogs.errors.isEmpty());
    QCOMPARE(child<QComboBox>(&window, "cbName")->currentIndex(), 0);
    QCOMPARE(text(&window, "txtSpeed"), QStringLiteral("42"));
}

void TestEnemyWindows::dumpWritesTheReportAndShowsTheLastEnemy()
{
    TestContext t;
    t.rom.setByte(stats(3, 24), 0x11);
    t.rom.setBytes(stats(3, 18), QByteArray::fromHex("800001"));
    t.rom.setByte(stats(4, 24), 0x81);
    t.rom.setByte(stats(5, 24), 0x00);
    t.rom.setByte(stats(31, 16), 31);
    form_Enemy window(t.context);
    child<QLineEdit>(&window, "txtSpeed")->setText("42");  // unsaved: replaced by the walk
    const QString path = t.rom.tempPath("enemies.txt");
    t.dialogs.saveAnswers.enqueue(path);
    child<QAction>(&window, "menu_Print")->trigger();
    QCOMPARE(t.dialogs.errors, QStringList());
    QCOMPARE(t.dialogs.notices, QStringList{"The text file has been generated"});

    const QByteArray file = test::readFile(path);
    QCOMPARE(file, cliReport("enemies", t.rom.session()));
    QVERIFY(file.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    lines.removeLast();
    QCOMPARE(lines.size(), 368 * 46);
    QCOMPARE(lines[0], QString());
    const NameTables& names = NameTables::instance();
    QCOMPARE(lines[3 * 46 + 1], "Name: " + names.monsterNames()[3]);
    QCOMPARE(lines[3 * 46 + 33], QStringLiteral("Creature Type: Undead, Dragon, "));
    QCOMPARE(lines[3 * 46 + 39], QStringLiteral("Status Immunity: Dead, Regen, "));
    QCOMPARE(lines[4 * 46 + 33], QStringLiteral("Creature Type: Undead, Human"));
    QCOMPARE(lines[5 * 46 + 33], QStringLiteral("Creature Type: "));
    QCOMPARE(lines[31 * 46 + 17], "Attack Index: (#1F) " + names.attackGfxNames()[31]);

    QCOMPARE(child<QComboBox>(&window, "cbName")->currentIndex(), 367);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("367"));
    QCOMPARE(text(&window, "txtSpeed"), QString::number(t.rom.byteAt(stats(367, 0))));
    QVERIFY(child<QAction>(&window, "menu_Save")->isEnabled());
    QCOMPARE(child<QLabel>(&window, "lblName(1)")->text(), "Monster Editing: " + names.monsterNames()[367]);
    QCOMPARE(shownPicture(&window), enemyPicture(367));
}

void TestEnemyWindows::damagedImageStopsOpeningAndPicks()
{
    TestContext t;
    QFile file(t.rom.path());
    QVERIFY(file.resize(0x100010));  // cuts through enemy 0's stats row
    QVERIFY_THROWS_EXCEPTION(EditorError, form_Enemy window(t.context));

    TestContext gone;
    form_Enemy window(gone.context);
    pick(&window, "cbName", 2);
    const QString moved = gone.rom.tempPath("moved.smc");
    QVERIFY(QFile::rename(gone.rom.path(), moved));
    pick(&window, "cbName", 300);
    QCOMPARE(gone.dialogs.errors.size(), 1);
    QVERIFY(gone.dialogs.errors[0].contains(QLatin1String("does not exist")));
    // Still enemy 2 throughout, so Save cannot put enemy 2's values into enemy 300.
    QCOMPARE(child<QComboBox>(&window, "cbName")->currentIndex(), 2);
    QCOMPARE(window.currentEnemy(), 2);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(&window, "lblName(1)")->text(),
             "Monster Editing: " + NameTables::instance().monsterNames()[2]);
    QCOMPARE(shownPicture(&window), enemyPicture(2));
    QVERIFY_THROWS_EXCEPTION(EditorError, form_Enemy_AI ai(gone.context));
    QVERIFY(QFile::rename(moved, gone.rom.path()));
    const QByteArray before = gone.rom.bytes();
    child<QAction>(&window, "menu_Save")->trigger();
    for (const auto& change : gone.rom.changesSince(before))
        QCOMPARE(change.first, stats(2, 30));  // only enemy 2's own byte 30 may be mended
    pick(&window, "cbName", 300);  // the window goes on
    QCOMPARE(gone.dialogs.errors.size(), 1);
    QCOMPARE(text(&window, "txtID"), QStringLiteral("300"));
}

void TestEnemyWindows::aiViewerOpensOnScriptOne()
{
    TestContext t;
    WindowRegistry windows;
    registerEnemyWindows(windows);
    QVERIFY(windows.find("menu_Enemy_AI"));
    std::unique_ptr<QWidget> window((*windows.find("menu_Enemy_AI"))(t.context));
    auto* ai = qobject_cast<form_Enemy_AI*>(window.get());
    QVERIFY(ai);
    QCOMPARE(ai->objectName(), QStringLiteral("form_Enemy_AI"));
    QCOMPARE(ai->windowTitle(), QStringLiteral("Enemy AI"));
    // Enemy 0 as if it had been picked: its number and its picture.
    QCOMPARE(text(ai, "txtNumber"), QStringLiteral("1"));
    QVERIFY(!child<QLineEdit>(ai, "txtNumber")->isEnabled());
    QCOMPARE(shownPicture(ai), enemyPicture(0, 2));
    QCOMPARE(child<QComboBox>(ai, "cbName")->currentIndex(), 0);
    QCOMPARE(ai->currentScript(), 1);
    QCOMPARE(listLines(ai), scriptLines(t, ai->scriptIndex(), 1));
    QVERIFY(!listLines(ai).isEmpty());
    QVERIFY(QFontInfo(child<QListView>(ai, "ListAI")->font()).fixedPitch());
}

void TestEnemyWindows::aiPicksMapEnemiesToScripts()
{
    TestContext t;
    form_Enemy_AI ai(t.context);
    pick(&ai, "cbName", 229);
    const QStringList script230 = listLines(&ai);
    QCOMPARE(ai.currentScript(), 230);
    QCOMPARE(script230, scriptLines(t, ai.scriptIndex(), 230));
    QCOMPARE(text(&ai, "txtNumber"), QStringLiteral("230"));
    QCOMPARE(child<QLabel>(&ai, "lblEnemyNumber")->text(), QStringLiteral("Enemy 229"));  // the number used elsewhere
    pick(&ai, "cbName", 230);
    QCOMPARE(ai.currentScript(), 230);
    QCOMPARE(listLines(&ai), script230);
    pick(&ai, "cbName", 231);
    QCOMPARE(listLines(&ai), scriptLines(t, ai.scriptIndex(), 231));
    pick(&ai, "cbName", 0);
    QCOMPARE(text(&ai, "txtNumber"), QStringLiteral("1"));
    QCOMPARE(listLines(&ai), scriptLines(t, ai.scriptIndex(), 1));
    QCOMPARE(shownPicture(&ai), enemyPicture(0, 2));
    pick(&ai, "cbName", 367);
    QCOMPARE(text(&ai, "txtNumber"), QStringLiteral("368"));
    QCOMPARE(shownPicture(&ai), enemyPicture(367, 2));
}

void TestEnemyWindows::aiDumpSkipsFirstBytesAndMatchesTheTool()
{
    TestContext t;
    t.rom.setBytes(aiScriptAreaStart, QByteArray::fromHex("1234FF56FF"));
    form_Enemy_AI ai(t.context);
    QCOMPARE(listLines(&ai), (QStringList{" 12", " 34", " FF", " 56", " FF"}));
    const QString path = t.rom.tempPath("ai.txt");
    t.dialogs.saveAnswers.enqueue(path);
    child<QAction>(&ai, "menu_Print")->trigger();
    QCOMPARE(t.dialogs.notices, QStringList{"The text file has been generated"});

    const QByteArray file = test::readFile(path);
    QCOMPARE(file, cliReport("ai", t.rom.session()));
    const QByteArray first = "Name: " + NameTables::instance().monsterNames()[0].toLatin1()
                             + " [# 0]\r\n\r\n 34\r\n FF\r\n 56\r\n FF\r\n\r\nName: ";
    QVERIFY(file.startsWith(first));
    QCOMPARE(child<QComboBox>(&ai, "cbName")->currentIndex(), 367);
    QCOMPARE(text(&ai, "txtNumber"), QStringLiteral("368"));
}

void TestEnemyWindows::aiScriptWithoutEndIsCutAndMarked()
{
    // 8 MiB of zeros: no terminator anywhere, so script 1 runs to the weapon table and stops.
    TestContext t;
    QFile::resize(t.rom.path(), 0);
    QFile::resize(t.rom.path(), 8 << 20);
    form_Enemy_AI ai(t.context);
    auto* note = child<QLabel>(&ai, "lblScriptCut");
    QCOMPARE(listLines(&ai).size(), aiScriptScanLimit - aiScriptAreaStart);
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("(script cut at 0x110000: no end found before it)"));
    pick(&ai, "cbName", 1);
    QVERIFY(listLines(&ai).isEmpty());
    QVERIFY(note->isHidden());
    pick(&ai, "cbName", 0);
    QVERIFY(!note->isHidden());

    // An ordinary image shows no note.
    TestContext demo;
    form_Enemy_AI ordinary(demo.context);
    QVERIFY(child<QLabel>(&ordinary, "lblScriptCut")->isHidden());
}

void TestEnemyWindows::aiDumpNeverReplacesTheImage()
{
    TestContext t;
    const QByteArray before = t.rom.bytes();
    const QString link = t.rom.tempPath("link.smc");
    QVERIFY(QFile::link(t.rom.path(), link));
    form_Enemy_AI ai(t.context);
    for (const QString& path : {t.rom.path(), link}) {
        t.dialogs.saveAnswers.enqueue(path);
        child<QAction>(&ai, "menu_Print")->trigger();
    }
    QCOMPARE(t.dialogs.errors.size(), 2);
    QVERIFY2(t.dialogs.errors[1].contains(link), qPrintable(t.dialogs.errors[1]));
    QVERIFY(t.dialogs.notices.isEmpty());
    QCOMPARE(t.rom.bytes(), before);
    QVERIFY(QFileInfo(link).isSymLink());
    // Refused before the report walked the enemies.
    QCOMPARE(child<QComboBox>(&ai, "cbName")->currentIndex(), 0);
}

QTEST_MAIN(TestEnemyWindows)
#include "test_enemy_windows.moc"
