/*
 * Builds the About window from code: a picture down the left, then the bold version line, the
 * thanks text and the credit labels in a grid, with a Close button at the bottom. It is a
 * top-level window, not a dialog, so it handles Esc and Enter itself. Every child gets an object
 * name, and the tab order is set from its reading order.
 */
#include "shell/form_about.h"

#include "catalogue/picture_lists.h"
#include "core/dialogs.h"
#include "widgets/tab_order.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>

namespace vantor {

namespace {

const char* const comments =
    "With thanks to everyone who charted the game's tables byte by byte and shared "
    "what they found, to the testers who tried every window on their own images, and "
    "to the people who keep making new adventures out of an old cartridge.";

// Labels get object names so they can be found by name, as the picture and the window are.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Built from the same three version macros as the version written into an exported project.
QString form_About::versionText()
{
    return QStringLiteral("ver. %1.%2.%3").arg(VANTOR_VERSION_MAJOR).arg(VANTOR_VERSION_MINOR).arg(VANTOR_VERSION_PATCH);
}

form_About::form_About(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("form_About"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(QPixmap::fromImage(Pictures::instance().about()));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QLabel* version = addLabel(this, QStringLiteral("lblVersion"), versionText());
    QFont versionFont = version->font();
    versionFont.setBold(true);
    version->setFont(versionFont);
    QLabel* description = addLabel(this, QStringLiteral("lblDescription"), QString::fromLatin1(comments));
    description->setWordWrap(true);
    description->setMinimumWidth(300);

    auto* layout = new QGridLayout(this);
    // The picture spans all six rows of column 0; everything else sits in columns 1 and 2.
    layout->addWidget(picture, 0, 0, 6, 1);
    layout->addWidget(version, 0, 1, 1, 2);
    layout->addWidget(description, 1, 1, 1, 2);
    layout->addWidget(addLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Program made by:")), 2, 1);
    layout->addWidget(addLabel(this, QStringLiteral("lblName"), QStringLiteral("The Vantor Editor team")), 2, 2);
    // The date, link and author lines sit only in column 2, under the "Program made by:" heading
    // in column 1.
    layout->addWidget(addLabel(this, QStringLiteral("lblDate"), QStringLiteral("December 2026")), 3, 2);
    layout->addWidget(addLabel(this, QStringLiteral("lblLink"), QStringLiteral("vantor-editor.example.org")), 4, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A QDialogButtonBox Close button emits rejected, which here closes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    layout->addWidget(buttons, 5, 1, 1, 2);

    // The title reuses the label's text, so it always matches the version shown inside.
    setWindowTitle(productName() + QLatin1Char(' ') + version->text());
    // Called after every child exists, so the tab order covers them all.
    setReadingTabOrder(this);
}

void form_About::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter close it, as they close every dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    // Any other key goes to the default handling.
    QWidget::keyPressEvent(event);
}

} // namespace vantor
