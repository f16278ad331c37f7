/*
 * Cuts numbered pictures from sheets compiled into the program as Qt resources, and builds the
 * program's one set of picture lists and whole images. A PictureList decodes its sheet on its
 * first picture() call and keeps it in a mutable member. Pictures, reached through instance(),
 * decodes its three whole images when it is built.
 */
#include "catalogue/picture_lists.h"

#include "core/editor_error.h"

namespace vantor {

namespace {

QImage loadSheet(const QString& file)
{
    QImage image(QStringLiteral(":/pictures/%1").arg(file));
    // A resource that is absent or cannot be decoded gives a null image, which becomes an
    // EditorError naming the file.
    if (image.isNull())
        throw EditorError(QStringLiteral("The picture %1 is missing from the program.").arg(file));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

PictureList::PictureList(QString name, QString sheetFile, QSize pictureSize, int count, int columns)
    : name_(std::move(name)), sheetFile_(std::move(sheetFile)), size_(pictureSize), count_(count), columns_(columns)
{
}

QImage PictureList::picture(int number) const
{
    // The number is checked before the sheet is loaded, so a bad number never costs a decode.
    if (number < 1 || number > count_)
        throw EditorError(QStringLiteral("%1 has no picture %2 (it has 1 to %3).").arg(name_).arg(number).arg(count_));
    if (sheet_.isNull())
        sheet_ = loadSheet(sheetFile_);
    // Pictures fill the sheet row by row: with 22 columns of 64x96, number 23 is index 22, column
    // 0, row 1, so the copy starts at (0, 96).
    const int index = number - 1;
    return sheet_.copy((index % columns_) * size_.width(), (index / columns_) * size_.height(),
                       size_.width(), size_.height());
}

Pictures::Pictures()
    : map_(QStringLiteral("ImageListMap"), QStringLiteral("maps.png"), {384, 384}, 3, 3),
      job_(QStringLiteral("ImageListJob"), QStringLiteral("portraits.png"), {64, 96}, 111, 22),
      icons_(QStringLiteral("ImageListIcons"), QStringLiteral("icons.png"), {16, 16}, 27, 27),
      enemy_(QStringLiteral("ImageListEnemy"), QStringLiteral("enemies.png"), {32, 40}, 368, 16),
      restrictions_(QStringLiteral("Restriction icons"), QStringLiteral("restriction_icons.png"), {16, 16}, 32, 8),
      background_(loadSheet(QStringLiteral("background.png"))),
      about_(loadSheet(QStringLiteral("about.png"))),
      appIcon_(loadSheet(QStringLiteral("app_icon.png")))
{
}

const Pictures& Pictures::instance()
{
    // Built on the first call; a missing whole image throws from that call.
    static const Pictures pictures;
    return pictures;
}

} // namespace vantor
