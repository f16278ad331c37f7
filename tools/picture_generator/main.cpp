// Regenerates the editor's picture sheets: vantor-picture-generator OUTPUT_DIR
// `--kinds` lists the body plan each monster name was given instead.
#include "creature_kinds.h"
#include "pictures.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// Prints one line per monster name, numbered from 1 like the pictures, so picture n pairs with
// names[n - 1]; a kind not taken from a creature word in the name is marked "(no creature word)".
void listKinds()
{
    const QStringList& names = vantor::pictures::monsterNames();
    for (int n = 1; n <= names.size(); ++n) {
        const vantor::pictures::CreatureKind kind = vantor::pictures::creatureKind(n);
        std::printf("%3d  %-32s %s%s\n", n, qPrintable(names[n - 1]), vantor::pictures::planName(kind.plan),
                    kind.fromName ? "" : " (no creature word)");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The flag is tested before the argument count, so "--kinds" is never taken for an output
    // folder.
    if (argc == 2 && std::strcmp(argv[1], "--kinds") == 0) {
        listKinds();
        return 0;
    }
    // Exit codes: 2 for bad usage, 1 when writing fails (the writer's message goes to stderr), 0
    // on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR | --kinds\n", argc > 0 ? argv[0] : "vantor-picture-generator");
        return 2;
    }
    // The timer covers only the writing of the sheets and is reported in seconds with one decimal.
    QElapsedTimer timer;
    timer.start();
    QStringList written;
    QString error;
    if (!vantor::pictures::writeAllSheets(QString::fromLocal8Bit(argv[1]), &written, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (const QString& path : written)
        std::printf("wrote %s\n", qPrintable(path));
    std::printf("done in %.1f s\n", double(timer.elapsed()) / 1000.0);
    return 0;
}
