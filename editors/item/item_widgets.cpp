/*
 * Builds the check box frames, number boxes, selectors and picture boxes that the item and magic
 * tabs put together, and moves values between them and records. checkFrame fills a grid column by
 * column and hands the boxes back through the caller's list, so a tab reads and writes bits by
 * index with setChecked and checkedOf; numberedNames and indexedNames make the object names those
 * boxes get. Number boxes come in pairs: a decimal box the user edits, and a disabled hexadecimal
 * box that showNumber fills beside it.
 */
#include "editors/item/item_widgets.h"

#include "core/control_array.h"
#include "core/report.h"
#include "widgets/limited_line_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vantor {

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QGroupBox* checkFrame(const QString& title, const QStringList& names, const QStringList& captions,
                      QList<QCheckBox*>& boxes, int columns)
{
    auto* frame = new QGroupBox(title);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    // Rows is the name count divided by columns, rounded up: 8 names in 3 columns give (8 + 2) / 3
    // = 3 rows.
    const int rows = (int(names.size()) + columns - 1) / columns;
    for (int k = 0; k < names.size(); ++k) {
        // QStringList::value gives an empty string past the end, so names beyond the captions get
        // boxes without text.
        QCheckBox* box = checkBox(names[k], captions.value(k), frame);
        if (box->text().isEmpty()) {
            box->setToolTip(QStringLiteral("Bit %1").arg(k));
            // As tall as a captioned box, so the rows of neighbouring frames line up.
            box->setMinimumHeight(QCheckBox(QStringLiteral("X")).sizeHint().height());
        }
        // Filling runs down each column first: with 3 rows, box 5 lands in row 2 of column 1.
        grid->addWidget(box, k % rows, k / rows);
        boxes << box;
    }
    // The stretch row below the last box keeps the boxes packed at the top when the frame is
    // taller than they need.
    grid->setRowStretch(rows, 1);
    return frame;
}

QLineEdit* numberBox(const QString& name, QWidget* parent, int digits)
{
    auto* box = new LimitedLineEdit(digits, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    // The width is six digits whatever `digits` is, so number boxes stacked in a grid column line
    // up.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return box;
}

QLineEdit* displayBox(const QString& name, QWidget* parent)
{
    QLineEdit* box = numberBox(name, parent);
    box->setEnabled(false);
    return box;
}

QComboBox* selector(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(18);
    box->setMaxVisibleItems(20);
    return box;
}

QLabel* pictureBox(const QString& name, QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    // 40 pixels hold a 16 x 16 picture shown at double size, with room for the sunken frame.
    box->setFixedSize(40, 40);
    return box;
}

void showPicture(QLabel* box, const QImage& picture)
{
    // Twice the size, pixels kept sharp: a 16 x 16 icon is hard to make out otherwise.
    box->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void addNumberRow(QGridLayout* grid, int row, const QString& label, QLineEdit* decimal, QLineEdit* hex)
{
    auto* caption = new QLabel(label);
    // The buddy lets the label's shortcut, where it has one, move focus to the decimal box.
    caption->setBuddy(decimal);
    grid->addWidget(caption, row, 0);
    grid->addWidget(decimal, row, 1);
    grid->addWidget(hex, row, 2);
}

void showNumber(QLineEdit* decimal, QLineEdit* hex, int value)
{
    decimal->setText(QString::number(value));
    hex->setText(upperHex(value));
}

QStringList numberedNames(const QString& stem, int first, int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << stem + QString::number(first + k);
    return names;
}

QStringList indexedNames(const QString& stem, int first, int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << controlArrayName(stem, first + k);
    return names;
}

} // namespace vantor
