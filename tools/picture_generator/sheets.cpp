/*
 * Builds the generated picture files from drawing callbacks and writes them as PNGs into one
 * directory. assembleSheet lays numbered cells onto a sheet using a SheetLayout's size and cell
 * positions. writeAllSheets pairs each file name with the function that makes its image. It writes
 * them in table order and stops at the first failure.
 */
#include "pictures.h"

#include <QDir>
#include <QPainter>

namespace vantor::pictures {

// Asks `draw` for cells 1 to layout.count and places each at its layout position on a sheet that
// starts fully transparent.
QImage assembleSheet(const SheetLayout& layout, const std::function<QImage(int)>& draw)
{
    QImage sheet(layout.sheetWidth(), layout.sheetHeight(), QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    // Source mode copies each cell's pixels, alpha included, instead of blending them over what is
    // already there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int n = 1; n <= layout.count; ++n) {
        const QImage cell = draw(n);
        // A wrong-sized cell would shift every later picture; crop or pad instead.
        p.drawImage(QRect(layout.cellX(n), layout.cellY(n), layout.cellWidth, layout.cellHeight), cell,
                    QRect(0, 0, layout.cellWidth, layout.cellHeight));
    }
    return sheet;
}

// `written` and `error` may be null. On failure, `written` still holds the paths saved before the
// failing one.
bool writeAllSheets(const QString& directory, QStringList* written, QString* error)
{
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(directory);
        return false;
    }
    // The map sheet is converted to RGB32, so its file carries no alpha, unlike the other sheets.
    const struct {
        const char* name;
        std::function<QImage()> make;
    } outputs[] = {
        {kIconSheet.fileName, [] { return assembleSheet(kIconSheet, drawIcon); }},
        {kRestrictionSheet.fileName, [] { return assembleSheet(kRestrictionSheet, drawRestrictionIcon); }},
        {kPortraitSheet.fileName, [] { return assembleSheet(kPortraitSheet, drawPortrait); }},
        {kEnemySheet.fileName, [] { return assembleSheet(kEnemySheet, drawCreature); }},
        {kMapSheet.fileName, [] { return assembleSheet(kMapSheet, drawWorldMap).convertToFormat(QImage::Format_RGB32); }},
        {"background.png", drawBackground},
        {"about.png", drawAboutEmblem},
        {"app_icon.png", drawAppIcon},
    };
    for (const auto& out : outputs) {
        const QString path = dir.filePath(QString::fromLatin1(out.name));
        if (!out.make().save(path, "PNG")) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        if (written)
            written->append(path);
    }
    return true;
}

}  // namespace vantor::pictures
