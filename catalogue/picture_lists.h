#pragma once

#include <QImage>
#include <QString>

namespace vantor {

// A numbered list of same-sized pictures cut from one sheet, numbered from 1. The sheet is
// decoded on the first lookup, so start-up pays only for the pictures it shows.
class PictureList {
public:
    PictureList(QString name, QString sheetFile, QSize pictureSize, int count, int columns);

    const QString& name() const { return name_; }
    int count() const { return count_; }
    QSize pictureSize() const { return size_; }
    // Throws EditorError for a number outside 1..count().
    QImage picture(int number) const;

private:
    QString name_;
    QString sheetFile_;
    mutable QImage sheet_;
    QSize size_;
    int count_;
    int columns_;
};

// The program's pictures, loaded once from the compiled-in sheets and never changed.
class Pictures {
public:
    static const Pictures& instance();

    const PictureList& imageListMap() const { return map_; }      // world w -> picture w + 1
    const PictureList& imageListJob() const { return job_; }      // 22 * c + j + 1; 111 stand-in
    const PictureList& imageListIcons() const { return icons_; }  // itemIconCategory
    const PictureList& imageListEnemy() const { return enemy_; }  // enemy n -> picture n + 1
    // One icon per equipment restriction bit: byte r, bit b -> picture 8 * r + b + 1.
    const PictureList& restrictionIcons() const { return restrictions_; }
    const QImage& background() const { return background_; }
    const QImage& about() const { return about_; }
    const QImage& appIcon() const { return appIcon_; }

private:
    Pictures();

    PictureList map_, job_, icons_, enemy_, restrictions_;
    QImage background_, about_, appIcon_;
};

} // namespace vantor
