// Opening an image of any size and header: the internal name is read (or refused) and one
// report walks its tables; a short or odd image may be refused, never crash or hang.
//
// Input: three bytes of file size, one byte choosing the report, then patches of the demo
// image (three bytes of ROM offset, a length byte, that many bytes). The file is the demo
// image behind size % 32768 header bytes, cut or zero-filled to the size.
#include "core/demo_image.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "editors/registration.h"
#include "fuzz_input.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vantor;
using namespace vantor::fuzz;

namespace {

constexpr qint64 largestSize = demoImageSize + 0x8000;

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("image.smc"));
    QByteArray demo = buildDemoImage();
    ReportRegistry reports;
    QStringList names;
    Fixture()
    {
        registerAllReports(reports);
        names = reports.names();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    FuzzInput input(data, size);
    const qint64 fileSize = input.number(3) % (largestSize + 1);
    const QString report = fixture.names[input.byte() % fixture.names.size()];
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
        const QString name = ReadInternalName(session);
        require(session.headerOffset == header, "the header offset is the size modulo 32768");
        require(name.size() == 19 + 16, "the name line holds 16 characters");
        const QStringList lines = (*fixture.reports.find(report))(session);
        reportBytes(lines);
    } catch (const EditorError&) {
        // Refused with a message: a short or damaged image.
    }
    return 0;
}
