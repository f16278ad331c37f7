// Writes the program icon in the sizes a desktop looks for:
//   vantor-scale-icon ICON.png OUT_DIR SIZE...  ->  OUT_DIR/<SIZE>x<SIZE>/vantor-editor.png
#include <QDir>
#include <QImage>

#include <cstdio>

// Exits with 2 for a bad argument and 1 when the icon cannot be read or a size cannot be written.
// Sizes are handled in order, and the first failure stops the rest, leaving sizes already written
// in place.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vantor-scale-icon ICON.png OUT_DIR SIZE...\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "vantor-scale-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so such a size is refused along with
        // negative ones.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "vantor-scale-icon: bad size %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/vantor-editor.png"));
        // An icon already at the size is saved unchanged; with KeepAspectRatio a non-square icon
        // fits within SIZE on both sides.
        const QImage scaled = icon.size() == QSize(size, size)
                                  ? icon
                                  : icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!out.mkpath(folder) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "vantor-scale-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
