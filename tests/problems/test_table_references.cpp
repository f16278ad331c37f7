/*
 * Tests readTableReferences, which turns the image's bytes into references from record slots to
 * records of other tables. The first test puts a distinct number in every slot of one record per
 * table and requires each reference to be read from its own byte, with its number and target. It
 * also requires CrossReferenceIndex to list each slot under the record it names. Further tests
 * cover zone cells and a damaged job table, which adds one unreadable entry and none of its own
 * references.
 */
#include "find/cross_reference_index.h"
#include "problems/table_references.h"
#include "core/image_bytes.h"
#include "support/test_rom.h"

#include <QTest>
#include <algorithm>

using namespace vantor;
using Role = RecordUse::Role;

namespace {

// One slot of one record: the byte it is stored in and the reference it must make.
struct Slot {
    // Printed with the 1-based slot number in failure messages, for example "loot 3".
    const char* name;
    qint64 offset;
    RecordRef where;
    Role role;
    // 0-based, matched against the reference's slot.
    int slot;
    RecordKind target;
};

// The third party member (index 2), at 80 bytes per record.
constexpr qint64 party2 = 0x117000 + 80 * 2;

// Every slot of the records below, each at the byte the format gives it. Numbers written
// there are distinct per slot, so a slot read from its neighbour's byte is caught.
const std::vector<Slot>& slots()
{
    // Built once on first use and kept in a function-local static.
    static const std::vector<Slot> all = [] {
        std::vector<Slot> s;
        for (int k = 0; k < 8; ++k)
            s.push_back({"shop goods", 0x112D40 + 9 * 4 + 1 + k, {RecordKind::Shop, 4}, Role::ShopSlot, k, RecordKind::Item});
        for (int k = 0; k < 4; ++k)
            s.push_back({"loot", 0x105000 + 4 * 7 + k, {RecordKind::Monster, 7}, Role::Loot, k, RecordKind::Item});
        for (int k = 0; k < 4; ++k)
            s.push_back({"control", 0x105600 + 4 * 7 + k, {RecordKind::Monster, 7}, Role::Control, k, RecordKind::Spell});
        s.push_back({"release", 0x108600 + 7, {RecordKind::Monster, 7}, Role::Release, 0, RecordKind::Spell});
        s.push_back({"weapon cast", 0x110000 + 12 * 40 + 11, {RecordKind::Item, 40}, Role::WeaponCast, 0, RecordKind::Spell});
        for (int k = 0; k < 2; ++k)
            s.push_back({"job ability", 0x115300 + 3 * k + 2, {RecordKind::Job, 0}, Role::JobAbility, k, RecordKind::Ability});
        for (int k = 0; k < 4; ++k)
            s.push_back({"job command", 0x115760 + 4 * 3 + k, {RecordKind::Job, 3}, Role::JobCommand, k, RecordKind::Ability});
        s.push_back({"party job", party2 + 0x01, {RecordKind::PartyMember, 2}, Role::PartyJob, 0, RecordKind::Job});
        // Index k of this array is the equipment slot number the reference must carry.
        const qint64 equipment[] = {0x13, 0x14, 0x0E, 0x0F, 0x10};  // weapon bytes of the hands, head, body, relic
        for (int k = 0; k < 5; ++k)
            s.push_back({"equipment", party2 + equipment[k], {RecordKind::PartyMember, 2}, Role::Equipment, k, RecordKind::Item});
        for (int k = 0; k < 4; ++k)
            s.push_back({"party command", party2 + 0x16 + k, {RecordKind::PartyMember, 2}, Role::PartyCommand, k, RecordKind::Ability});
        s.push_back({"monster caught", party2 + 0x15, {RecordKind::PartyMember, 2}, Role::MonsterCaught, 0, RecordKind::Monster});
        for (int k = 0; k < 8; ++k)
            s.push_back({"formation slot", 0x103000 + 16 * 5 + 4 + k, {RecordKind::Formation, 5}, Role::FormationSlot, k, RecordKind::Monster});
        for (int k = 0; k < 4; ++k)
            s.push_back({"group slot", 0x106800 + 8 * 9 + 2 * k, {RecordKind::Group, 9}, Role::GroupSlot, k, RecordKind::Formation});
        return s;
    }();
    return all;
}

// The value planted in slot `i`: inside its target table (22 jobs, at least 161 of the others).
int planted(int i)
{
    // The list holds 47 slots, so 10 + i runs from 10 to 56, below the 161 entries of the other
    // tables. Jobs number only 22, so every job slot gets 17 instead.
    return slots()[i].target == RecordKind::Job ? 17 : 10 + i;
}

} // namespace

class TestTableReferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySlotIsReadFromItsOwnByte()
    {
        test::TestRom rom;
        rom.setByte(0x110000 + 12 * 40 + 5, 2);  // weapon 40 casts spells
        rom.setBytes(party2 + 0x11, QByteArray(2, '\0'));  // no shields: the weapon bytes hold the hands
        rom.setByte(0x103000 + 16 * 5 + 3, 0xFF);  // every slot of formation 5 visible
        rom.setByte(0x103000 + 16 * 5 + 15, 0);    // ordinary: slot bytes are the monster numbers
        rom.setByte(0x1152EA, 2);                  // job 0 learns two abilities
        for (int i = 0; i < int(slots().size()); ++i) {
            rom.setByte(slots()[i].offset, quint8(planted(i)));
            // Group slots are 2-byte words, so the high byte is cleared to make the word equal the
            // planted number.
            if (slots()[i].role == Role::GroupSlot)
                rom.setByte(slots()[i].offset + 1, 0);
        }
        const TableReferences references = readTableReferences(ImageBytes::read(rom.session()));
        QVERIFY(references.unreadable.isEmpty());
        const CrossReferenceIndex index = CrossReferenceIndex::build(rom.session());
        for (int i = 0; i < int(slots().size()); ++i) {
            const Slot& slot = slots()[i];
            // The test looks up each slot by record, role and slot, then checks its number and
            // target.
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(slot.name)).arg(slot.slot + 1);
            const auto found = std::find_if(references.references.begin(), references.references.end(), [&](const TableReference& r) {
                return r.use.where == slot.where && r.use.role == slot.role && r.use.slot == slot.slot;
            });
            QVERIFY2(found != references.references.end(), qPrintable(name + QStringLiteral(" is missing")));
            QVERIFY2(found->number == planted(i) && found->target == slot.target, qPrintable(name + QStringLiteral(" reads another byte")));
            // The where-used index lists the same slot under the record it names.
            const std::vector<RecordUse> uses = index.usesOf(slot.target, planted(i));
            // Each found use must also appear among the where-used index's uses of the planted
            // number in the target table.
            QVERIFY2(std::find(uses.begin(), uses.end(), found->use) != uses.end(), qPrintable(name + QStringLiteral(" is not in Find")));
        }
    }

    // The cell's offset uses strides of 512, 64, 8 and 2 bytes. Its RecordRef holds the group
    // number 77 and then the indices 2, 3, 5 and 6, which pair with the 512, 2, 8 and 64 strides.
    // Only the even byte of the pair is a group number.
    void zoneCellsNameTheirGroupByte()
    {
        test::TestRom rom;
        rom.setByte(0x107A00 + 512 * 2 + 64 * 6 + 8 * 5 + 2 * 3, 77);
        rom.setByte(0x107A00 + 512 * 2 + 64 * 6 + 8 * 5 + 2 * 3 + 1, 99);  // the odd byte names nothing
        const TableReferences references = readTableReferences(ImageBytes::read(rom.session()));
        const RecordRef cell{RecordKind::Zone, 77, 2, 3, 5, 6};
        const auto found = std::find_if(references.references.begin(), references.references.end(),
                                        [&](const TableReference& r) { return r.use.where == cell; });
        QVERIFY(found != references.references.end());
        QCOMPARE(found->number, 77);
        QCOMPARE(found->target, RecordKind::Group);
        // Every zone cell yields one reference, giving 3 * 4 * 64 = 768 ZoneCell references.
        QCOMPARE(std::count_if(references.references.begin(), references.references.end(),
                               [](const TableReference& r) { return r.use.role == Role::ZoneCell; }),
                 3 * 4 * 64);
    }

    // A count of 9 over 7 slots makes the job table unreadable: it is listed once under "Jobs: Job
    // 4", and none of its references are added. Shop references are still read, so one damaged
    // table does not stop the others.
    void aDamagedTableAddsNoneOfItsReferences()
    {
        test::TestRom rom;
        rom.setByte(0x1152EA + 4, 9);  // job 4 claims nine abilities in seven slots
        const TableReferences references = readTableReferences(ImageBytes::read(rom.session()));
        QCOMPARE(references.unreadable.size(), 1);
        QVERIFY(references.unreadable.first().startsWith(QStringLiteral("Jobs: Job 4")));
        QVERIFY(std::none_of(references.references.begin(), references.references.end(),
                             [](const TableReference& r) { return r.use.where.kind == RecordKind::Job; }));
        QVERIFY(std::any_of(references.references.begin(), references.references.end(),
                            [](const TableReference& r) { return r.use.role == Role::ShopSlot; }));
    }
};

QTEST_GUILESS_MAIN(TestTableReferences)
#include "test_table_references.moc"
