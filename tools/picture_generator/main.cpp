// Regenerates the editor's picture sheets: vantor-picture-generator OUTPUT_DIR
#include "pictures.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "vantor-picture-generator");
        return 2;
    }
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
