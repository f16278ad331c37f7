// Checks on the generated sheets: layout, no clipped or empty pictures, no two
// creatures alike, creatures that follow their names, reproducible output, and
// the writer's error path.
#include "creature_kinds.h"
#include "pictures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vantor::pictures;

namespace {

// Running totals over all checks; main prints them and sets the exit code from failed.
int passed = 0;
int failed = 0;

// Counts each outcome and prints only failures, so a clean run shows just the summary line.
void check(bool ok, const QString& what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", qPrintable(what));
    }
}

// Counts pixels more than half opaque.
int opaqueCount(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 127;
    return n;
}

// A shape cut off by the cell edge shows its fill colour there; a shape that
// fits shows at most its dark outline.
bool edgesClosed(const QImage& img)
{
    // A border pixel passes when it is fully transparent or dark, with an HSV value of at most
    // 0.25; one pass test fails on any edge of the four.
    auto closed = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.alpha() == 0 || c.valueF() <= 0.25f;
    };
    for (int x = 0; x < img.width(); ++x)
        if (!closed(x, 0) || !closed(x, img.height() - 1))
            return false;
    for (int y = 0; y < img.height(); ++y)
        if (!closed(0, y) || !closed(img.width() - 1, y))
            return false;
    return true;
}

// Any pixel with alpha below 255 fails, so anti-aliased holes are caught as well as transparent
// ones.
bool fullyOpaque(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 255)
                return false;
    return true;
}

// Share of pixels that differ, over the pixels that either picture covers.
double difference(const QImage& a, const QImage& b)
{
    // Pixels transparent in both pictures are skipped so empty background doesn't dilute the
    // share; the rest are compared as exact RGBA values. b must be at least as large as a, and the
    // result is 0 when neither picture covers anything.
    int covered = 0;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (qAlpha(pa) == 0 && qAlpha(pb) == 0)
                continue;
            ++covered;
            differ += pa != pb;
        }
    }
    return covered ? double(differ) / covered : 0.0;
}

QByteArray digest(const QImage& img)
{
    // Converting to one format first means the same pixels stored in another format give the same
    // SHA-1.
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(QByteArrayView(a.constBits(), a.sizeInBytes()), QCryptographicHash::Sha1);
}

// probe is the last picture number and probeAt its expected corner; the numbers fit rows filled
// left to right. The enemy sheet is 512 / 32 = 16 columns, and picture 368 is index 367, which is
// row 22, column 15, so it sits at (480, 880).
void sheetLayouts()
{
    const struct {
        const SheetLayout* layout;
        std::function<QImage(int)> draw;
        QSize sheet;
        int probe;
        QPoint probeAt;
    } cases[] = {
        {&kIconSheet, drawIcon, {432, 16}, 27, {416, 0}},
        {&kPortraitSheet, drawPortrait, {1408, 576}, 111, {0, 480}},
        {&kEnemySheet, drawCreature, {512, 920}, 368, {480, 880}},
        {&kMapSheet, drawWorldMap, {1152, 384}, 3, {768, 0}},
        {&kRestrictionSheet, drawRestrictionIcon, {128, 64}, 32, {112, 48}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.layout->fileName);
        const QImage sheet = assembleSheet(*c.layout, c.draw);
        check(sheet.size() == c.sheet, name + " sheet size");
        check(QPoint(c.layout->cellX(c.probe), c.layout->cellY(c.probe)) == c.probeAt, name + " last picture position");
        // The sheet must hold exactly the pictures at their slots.
        const QImage cell = sheet.copy(c.probeAt.x(), c.probeAt.y(), c.layout->cellWidth, c.layout->cellHeight);
        // Comparing the cut-out cell with a fresh drawing checks the slot and that the sheet holds
        // exactly what the drawer returns.
        check(digest(cell) == digest(c.draw(c.probe)), name + " last picture placed at its slot");
    }
}

void iconsAreDrawnAndInside()
{
    // Icon 1 must show something, yet no pixel may be fully opaque.
    const QImage empty = drawIcon(1);
    int faint = 0;
    int solid = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            faint += qAlpha(empty.pixel(x, y)) > 0;
            solid += qAlpha(empty.pixel(x, y)) == 255;
        }
    }
    check(faint > 0 && solid == 0, "icon 1 is only a faint marker");
    // Every other icon needs at least 20 opaque pixels and must not touch the cell edge with fill.
    for (int n = 2; n <= kIconSheet.count; ++n) {
        const QImage icon = drawIcon(n);
        check(icon.size() == QSize(16, 16), QStringLiteral("icon %1 size").arg(n));
        check(opaqueCount(icon) >= 20, QStringLiteral("icon %1 has a picture").arg(n));
        check(edgesClosed(icon), QStringLiteral("icon %1 not clipped").arg(n));
    }
}

void restrictionIconsAreDistinct()
{
    // One icon per restriction bit; two boxes that look alike are the fault this sheet fixes.
    QSet<QByteArray> seen;
    for (int n = 1; n <= kRestrictionSheet.count; ++n) {
        const QImage icon = drawRestrictionIcon(n);
        check(icon.size() == QSize(16, 16), QStringLiteral("restriction icon %1 size").arg(n));
        check(opaqueCount(icon) >= 20, QStringLiteral("restriction icon %1 has a picture").arg(n));
        check(edgesClosed(icon), QStringLiteral("restriction icon %1 not clipped").arg(n));
        seen.insert(digest(icon));
    }
    // The set has as many entries as icons only when no two icons share a digest.
    check(seen.size() == kRestrictionSheet.count, QStringLiteral("all restriction icons distinct (%1 unique)").arg(seen.size()));
}

void namesChooseTheBodyPlan()
{
    const struct {
        const char* name;
        Plan plan;
        Theme theme;
    } cases[] = {
        {"Drip Bat", Plan::Bat, Theme::Water},
        {"Tinwing Moth", Plan::Moth, Theme::Metal},
        {"Moonmoth", Plan::Moth, Theme::Star},               // a compound ending in the word
        {"Reed Newt", Plan::Lizard, Theme::Leaf},
        {"Gnat Cloud", Plan::Swarm, Theme::Storm},           // a creature beats a thing
        {"Crystal Warden", Plan::Crystal, Theme::Glass},     // a thing beats a title
        {"Mire King", Plan::Royal, Theme::Swamp},
        {"Sludge Eel", Plan::Serpent, Theme::Swamp},         // the later word wins
        {"Ember Tyrant", Plan::Royal, Theme::Fire},
        {"Eclipse Moth (Larva)", Plan::Centipede, Theme::Dark},
        {"Brimstone Boar", Plan::Boar, Theme::Fire},         // the whole word beats its ending
        {"Shore Crab (Cave)", Plan::Crab, Theme::Stone},
        {"Elder Guardian (Flame)", Plan::Golem, Theme::Fire},
        {"Gate Sentry", Plan::Knight, Theme::Stone},
        {"HUSH OWL", Plan::Owl, Theme::Dark},
        {"Rootmother (Bloom)", Plan::Plant, Theme::None},
    };
    for (const auto& c : cases) {
        const CreatureKind kind = creatureKindFor(QString::fromLatin1(c.name));
        // Plan and theme are checked separately so a wrong theme is reported apart from a wrong
        // plan.
        check(kind.fromName && kind.plan == c.plan,
              QStringLiteral("%1 is a %2, not a %3").arg(QLatin1String(c.name), QLatin1String(planName(c.plan)),
                                                        QLatin1String(planName(kind.plan))));
        check(kind.theme == c.theme, QStringLiteral("%1 has theme %2").arg(QLatin1String(c.name)).arg(int(kind.theme)));
    }
    // The keyword must be the whole word or its ending, never just its start.
    check(!creatureKindFor(QStringLiteral("Batter")).fromName, "a word merely starting with a keyword is no match");

    // The compiled-in table is the editor's, row for row.
    const QStringList& names = monsterNames();
    // One name per creature picture.
    check(names.size() == kEnemySheet.count, QStringLiteral("%1 monster names").arg(names.size()));
    check(creatureKind(16).plan == Plan::Bat && creatureKind(6).plan == Plan::Moth && creatureKind(3).plan == Plan::Lizard,
          "pictures 3, 6 and 16 follow rows 2, 5 and 15");
    // Every name says what it is, except the placeholder row and the final boss.
    const QSet<QString> unnamed{QStringLiteral("None"), QStringLiteral("Nameless End (Form 1)"), QStringLiteral("Nameless End (Form 2)")};
    // The three listed names are exempt; every other name must hold a creature word.
    for (const QString& name : names) {
        if (!unnamed.contains(name))
            check(creatureKindFor(name).fromName, QStringLiteral("%1 has a creature word").arg(name));
    }
}

void creaturesAreDistinctAndInside()
{
    // previous is picture n - 1, also across row ends; row keeps the last picture in each of 16
    // columns, so above is picture n - 16, matching the 16-column enemy sheet.
    QSet<QByteArray> seen;
    QImage previous;
    std::vector<QImage> row(16);
    for (int n = 1; n <= kEnemySheet.count; ++n) {
        const QImage img = drawCreature(n);
        const QString tag = QStringLiteral("creature %1").arg(n);
        const int cover = opaqueCount(img);
        // The cell has 32 * 40 = 1280 pixels, so coverage must be above 106 (integer division) and
        // below 1088.
        check(cover > 32 * 40 / 12 && cover < 32 * 40 * 0.85, tag + " covers a readable area");
        check(edgesClosed(img), tag + " not clipped by its cell");
        seen.insert(digest(img));
        if (!previous.isNull())
            check(difference(previous, img) > 0.5, tag + " differs from its left neighbour");
        QImage& above = row[std::size_t((n - 1) % 16)];
        if (!above.isNull())
            check(difference(above, img) > 0.5, tag + " differs from the one above");
        above = img;
        previous = img;
    }
    check(seen.size() == kEnemySheet.count, QStringLiteral("all creatures distinct (%1 unique)").arg(seen.size()));
}

void portraitsAreDistinct()
{
    QSet<QByteArray> seen;
    for (int n = 1; n <= kPortraitSheet.count; ++n) {
        const QImage img = drawPortrait(n);
        check(img.size() == QSize(64, 96), QStringLiteral("portrait %1 size").arg(n));
        // More than a quarter of the 64 x 96 cell, that is, over 1536 pixels.
        check(opaqueCount(img) > 64 * 96 / 4, QStringLiteral("portrait %1 has a bust").arg(n));
        seen.insert(digest(img));
    }
    // The job loop below assumes portraits run kJobs per character, so numbers job + 1 and kJobs *
    // 3 + job + 1 are the same job for characters 0 and 3; more than 10% of covered pixels must
    // differ.
    check(seen.size() == kPortraitSheet.count, QStringLiteral("all portraits distinct (%1 unique)").arg(seen.size()));
    // Same job, other character: must not be a recolour of a shared face only.
    for (int job = 0; job < kJobs; ++job)
        check(difference(drawPortrait(job + 1), drawPortrait(kJobs * 3 + job + 1)) > 0.1,
              QStringLiteral("characters 0 and 3 differ in job %1").arg(job));
}

void opaquePictures()
{
    // The border of every map is open sea; its tone tells the worlds apart.
    QImage means[3];
    for (int n = 1; n <= 3; ++n) {
        const QImage map = drawWorldMap(n);
        check(map.size() == QSize(384, 384) && fullyOpaque(map), QStringLiteral("map %1 opaque 384x384").arg(n));
        // Smooth scaling of the top-left 8 x 8 corner down to one pixel gives its average colour.
        means[n - 1] = map.copy(0, 0, 8, 8).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const QColor ca = means[a].pixelColor(0, 0);
            const QColor cb = means[b].pixelColor(0, 0);
            // The Manhattan distance over the RGB channels must exceed 40 for every pair of maps.
            const int dist = std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue());
            check(dist > 40, QStringLiteral("maps %1 and %2 have different seas").arg(a + 1).arg(b + 1));
        }
    }
    const QImage bg = drawBackground();
    check(bg.size() == QSize(640, 400) && fullyOpaque(bg), "background opaque 640x400");
    const QImage about = drawAboutEmblem();
    check(about.size() == QSize(128, 128) && fullyOpaque(about), "about picture opaque 128x128");
    const QImage icon = drawAppIcon();
    // The app icon needs a transparent corner and an opaque centre.
    check(icon.size() == QSize(256, 256) && qAlpha(icon.pixel(0, 0)) == 0 && qAlpha(icon.pixel(128, 128)) == 255,
          "app icon 256x256 with transparent corners");
}

void outOfRangeNumbersGiveBlankCells()
{
    const struct {
        std::function<QImage(int)> draw;
        int count;
        QSize size;
    } cases[] = {
        {drawIcon, 27, {16, 16}},
        {drawRestrictionIcon, 32, {16, 16}},
        {drawPortrait, 111, {64, 96}},
        {drawCreature, 368, {32, 40}},
    };
    for (const auto& c : cases) {
        // Both neighbours of the valid range, 0 and count + 1, must give a cell of the right size
        // with no pixel over half opaque.
        for (int n : {0, c.count + 1}) {
            const QImage img = c.draw(n);
            check(img.size() == c.size && opaqueCount(img) == 0, QStringLiteral("picture %1 of %2 is blank").arg(n).arg(c.count));
        }
    }
}

void reproducible()
{
    // Drawing twice in one process catches state that changes between calls.
    check(digest(assembleSheet(kEnemySheet, drawCreature)) == digest(assembleSheet(kEnemySheet, drawCreature)), "enemy sheet reproducible");
    check(digest(drawWorldMap(2)) == digest(drawWorldMap(2)), "map reproducible");
    check(digest(drawPortrait(57)) == digest(drawPortrait(57)), "portrait reproducible");
}

void writerOutputs()
{
    QTemporaryDir dir;
    QStringList written;
    QString error;
    // The nested folder doesn't exist yet, so the writer has to create it.
    const QString out = dir.filePath(QStringLiteral("nested/pictures"));
    check(writeAllSheets(out, &written, &error), "writes into a new folder: " + error);
    const struct {
        const char* file;
        QSize size;
    } expected[] = {
        {"icons.png", {432, 16}},       {"restriction_icons.png", {128, 64}}, {"portraits.png", {1408, 576}},
        {"enemies.png", {512, 920}},    {"maps.png", {1152, 384}},            {"background.png", {640, 400}},
        {"about.png", {128, 128}},      {"app_icon.png", {256, 256}},
    };
    check(written.size() == 8, QStringLiteral("eight files reported (%1)").arg(written.size()));
    for (const auto& e : expected) {
        const QImage img(out + QLatin1Char('/') + QLatin1String(e.file));
        check(img.size() == e.size, QStringLiteral("%1 written at its size").arg(QLatin1String(e.file)));
    }

    // A plain file where the folder should be: the writer must report, not crash.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    // A plain file named like a folder makes any path below it impossible to create.
    check(blocker.open(QIODevice::WriteOnly) && blocker.write("x") == 1, "blocker file created");
    blocker.close();
    QString blockedError;
    // written may be null; on failure the writer must return false and set a non-empty error.
    check(!writeAllSheets(blocker.fileName() + QStringLiteral("/sub"), nullptr, &blockedError) && !blockedError.isEmpty(),
          "unwritable folder reported");
}

}  // namespace

// Runs every group in turn, even after failures, and exits with 1 if any check failed.
int main()
{
    sheetLayouts();
    iconsAreDrawnAndInside();
    restrictionIconsAreDistinct();
    namesChooseTheBodyPlan();
    creaturesAreDistinctAndInside();
    portraitsAreDistinct();
    opaquePictures();
    outOfRangeNumbersGiveBlankCells();
    reproducible();
    writerOutputs();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
