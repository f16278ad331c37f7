#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantor::pictures {

// The editor slices the sheets with these numbers; changing one breaks every
// sheet an artist has already replaced.
struct SheetLayout {
    const char* fileName;
    int count;
    int cellWidth;
    int cellHeight;
    int columns;

    int rows() const { return (count + columns - 1) / columns; }
    int sheetWidth() const { return columns * cellWidth; }
    int sheetHeight() const { return rows() * cellHeight; }
    // Picture numbers start at 1.
    int cellX(int number) const { return ((number - 1) % columns) * cellWidth; }
    int cellY(int number) const { return ((number - 1) / columns) * cellHeight; }
};

inline constexpr SheetLayout kIconSheet{"icons.png", 27, 16, 16, 27};
inline constexpr SheetLayout kPortraitSheet{"portraits.png", 111, 64, 96, 22};
inline constexpr SheetLayout kEnemySheet{"enemies.png", 368, 32, 40, 16};
inline constexpr SheetLayout kMapSheet{"maps.png", 3, 384, 384, 3};
// Row r, column b: the job's equipment restriction byte r, bit b.
inline constexpr SheetLayout kRestrictionSheet{"restriction_icons.png", 32, 16, 16, 8};

inline constexpr int kCharacters = 5;
inline constexpr int kJobs = 22;

// One picture each; numbers are 1-based like the sheets.
QImage drawIcon(int number);
QImage drawRestrictionIcon(int number);
QImage drawPortrait(int number);
QImage drawCreature(int number);
QImage drawWorldMap(int number);
QImage drawBackground();            // 640 x 400, opaque
QImage drawAboutEmblem();           // 128 x 128, opaque
QImage drawAppIcon();               // 256 x 256

QImage assembleSheet(const SheetLayout& layout, const std::function<QImage(int)>& draw);

// Writes every sheet into `directory` (created if missing). Returns false and
// fills `error` on the first failure.
bool writeAllSheets(const QString& directory, QStringList* written, QString* error);

}  // namespace vantor::pictures
