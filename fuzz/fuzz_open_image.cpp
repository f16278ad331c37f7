// Opening an image of any size and header: the internal name is read (or refused) and one
// report, or the loads of one table that has no report, walks its tables; a short or odd
// image may be refused, never crash or hang.
//
// Input: three bytes of file size, one byte choosing the reader, then patches of the demo
// image (three bytes of ROM offset, a length byte, that many bytes). The file is the demo
// image behind size % 32768 header bytes, cut or zero-filled to the size.
#include "tables/demo_image.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/zone_table.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "tables/registration.h"
#include "tables/shop/shop_record.h"
#include "fuzz_input.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

using namespace vantor;
using namespace vantor::fuzz;

namespace {

constexpr qint64 largestSize = demoImageSize + 0x8000;

using Reader = std::function<void(const RomSession&)>;

// The tables without a report are read as their windows load them.
void readShops(const RomSession& session)
{
    for (int shop = 0; shop < shopCount; ++shop)
        readShopRecord(session, shop);
}

void readEncounters(const RomSession& session)
{
    for (int number = 0; number < formationCount; number += 7)
        loadFormation(session, number);
    for (int group = 0; group < encounterGroupCount; group += 5)
        loadGroup(session, group);
    for (int world = 0; world < worldCount; ++world) {
        for (int ground = 0; ground < groundKindCount; ++ground)
            loadZoneGroup(session, world, ground, ground, 7 - ground);
    }
}

void readGraphics(const RomSession& session)
{
    RomFile file(session);
    for (int character = 0; character < CharacterPalettes::characterCount; ++character) {
        for (int job = 0; job < CharacterPalettes::paletteCount; job += 3) {
            CharacterPalettes::read(file, character, job);
            JobSpriteTiles::decodeTile(file.readBytes(JobSpriteTiles::tileStart(character, job, job), JobSpriteTiles::tileBytes));
        }
    }
}

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("image.smc"));
    QByteArray demo = buildDemoImage();
    std::vector<Reader> readers{readShops, readEncounters, readGraphics};
    ReportRegistry reports;
    Fixture()
    {
        registerAllReports(reports);
        for (const QString& name : reports.names())
            readers.push_back([this, name](const RomSession& session) { reportBytes((*reports.find(name))(session)); });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    FuzzInput input(data, size);
    const qint64 fileSize = input.number(3) % (largestSize + 1);
    const Reader& read = fixture.readers[input.byte() % fixture.readers.size()];
    const int header = int(fileSize % 0x8000);

    QByteArray image = QByteArray(header, '\0') + fixture.demo;
    image.resize(fileSize, '\0');
    while (true) {
        const qint64 offset = header + qint64(input.number(3));
        const QByteArray patch = input.bytes(input.byte());
        if (patch.isEmpty())
            break;
        if (offset < image.size())
            image.replace(offset, qMin<qint64>(patch.size(), image.size() - offset), patch.left(image.size() - offset));
    }
    {
        QFile file(fixture.path);
        require(file.open(QIODevice::WriteOnly) && file.write(image) == image.size(), "the image file is written");
    }

    RomSession session{fixture.path, 0};
    try {
        const QString name = readInternalName(session);
        require(session.headerOffset == header, "the header offset is the size modulo 32768");
        require(name.size() == 19 + 16, "the name line holds 16 characters");
        read(session);
    } catch (const EditorError&) {
        // Refused with a message: a short or damaged image.
    }
    return 0;
}
