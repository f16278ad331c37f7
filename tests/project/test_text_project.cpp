/*
 * Checks the text project: export of an image into JSON files, planning an import of such files
 * against another image, and applying the plan. Export runs first; planImportFiles turns files
 * into a plan of tables and byte counts, and applyImport writes it into the session. coveredMask
 * decides which ROM bytes the tables own, so round trips can show that those bytes come over and
 * no other byte moves. ImageFile and test::TestRom give each test its own image on disk. The later
 * tests cover single edits, records that move, error text, refused files, stable output, flag
 * captions and the command-line verbs.
 */
#include "app/cli.h"
#include "catalogue/name_table.h"
#include "tables/demo_image.h"
#include "core/history_file.h"
#include "core/rom_file.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/job/job_record.h"
#include "core/record_layout.h"
#include "project/field_table.h"
#include "project/text_project.h"
#include "support/cli_run.h"
#include "support/random_image.h"
#include "support/test_rom.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <sys/stat.h>

using namespace vantor;
using test::cli;
using test::CliRun;

namespace {

using Bytes = std::map<qint64, quint8>;

// Where the image's AI scripts with a known end stop, and how many there are.
std::pair<qint64, int> aiSpan(const QByteArray& rom)
{
    // The scan starts at the AI area, so the entry values are compared with ROM offsets below,
    // where the area start is subtracted from them.
    const AiScriptIndex index = scanAiScripts(rom.mid(aiScriptAreaStart));
    int scripts = 0;
    // Script k ends where entry k+1 begins, so scripts are counted while the next entry lies
    // beyond the one before. Example: entries 1 to 4 rising and entry 5 not above entry 4 gives 3
    // scripts, ending at entry 4.
    while (scripts + 1 < AiScriptIndex::lastEntry && index.entry(scripts + 2) > index.entry(scripts + 1))
        ++scripts;
    // The first value is the end of the last counted script, the second the count that randomImage
    // needs to copy the layout.
    return {index.entry(scripts + 1), scripts};
}

// Every byte the tables cover, by ROM offset: the shown bytes of the party records, the job
// tables up to the last ability in use, the AI scripts with a known end, the zone bytes without
// their odd partners, and every other table whole.
std::vector<bool> coveredMask(const QByteArray& rom)
{
    // One flag per image byte, indexed by ROM offset without the header; every range below must
    // lie inside the image.
    std::vector<bool> mask(rom.size(), false);
    // The step lets a range take every second byte only, as the zones need.
    const auto cover = [&](qint64 first, qint64 count, qint64 step = 1) {
        for (qint64 i = 0; i < count; i += step)
            mask[first + i] = true;
    };
    // Each of the four party records is 80 bytes, and only three stretches of it are shown: 0x1A
    // bytes, 0x0D bytes from 0x23, and 2 bytes from 0x44.
    for (int m = 0; m < 4; ++m) {
        cover(0x117000 + 80 * m, 0x1A);
        cover(0x117000 + 80 * m + 0x23, 0x0D);
        cover(0x117000 + 80 * m + 0x44, 2);
    }
    cover(0x115000, 0x2B5);                          // levels
    cover(0x112D40, 65 * 9);                         // shops
    // The 22 count bytes give how many 3-byte ability entries are in use, so the mask follows this
    // image's own counts.
    int entries = 0;
    for (int j = 0; j < 22; ++j)
        entries += quint8(rom[0x1152EA + j]);
    cover(0x1152EA, 22);                             // ability counts
    // Entries past the summed counts are not covered, so an import that shortens or lengthens a
    // list is judged only on the entries in use.
    cover(0x115300, 3 * entries);                    // ability entries in use
    cover(0x1156B0, 0x1157B8 + 44 - 0x1156B0);       // stats, equipment, commands, innate
    cover(0x110000, 0x111380 - 0x110000);            // weapons, armour, items, spells
    // The enemy tables run 368 records each: 32 stat bytes, then 4 loot, 4 control, 1 release and
    // 2 specialty bytes in separate places.
    cover(0x100000, 32 * 368);
    cover(0x105000, 4 * 368);
    cover(0x105600, 4 * 368);
    cover(0x108600, 368);
    cover(0x109900, 2 * 368);
    // Only the scripts with a known end are covered; bytes after the last of them are no table's.
    cover(aiScriptAreaStart, aiSpan(rom).first - aiScriptAreaStart);
    cover(0x103000, 16 * 512);                       // formations
    cover(0x108900, 8 * 512);                        // formation positions
    cover(0x106800, 8 * 256);                        // encounter groups
    // 3 * 512 bytes from 0x107A00 with step 2 covers the even bytes only; the odd partner of each
    // ground byte is left to the image.
    cover(0x107A00, 3 * 512, 2);                     // zones, even bytes only
    cover(0x14A3C0, 0x14B180 - 0x14A3C0);            // palettes
    return mask;
}

QByteArray coveredBytes(const QByteArray& rom)
{
    // The mask is built from this image's own ability counts and script ends, so two images with
    // different counts give byte strings of different shapes.
    const std::vector<bool> mask = coveredMask(rom);
    QByteArray covered;
    // Covered bytes are appended in offset order, so equal results mean every covered byte matches
    // in place.
    for (qsizetype i = 0; i < rom.size(); ++i) {
        if (mask[i])
            covered += rom[i];
    }
    return covered;
}

// An image file in a folder of its own, opened as the editor opens it.
class ImageFile {
public:
    // With a header, 512 bytes of 0x5A go in front of the image, so the header is not all zero and
    // headed and bare files differ on disk.
    ImageFile(const QByteArray& rom, bool withHeader)
    {
        // The image file lives in the temporary folder, which QTemporaryDir removes when the
        // object goes out of scope.
        session_.romPath = dir_.filePath(QStringLiteral("image.smc"));
        QFile file(session_.romPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(withHeader ? 512 : 0, '\x5A') + rom) < 0)
            qFatal("cannot write the test image");
        file.close();
        // The session is opened from the file just written, as the editor opens it; from here on
        // the session holds the header offset that rom() relies on.
        readInternalName(session_);
    }

    const RomSession& session() const { return session_; }
    QString path() const { return session_.romPath; }
    QString folder(const QString& name) const { return dir_.filePath(name); }
    QByteArray file() const { return test::readFile(session_.romPath); }
    // Drops the header, so the result can be compared byte for byte with the image that went in.
    QByteArray rom() const { return file().mid(session_.headerOffset); }

private:
    // Declared before session_, so the folder exists before the constructor body builds the path
    // inside it.
    QTemporaryDir dir_;
    RomSession session_;
};

ProjectFiles tableFiles(ProjectFiles files)
{
    // project.json holds details of the image as a whole, such as its internal name, so comparing
    // what is left compares table contents only.
    files.erase(QStringLiteral("project.json"));
    return files;
}

void writeFiles(const QString& dir, const ProjectFiles& files)
{
    // mkpath also creates missing parent folders, so nested folder names work.
    QDir().mkpath(dir);
    for (const auto& [name, text] : files) {
        QFile file(QDir(dir).filePath(name));
        // A short write stops the test at once rather than leaving a cut-off project file.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write a project file");
    }
}

// The demo's palette 109 with colour 15 set to [0, 31, 0] and its unused bit 15 set.
QByteArray editedPaletteFile()
{
    test::TestRom rom;
    QJsonArray palettes = QJsonDocument::fromJson(exportProjectFiles(rom.session()).at(QStringLiteral("palettes.json"))).array();
    // The demo export ends with palette 109, 32 bytes a palette from 0x14A3C0, so it starts at
    // 0x14B160 and colour 15 sits at 0x14B17E.
    QJsonObject last = palettes.last().toObject();
    QJsonArray colours = last.value(QLatin1String("colours")).toArray();
    // [0, 31, 0, 1] packs as 31 << 5 = 0x03E0 with bit 15 set, giving 0x83E0, stored low byte
    // first as E0 83.
    colours[15] = QJsonArray{0, 31, 0, 1};
    last.insert(QStringLiteral("colours"), colours);
    // The file holds this one record alone, as a one-element list.
    return QJsonDocument(QJsonArray{last}).toJson();
}

} // namespace

// Lets Bytes be used as a QTest data column.
Q_DECLARE_METATYPE(Bytes)

class TestTextProject : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Export, then import into another image: every covered byte of the other image becomes
    // the source's, nothing else of it changes, and importing again, into either, writes nothing.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("sourceHeader");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("targetHeader");
        // The AI scripts go back only where they take the same bytes, so the demo's target has
        // the demo's script layout with other script bytes.
        const QByteArray demo = buildDemoImage();
        const auto [demoEnd, demoScripts] = aiSpan(demo);
        // randomImage with the demo's script end and count keeps script boundaries where the demo
        // has them while other script bytes differ.
        QTest::newRow("demo") << demo << false << test::randomImage(1, demoEnd, demoScripts) << true;
        // Headers are swapped between source and target in each pair, so a header on either side
        // is tested against none on the other.
        QTest::newRow("demo with header") << demo << true << test::randomImage(2, demoEnd, demoScripts) << false;
        QTest::newRow("random") << test::randomImage(11) << false << test::randomImage(12) << true;
        QTest::newRow("random with header") << test::randomImage(13) << true << test::randomImage(14) << false;
    }

    void roundTrip()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, sourceHeader);
        QFETCH(QByteArray, target);
        QFETCH(bool, targetHeader);
        // Both images are written to files of their own, so the target can be changed while the
        // source file stays untouched.
        const ImageFile from(source, sourceHeader), to(target, targetHeader);
        const ProjectFiles files = exportProjectFiles(from.session());

        const ImportPlan plan = planImportFiles(to.session(), files, QStringLiteral("Import round trip"));
        QVERIFY(!plan.isEmpty());
        // Every one of the 14 tables differs between the two images, so each must appear in the
        // plan.
        QCOMPARE(plan.tables.size(), size_t(14));
        applyImport(to.session(), plan);

        const QByteArray imported = to.rom();
        // The target's covered bytes, read with its own mask, must equal the source's, which also
        // checks that the ability counts and script ends came over.
        QVERIFY(coveredBytes(imported) == coveredBytes(source));
        const std::vector<bool> covered = coveredMask(source);
        // Any byte outside the source's covered mask must still hold the target's value.
        for (qsizetype i = 0; i < imported.size(); ++i) {
            if (imported[i] != target[i] && !covered[i])
                QFAIL(qPrintable(QStringLiteral("ROM offset 0x%1 is no table's but was written").arg(i, 0, 16)));
        }
        // Exporting the imported image gives the same table files as the source, so nothing was
        // lost in either direction.
        QVERIFY(tableFiles(exportProjectFiles(to.session())) == tableFiles(files));
        // An empty plan on re-import shows the import stable: a second run would write nothing,
        // into the target or into the source.
        QVERIFY(planImportFiles(to.session(), files, QString()).isEmpty());
        QVERIFY(planImportFiles(from.session(), files, QString()).isEmpty());
        // Export and planning only read the source; its file still holds the image unchanged.
        QCOMPARE(from.rom(), source);
    }

    // One edit a table, each file holding only the record and fields it changes: exactly the
    // expected bytes change.
    void oneEditPerTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Bytes>("expected");
        // A shield goes to the hand's shield byte and clears its weapon byte.
        QTest::newRow("party") << "party.json" << QByteArray("[{\"index\": 1, \"rightHand\": 140}]")
                               << Bytes{{0x117061, 140}, {0x117063, 0}};
        // Level 1 starts 3 bytes into the table at 0x115000; 1234567 is 0x12D687, stored low byte
        // first as 87 D6 12.
        QTest::newRow("levels") << "levels.json" << QByteArray("[{\"index\": 1, \"experience\": 1234567}]")
                                << Bytes{{0x115003, 0x87}, {0x115004, 0xD6}, {0x115005, 0x12}};
        // Shop 3 is 27 bytes after 0x112D40, at 0x112D5B; type 10 with the discount bit 0x80 gives
        // 0x8A.
        QTest::newRow("shops") << "shops.json" << QByteArray("[{\"index\": 3, \"type\": 10, \"discount\": true}]")
                               << Bytes{{0x112D5B, 0x8A}};
        // Job 0's two innate bytes are 0x1157B8 and 0x1157B9; Passages is bit 0 of the first,
        // Cover bit 7 of the second.
        QTest::newRow("jobs") << "jobs.json" << QByteArray("[{\"index\": 0, \"innateFlags\": [[\"Passages\"], [\"Cover\"]]}]")
                              << Bytes{{0x1157B8, 0x01}, {0x1157B9, 0x80}};
        // Weapon 5's byte at 0x11003E keeps its type 2 in the low 5 bits, and the misc flags add
        // bits 6 and 7: 0x02 | 0xC0 = 0xC2.
        QTest::newRow("weapons") << "weapons.json"
                                 << QByteArray("[{\"index\": 5, \"attackPower\": 200, \"misc\": [\"Can't Throw\", \"bit 7\"]}]")
                                 << Bytes{{0x11003E, 0xC2}, {0x110043, 200}};  // weapon 5 is a knife (type 2)
        // Armour 2 is 12 bytes a record from 0x110600; usedBy bits 0 and 4 give 0x11 at 0x11061A,
        // and defense sits 7 bytes in.
        QTest::newRow("armour") << "armour.json" << QByteArray("[{\"index\": 2, \"defense\": 99, \"usedBy\": [\"bit 0\", \"bit 4\"]}]")
                                << Bytes{{0x11061A, 0x11}, {0x11061F, 99}};
        // The item number the selectors show names the record as well as its place does.
        QTest::newRow("armour by item") << "armour.json" << QByteArray("[{\"item\": 130, \"defense\": 99}]")
                                        << Bytes{{0x11061F, 99}};
        // Item 1 starts at 0x110A88; damageFormula 5 with cantAvoid as bit 7 gives 0x85 at byte 4.
        QTest::newRow("items") << "items.json" << QByteArray("[{\"index\": 1, \"damageFormula\": 5, \"cantAvoid\": true}]")
                               << Bytes{{0x110A8C, 0x85}};
        // Hits are stored less one: 3 goes in as 2, the unshown bit adds 0x08, and the spell's
        // existing 0x40 stays, giving 0x4A.
        QTest::newRow("spells") << "spells.json" << QByteArray("[{\"index\": 31, \"hits\": 3, \"unshownBit\": true}]")
                                << Bytes{{0x110C7A, 0x4A}};
        // Enemy 12 starts at 0x100180; 10000 is 0x2710, stored as 10 27, and weakness Fire (bit 0)
        // with Water (bit 7) gives 0x81.
        QTest::newRow("enemies") << "enemies.json"
                                 << QByteArray("[{\"index\": 12, \"hp\": 10000, \"elementWeakness\": [\"Fire\", \"Water\"]}]")
                                 << Bytes{{0x100188, 0x10}, {0x100189, 0x27}, {0x100197, 0x81}};
        // The script keeps its 18-byte length, so nothing moves and only the two bytes that differ
        // from the stored script change.
        QTest::newRow("ai") << "ai.json"
                            << QByteArray("[{\"index\": 1, \"script\": \"41 4C E3 CD 39 AF 69 9E FF 00 A7 22 21 6C 6A 13 1A FF\"}]")
                            << Bytes{{0x109F00, 0x41}, {0x109F09, 0x00}};
        // Slot bytes below 112 stand for monsters from 256 on in a boss formation.
        QTest::newRow("formations")
            << "formations.json"
            << QByteArray("[{\"index\": 7, \"battleFlags\": [\"Boss Battle formation\"], \"monsterNumbers\": [300, 144, 112, 200, 255, 367, 150, 113]}]")
            << Bytes{{0x103074, 0x2C}, {0x103075, 0x90}, {0x103076, 0x70}, {0x103077, 0xC8}, {0x103078, 0xFF},
                     {0x103079, 0x6F}, {0x10307A, 0x96}, {0x10307B, 0x71}, {0x10307F, 0x20}};
        // Group 255 is the last 8 bytes from 0x106800; each formation is two bytes, low first: 511
        // as FF 01, 256 as 00 01.
        QTest::newRow("groups") << "groups.json" << QByteArray("[{\"index\": 255, \"formations\": [511, 0, 256, 3]}]")
                                << Bytes{{0x106FF8, 0xFF}, {0x106FF9, 0x01}, {0x106FFA, 0x00}, {0x106FFB, 0x00},
                                         {0x106FFC, 0x00}, {0x106FFD, 0x01}, {0x106FFE, 0x03}, {0x106FFF, 0x00}};
        // Zone 191 is 8 bytes a zone from 0x107A00, at 0x107FF8; the sea byte is 6 bytes in.
        QTest::newRow("zones") << "zones.json" << QByteArray("[{\"index\": 191, \"sea\": 77}]") << Bytes{{0x107FFE, 77}};
        // The edited palette gives the word 0x83E0 at 0x14B17E, as worked out in
        // editedPaletteFile.
        QTest::newRow("palettes") << "palettes.json" << editedPaletteFile() << Bytes{{0x14B17E, 0xE0}, {0x14B17F, 0x83}};
    }

    void oneEditPerTable()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(Bytes, expected);
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        // The file set holds only this one file, so the plan must name the one table it belongs
        // to.
        const ImportPlan plan = planImportFiles(rom.session(), {{file, text}}, QStringLiteral("Import edit"));
        QCOMPARE(plan.tables.size(), size_t(1));
        QCOMPARE(plan.tables[0].table + QStringLiteral(".json"), file);
        applyImport(rom.session(), plan);

        // Every byte that differs from before is collected, so the next two loops check both that
        // the expected bytes were written and that nothing else changed.
        const Bytes changes = rom.changesSince(before);
        for (const auto& [offset, value] : expected)
            QCOMPARE(rom.byteAt(offset), value);
        for (const auto& [offset, value] : changes)
            QVERIFY2(expected.count(offset), qPrintable(QStringLiteral("0x%1 changed").arg(offset, 0, 16)));
        // The byte count a plan reports is the number of bytes that actually change.
        QCOMPARE(plan.tables[0].bytes, int(changes.size()));
    }

    // An ability list of another length than the stored count: the counts are written and the
    // lists after it move, so every job still reads back as the file says.
    void abilityListOfAnotherLength()
    {
        test::TestRom rom;
        // The file gives job 0 its existing two abilities plus a third, and empties job 3's list.
        const QByteArray text = "[{\"index\": 0, \"abilities\": [{\"abilityNumber\": 1, \"abpCost\": 20}, {\"abilityNumber\": 29, \"abpCost\": 60}, {\"abilityNumber\": 160, \"abpCost\": 999}]}, {\"index\": 3, \"abilities\": []}]";
        const AbilityStarts before = loadAbilityStarts(rom.session());
        std::vector<JobRecord> jobs;
        for (int j = 0; j < jobTables::jobCount; ++j)
            jobs.push_back(loadJob(rom.session(), j, before));
        // Job 0 starts with two abilities, so the file's first two entries must match them for the
        // final comparisons to pass.
        QCOMPARE(jobs[0].abilities.size(), size_t(2));

        applyImport(rom.session(), planImportFiles(rom.session(), {{QStringLiteral("jobs.json"), text}}, QString()));
        const AbilityStarts after = loadAbilityStarts(rom.session());
        // Entry 22 is the end of the last list: it gains one for job 0's new entry and loses job
        // 3's old count.
        QCOMPARE(after[22], before[22] + 1 - jobs[3].abilityCount);
        // Abilities are held as {abpCost, abilityNumber}, so this appends cost 999 for ability
        // 160.
        jobs[0].abilities.push_back({999, 160});
        jobs[0].abilityCount = 3;
        jobs[3].abilities.clear();
        jobs[3].abilityCount = 0;
        // Every job, not only the edited two, must read back unchanged through the new starts,
        // which shows the lists after job 0 moved intact.
        for (int j = 0; j < jobTables::jobCount; ++j)
            QCOMPARE(loadJob(rom.session(), j, after), jobs[j]);
    }

    // A script may grow where a later one shrinks: the one between them moves and is written
    // at its new place, and the scan finds all three as the file gives them.
    void aiScriptsMoveWithinTheirBytes()
    {
        test::TestRom rom;
        // One byte longer than script 1's stored 18 bytes, so the room must come from the shorter
        // script 3.
        const QString grown = QStringLiteral("40 00 4C E3 CD 39 AF 69 9E FF DA A7 22 21 6C 6A 13 1A FF");
        const QString shrunk = QStringLiteral("04 74 38 14 DC 6E FF D6 27 29 55 DE AF 05 FF");
        const QJsonArray edit{QJsonObject{{"index", 1}, {"script", grown}}, QJsonObject{{"index", 3}, {"script", shrunk}}};
        const QByteArray before = exportProjectFiles(rom.session()).at(QStringLiteral("ai.json"));
        applyImport(rom.session(), planImportFiles(rom.session(), {{QStringLiteral("ai.json"), QJsonDocument(edit).toJson()}},
                                                   QString()));

        // Export index 0 is script 1, since the AI records start at index 1.
        const QJsonArray was = QJsonDocument::fromJson(before).array();
        const QJsonArray now = QJsonDocument::fromJson(exportProjectFiles(rom.session()).at(QStringLiteral("ai.json"))).array();
        QCOMPARE(now.size(), was.size());
        QCOMPARE(now[0].toObject().value("script").toString(), grown);
        // Script 2 sits between the two edits: it moves by the difference yet exports as the same
        // text.
        QCOMPARE(now[1], was[1]);
        QCOMPARE(now[2].toObject().value("script").toString(), shrunk);
        // Scripts after the third keep their text, since the growth and shrink stay within the
        // bytes script 1 to script 3 took before.
        for (qsizetype k = 3; k < now.size(); ++k)
            QCOMPARE(now[k], was[k]);
    }

    // A record the file does not change is not written, even where writing it back by the
    // window's rules would change its bytes: here a hand whose shield and weapon bytes are both set.
    void unchangedRecordsAreNotWritten()
    {
        test::TestRom rom;
        // Member 0 now has both its shield and weapon bytes set, which the window's rules would
        // not write back as they are.
        rom.setByte(0x117011, 130);  // member 0 holds weapon 13 in the same hand
        const ProjectFiles files = exportProjectFiles(rom.session());
        // Importing the export unchanged plans nothing, even for this member.
        QVERIFY(planImportFiles(rom.session(), files, QString()).isEmpty());

        QJsonArray party = QJsonDocument::fromJson(files.at(QStringLiteral("party.json"))).array();
        QJsonObject member = party[1].toObject();
        member.insert(QStringLiteral("level"), 50);
        party[1] = member;
        const QByteArray before = rom.bytes();
        applyImport(rom.session(), planImportFiles(rom.session(), {{QStringLiteral("party.json"), QJsonDocument(party).toJson()}},
                                                   QString()));
        // Only member 1's level byte, 0x117050 + 2, changes; member 0 is left as it was though its
        // record is in the file.
        QCOMPARE(rom.changesSince(before), (Bytes{{0x117052, 50}}));
    }

    // Every kind of error names the file, the record and the field, and nothing is written:
    // not the image, not its history.
    void errors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // The enemy's name from the name tables is part of each record's message, so it is read
        // rather than written out.
        const QString bat = NameTables::instance().monsterNames()[12];
        QTest::newRow("above range") << "enemies.json" << QByteArray("[{\"index\": 12, \"hp\": 70000}]")
                                     << QStringLiteral("enemies.json: record 12 (%1): hp: 70000 is above 65535").arg(bat);
        // Values one past a field that shares its byte: refused, never cut into the neighbour's bits.
        QTest::newRow("shop type into the discount bit")
            << "shops.json" << QByteArray("[{\"index\": 3, \"type\": 128}]")
            << QStringLiteral("shops.json: record 3 (%1): type: 128 is above 127").arg(NameTables::instance().shopNames()[3]);
        QTest::newRow("used as item into the breaks bit")
            << "weapons.json" << QByteArray("[{\"index\": 5, \"usedAsItem\": 128}]")
            << QStringLiteral("weapons.json: record 5 (%1): usedAsItem: 128 is above 127").arg(NameTables::instance().itemNames()[5]);
        // Hits take 3 bits stored less one, so 1 to 8 are allowed.
        QTest::newRow("hits past 3 bits") << "spells.json" << QByteArray("[{\"index\": 31, \"hits\": 9}]")
                                          << QStringLiteral("spells.json: record 31 (%1): hits: 9 is above 8")
                                                 .arg(NameTables::instance().magicNames()[31]);
        QTest::newRow("no hits") << "spells.json" << QByteArray("[{\"index\": 31, \"hits\": 0}]")
                                 << QStringLiteral("spells.json: record 31 (%1): hits: 0 is below 1")
                                        .arg(NameTables::instance().magicNames()[31]);
        // An unknown key has no name in the message, unlike a bad value on a known field.
        QTest::newRow("unknown key") << "enemies.json" << QByteArray("[{\"index\": 12, \"hpp\": 5}]")
                                     << QStringLiteral("enemies.json: record 12: 'hpp' is not a field");
        QTest::newRow("not a flag") << "enemies.json" << QByteArray("[{\"index\": 12, \"elementWeakness\": [\"Fire\", \"Frost\"]}]")
                                    << QStringLiteral("enemies.json: record 12 (%1): elementWeakness: \"Frost\" is not a flag of "
                                                      "this byte (Fire, Ice, Lightning, Poison, Holy, Earth, Wind, Water)").arg(bat);
        QTest::newRow("wrong type") << "enemies.json" << QByteArray("[{\"index\": 12, \"hp\": \"70\"}]")
                                    << QStringLiteral("enemies.json: record 12 (%1): hp: \"70\" is not a number").arg(bat);
        QTest::newRow("index out of range") << "enemies.json" << QByteArray("[{\"index\": 368, \"hp\": 1}]")
                                            << QStringLiteral("enemies.json: record 368 is out of range (0 to 367)");
        // Line and column point at the missing comma before "mp".
        QTest::newRow("syntax") << "enemies.json" << QByteArray("[{\"index\": 12,\n  \"hp\": 1 \"mp\": 2}]")
                                << QStringLiteral("enemies.json: line 2, column 12: unterminated object");
        QTest::newRow("newer format") << "project.json" << QByteArray("{\"formatVersion\": 2}")
                                      << QStringLiteral("project.json: format version 2 is newer than this program reads (1)");
        // A list element is named with its position in brackets; formation numbers stop at 511.
        QTest::newRow("list element") << "groups.json" << QByteArray("[{\"index\": 4, \"formations\": [1, 2, 512, 3]}]")
                                      << QStringLiteral("groups.json: record 4: formations[2]: 512 is above 511");
        QTest::newRow("boss rule") << "formations.json" << QByteArray("[{\"index\": 7, \"monsterNumbers\": [300, 0, 0, 0, 0, 0, 0, 0]}]")
                                   << QStringLiteral("formations.json: record 7: monsterNumbers[0]: an ordinary formation cannot "
                                                     "hold monster 300 (%1); it holds monsters 0 to 255 only (set \"Boss Battle "
                                                     "formation\" in battleFlags for monsters from 256 on)")
                                          .arg(NameTables::instance().monsterNames()[300]);
        QTest::newRow("ability slots") << "jobs.json"
                                       << QByteArray("[{\"index\": 1, \"abilities\": [{}, {}, {}, {}, {}, {}, {}, {}]}]")
                                       << QStringLiteral("jobs.json: record 1 (%1): abilities: 8 abilities, but a job has 7 "
                                                         "ability slots").arg(NameTables::instance().jobNames()[1]);
        // Script 2 grows by one byte with no later script giving the room, so the layout is
        // refused; only the message's start is compared.
        QTest::newRow("script that moves the next") << "ai.json"
                                                     << QByteArray("[{\"index\": 2, \"script\": \"C9 05 85 C5 95 FF 47 6B 9F FF 00\"}]")
                                                     << QStringLiteral("ai.json: the scripts take ");
        // An entry whose index and item disagree is named by its place in the file, counting from
        // 1.
        QTest::newRow("item and index disagree") << "armour.json" << QByteArray("[{\"index\": 9, \"item\": 130, \"defense\": 1}]")
                                                 << QStringLiteral("armour.json: entry 1: item 130 is index 2, not 9");
        QTest::newRow("given twice") << "shops.json" << QByteArray("[{\"index\": 3, \"type\": 1}, {\"index\": 3, \"type\": 2}]")
                                     << QStringLiteral("shops.json: record 3 is given twice");
        // The JSON escape spells the same key, so the duplicate is found on the decoded key, not
        // on the text.
        QTest::newRow("key given twice") << "enemies.json" << QByteArray("[{\"index\": 5,\n  \"hp\": 1, \"\\u0068p\": 2}]")
                                         << QStringLiteral("enemies.json: line 2: \"hp\" is given twice in one object");
        // A format version this large is still read as a number and refused as newer, not cut into
        // a smaller integer.
        QTest::newRow("format version out of any range") << "project.json" << QByteArray("{\"formatVersion\": 1e308}")
                                                         << QStringLiteral("project.json: format version 1e+308 is newer");
        // A format version that is not whole counts as missing.
        QTest::newRow("format version not whole") << "project.json" << QByteArray("{\"formatVersion\": 0.5}")
                                                  << QStringLiteral("project.json: formatVersion, a whole number, is missing");
        QTest::newRow("not a list") << "zones.json" << QByteArray("{\"index\": 3}")
                                    << QStringLiteral("zones.json: a list of records is needed, one object a record");
    }

    void errors()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        test::TestRom rom;
        // The folder sits in the test's temporary space, named mod, as the CLI's import reads a
        // folder.
        const QString dir = rom.tempPath(QStringLiteral("mod"));
        // A good edit beside the bad file: it must not be written either.
        writeFiles(dir, {{file, text}, {QStringLiteral("levels.json"), "[{\"index\": 0, \"baseHp\": 1}]"}});
        const QByteArray before = rom.bytes();

        // The import runs through the command line, so the exit code and standard error are what a
        // user would see.
        const CliRun run = cli({QStringLiteral("import"), dir, rom.path()});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(rom.bytes(), before);
        // A failed import leaves no history file beside the image.
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));
    }

    // A project file is read only when it is a regular file of a bounded size: a link to a device
    // or a pipe is refused by name, never read, even for a dry run.
    void onlyRegularFilesOfBoundedSizeAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // A link to /dev/zero would never end if read, so the refusal must come from the file
        // type.
        QTest::newRow("link to a device") << QStringLiteral("device") << QStringLiteral("is not a regular file");
        // Opening a FIFO for reading blocks until a writer opens it, so reading it would hang the
        // test.
        QTest::newRow("pipe") << QStringLiteral("fifo") << QStringLiteral("is not a regular file");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("is not a regular file");
        QTest::newRow("too large") << QStringLiteral("large") << QStringLiteral("more than 16 MiB is refused");
    }
    void onlyRegularFilesOfBoundedSizeAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::TestRom rom;
        const QString dir = rom.tempPath(QStringLiteral("mod"));
        writeFiles(dir, {{QStringLiteral("levels.json"), "[{\"index\": 0, \"baseHp\": 1}]"}});
        const QString enemies = QDir(dir).filePath(QStringLiteral("enemies.json"));
        if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), enemies));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(enemies).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(enemies));
        } else {
            QFile file(enemies);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing makes the file one byte over 16 MiB without writing its contents.
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        }
        const QByteArray before = rom.bytes();
        // Even a dry run, which writes nothing, refuses the file before reading it.
        const CliRun run = cli({QStringLiteral("import"), dir, rom.path(), QStringLiteral("--dry-run")});
        QCOMPARE(run.code, 1);
        // The message must name the refused file by its full path.
        QVERIFY2(run.err.contains(enemies) && run.err.contains(message), qPrintable(run.err));
        QCOMPARE(rom.bytes(), before);
    }

    // Every file is checked before anything is refused: all problems are told at once.
    void everyProblemIsTold()
    {
        test::TestRom rom;
        try {
            // Two files with two problems each; the plan must throw only after all are found.
            planImportFiles(rom.session(),
                            {{QStringLiteral("shops.json"), "[{\"index\": 1, \"type\": 200, \"goods\": [1, 2]}]"},
                             {QStringLiteral("zones.json"), "[{\"index\": 0, \"sea\": -1}, {\"index\": 1, \"sky\": 3}]"}},
                            QString());
            QFAIL("the files were taken");
        } catch (const ProjectImportError& error) {
            // Four problems from two files and three records show that checking does not stop at
            // the first.
            QCOMPARE(error.problems().size(), 4);
            // QJsonObject keeps keys sorted, so within one record the goods problem comes before
            // the type problem.
            QVERIFY2(error.problems()[0].endsWith(QStringLiteral("goods: a list of 8 numbers is needed, not 2")),
                     qPrintable(error.problems()[0]));
            QVERIFY2(error.problems()[1].endsWith(QStringLiteral("type: 200 is above 127")), qPrintable(error.problems()[1]));
            // A zone's name in messages is its world and cell, here World 1 at (1, 1).
            QCOMPARE(error.problems()[2], QStringLiteral("zones.json: record 0 (World 1 (1, 1)): sea: -1 is negative"));
            QCOMPARE(error.problems()[3], QStringLiteral("zones.json: record 1: 'sky' is not a field"));
        }
    }

    // The same image gives the same bytes, whatever its header; the text is two-space indented,
    // one record an element, with a final newline.
    void stableOutput()
    {
        // The same demo image, once bare and once behind a header.
        test::TestRom bare, headed(true);
        const ProjectFiles first = exportProjectFiles(bare.session());
        // Two exports of one image are identical, so output does not depend on run order or
        // timing.
        QVERIFY(exportProjectFiles(bare.session()) == first);
        QVERIFY(tableFiles(exportProjectFiles(headed.session())) == tableFiles(first));
        // 14 table files plus project.json.
        QCOMPARE(first.size(), size_t(15));

        const QByteArray shops = first.at(QStringLiteral("shops.json"));
        // Keys come out sorted, so discount is the first key of each shop record.
        QVERIFY(shops.startsWith("[\n  {\n    \"discount\": false,\n    \"goods\": ["));
        QVERIFY(shops.endsWith("  }\n]\n"));
        QCOMPARE(QJsonDocument::fromJson(shops).array().size(), 65);
        // The internal name is written with its padding spaces as stored.
        QVERIFY(first.at(QStringLiteral("project.json")).contains("\"internalName\": \"VANTOR DEMO     \""));
        // Items carry the number the selectors show beside their place in their own table.
        const auto itemOf = [&](const char* file, int index) {
            return QJsonDocument::fromJson(first.at(QString::fromLatin1(file))).array().at(index).toObject().value("item");
        };
        // Weapons share numbers with items: weapon 5 is item 5, armour index 9 is item 137, and
        // items index 1 is 225.
        QCOMPARE(itemOf("weapons.json", 5), QJsonValue(5));
        QCOMPARE(itemOf("armour.json", 9), QJsonValue(137));
        QCOMPARE(itemOf("items.json", 1), QJsonValue(225));
        // Enemies are not items, so their records carry no item key.
        QVERIFY(!QJsonDocument::fromJson(first.at(QStringLiteral("enemies.json"))).array().at(0).toObject().contains("item"));
    }

    // A caption that does not tell a bit apart (empty, "?", or repeated within its byte) is
    // written "bit N", N counted within the byte.
    void flagNames()
    {
        // Six captions for bits 2 to 7: the two Not used? captions repeat within the byte, so both
        // become bit names, as do the empty one and the one that is only a question mark.
        const FlagByteNames byte = FlagByteNames::fromCaptions(
            {QStringLiteral("Not used?"), QStringLiteral("Roulette"), QString(), QStringLiteral("?"),
             QStringLiteral("Not used?"), QStringLiteral("Can't Throw")}, 2);
        // Only the bits from the start bit on that have a caption are in the mask: 0xFC.
        QCOMPARE(byte.mask, quint8(0xFC));
        const QStringList expected{QStringLiteral("bit 2"), QStringLiteral("Roulette"), QStringLiteral("bit 4"),
                                   QStringLiteral("bit 5"), QStringLiteral("bit 6"), QStringLiteral("Can't Throw")};
        for (int bit = 2; bit < 8; ++bit)
            QCOMPARE(byte.names[bit], expected[bit - 2]);
        // Only masked bits are listed, in bit order, however many bits the value has set.
        QCOMPARE(flagList(0xFF, byte), QJsonArray({"bit 2", "Roulette", "bit 4", "bit 5", "bit 6", "Can't Throw"}));
        // Roulette is bit 3 and bit 6 is 0x40; bit 3 also names Roulette, so the two give 0x48.
        QCOMPARE(flagsFromList(QJsonArray{"Roulette", "bit 6", "bit 3"}, byte), quint8(0x48));
        // Bit 0 is outside the mask, so naming it is refused.
        QVERIFY_THROWS_EXCEPTION(FieldError, flagsFromList(QJsonArray{"bit 0"}, byte));
    }

    // A layout's flags go into the file as captions in their own byte's bit places: boxes at
    // bits 2..4 and two bytes of flags, each byte its own list.
    void layoutFlagsAsCaptions()
    {
        struct R {
            std::array<bool, 3> boxes{};
            quint16 bytes = 0;
        };
        // The boxes are three flags from bit 2 of byte 0; the second field is two flag bytes from
        // byte 1.
        const RecordLayout<R> layout{
            layoutFlags("boxes", "Boxes", 0, 2, &R::boxes, {"Up", "Down", "Side"}),
            layoutFlagBytes("bytes", "Bytes", 1, &R::bytes, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"}, 2),
        };
        const std::vector<Field<R>> fields = layoutFields(layout);
        R record{{false, true, true}, 0x0102};
        // Boxes 1 and 2 are Down and Side, read as the captions of bits 3 and 4.
        QCOMPARE(fields[0].read(record), QJsonValue(QJsonArray{"Down", "Side"}));
        // 0x0102 is low byte 0x02, which is b, and high byte 0x01, which is i, each byte its own
        // list.
        QCOMPARE(fields[1].read(record), QJsonValue(QJsonArray{QJsonArray{"b"}, QJsonArray{"i"}}));
        // Bit 4 is Side's place, so Up and bit 4 set boxes 0 and 2.
        fields[0].write(record, QJsonArray{"Up", "bit 4"});
        QCOMPARE(record.boxes, (std::array<bool, 3>{true, false, true}));
        // a and h are bits 0 and 7 of the low byte, and bit 7 of the high byte gives 0x80, so
        // 0x8081.
        fields[1].write(record, QJsonArray{QJsonArray{"a", "h"}, QJsonArray{"bit 7"}});
        QCOMPARE(record.bytes, quint16(0x8081));
        // Bit 1 lies below the boxes' bits, so it names no box.
        QVERIFY_THROWS_EXCEPTION(FieldError, fields[0].write(record, QJsonArray{"bit 1"}));
    }

    // The verbs: export into a new folder, a dry run that writes nothing, an import recorded in
    // the history, and a folder that is the image refused.
    void cliVerbs()
    {
        test::TestRom rom;
        const QString dir = rom.tempPath(QStringLiteral("new/mod"));
        // Export creates the nested folder as needed.
        CliRun run = cli({QStringLiteral("export"), rom.path(), dir});
        QCOMPARE(run.code, 0);
        // 2508 is the record count of all tables of the demo image together.
        QCOMPARE(run.out, QStringLiteral("15 files written to %1 (2508 records).\n").arg(dir));
        QCOMPARE(test::readFile(QDir(dir).filePath(QStringLiteral("spells.json"))),
                 exportProjectFiles(rom.session()).at(QStringLiteral("spells.json")));

        // The rest of the folder is the full export, unchanged against the image, so only the
        // shops edit counts; notes.json has a name no table uses.
        writeFiles(dir, {{QStringLiteral("shops.json"), "[{\"index\": 0, \"goods\": [1, 2, 3, 4, 5, 6, 7, 8]}]"},
                         {QStringLiteral("notes.json"), "{}"}});
        const QByteArray before = rom.bytes();
        run = cli({QStringLiteral("import"), dir, rom.path(), QStringLiteral("--dry-run")});
        QCOMPARE(run.code, 0);
        // Shop 0's 8 goods bytes differ from what is stored, so the dry run reports 8 bytes.
        QCOMPARE(run.out, QStringLiteral("shops: 1 record, 8 bytes\nDry run: nothing was written.\n"));
        QCOMPARE(run.err, QStringLiteral("note: notes.json is not a project file; it was not read.\n"));
        QCOMPARE(rom.bytes(), before);

        run = cli({QStringLiteral("import"), dir, rom.path()});
        QCOMPARE(run.code, 0);
        // The history entry is named after the folder, here mod.
        QCOMPARE(run.out, QStringLiteral("shops: 1 record, 8 bytes\nImport mod: 8 bytes changed, history entry 1\n"));
        const HistoryRead history = readHistory(historyPathFor(rom.path()));
        QCOMPARE(history.entries.size(), size_t(1));
        QCOMPARE(history.entries[0].what, QStringLiteral("Import mod"));
        // Shop 0's goods start one byte after its type byte at 0x112D40.
        QCOMPARE(rom.byteAt(0x112D41), quint8(1));
        // The image now matches the folder, so a second import writes nothing.
        QCOMPARE(cli({QStringLiteral("import"), dir, rom.path()}).out, QStringLiteral("Nothing to change; nothing was written.\n"));

        run = cli({QStringLiteral("export"), rom.path(), rom.path()});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("%1 is the image itself; export into a folder.\n").arg(rom.path()));
        // A folder that does not exist is refused with exit code 1.
        QCOMPARE(cli({QStringLiteral("import"), rom.tempPath(QStringLiteral("none")), rom.path()}).code, 1);

        // A file in the folder that leads to the image is never written through, nor any other file.
        const QString trap = rom.tempPath(QStringLiteral("trap"));
        QVERIFY(QDir().mkpath(trap));
        // zones.json in the folder is a link to the image, so writing it would write the image.
        QVERIFY(QFile::link(rom.path(), QDir(trap).filePath(QStringLiteral("zones.json"))));
        const QByteArray image = rom.bytes();
        run = cli({QStringLiteral("export"), rom.path(), trap});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QStringLiteral("zones.json")) && run.err.contains(QStringLiteral("same file")),
                 qPrintable(run.err));
        QCOMPARE(rom.bytes(), image);
        // The link is still the only entry, so the export wrote no other file before it stopped.
        QCOMPARE(QDir(trap).entryList(QDir::Files).size(), 1);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTextProject)
#include "test_text_project.moc"
