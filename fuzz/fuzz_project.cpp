// The text project's import on any JSON text for one table: refused with a message naming the
// file, or planned, never a crash; an unchanged export plans no write.
#include "tables/demo_image.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "fuzz_input.h"
#include "project/text_project.h"

#include <QTemporaryDir>

using namespace vantor;
using namespace vantor::fuzz;

namespace {

struct Demo {
    QTemporaryDir dir;
    RomSession session;
    ProjectFiles files;
    QStringList names;
    Demo()
    {
        session.romPath = dir.filePath(QStringLiteral("demo.smc"));
        session.policy.keepHistory = false;
        writeDemoImage(session.romPath);
        readInternalName(session);
        files = exportProjectFiles(session);
        for (const auto& [name, text] : files)
            names << name;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Demo demo;
    FuzzInput input(data, size);
    const QString name = demo.names[input.byte() % demo.names.size()];
    const quint8 mode = input.byte();
    QByteArray text = input.rest();
    if (text.isEmpty()) {
        const ImportPlan plan = planImportFiles(demo.session, demo.files, QStringLiteral("fuzz"));
        require(plan.isEmpty(), "the image's own export changes nothing");
        return 0;
    }
    // Either the bytes as they are, or the real file with them spliced in somewhere.
    if (mode & 1) {
        const QByteArray real = demo.files.at(name);
        const qsizetype at = qsizetype(mode >> 1) * real.size() / 128;
        text = real.left(at) + text + real.mid(at + text.size());
    }
    try {
        planImportFiles(demo.session, {{name, text}}, QStringLiteral("fuzz"));
    } catch (const ProjectImportError& error) {
        require(error.message().contains(name), "a refusal names the file");
    } catch (const EditorError&) {
    }
    return 0;
}
