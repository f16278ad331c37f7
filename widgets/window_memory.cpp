#include "widgets/window_memory.h"

#include "core/preferences.h"
#include "core/rom_session.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace vantor {

namespace {

QString key(const QWidget* window)
{
    return QStringLiteral("windows/%1/geometry").arg(window->objectName());
}

// Saves the geometry as the window goes, whichever way it is closed.
class GeometryKeeper : public QObject {
public:
    explicit GeometryKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            preferences::store().setValue(key(window_), window_->saveGeometry());
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QString titleWithFile(const QString& caption, const QString& path)
{
    return caption + QStringLiteral(" \u2013 ") + QFileInfo(path).fileName() + QStringLiteral("[*]");
}

void decorateEditorWindow(QWidget* window, const RomSession& session)
{
    window->setWindowTitle(titleWithFile(window->windowTitle(), session.romPath));
    rememberGeometry(window);
}

void rememberGeometry(QWidget* window)
{
    const QByteArray stored = preferences::store().value(key(window)).toByteArray();
    if (!stored.isEmpty()) {
        window->restoreGeometry(stored);  // Qt keeps a restored window on a screen that exists
    } else if (const QScreen* screen = window->screen(); screen && !window->testAttribute(Qt::WA_Resized)) {
        // Qt opens a window at most two thirds of the screen; a large editor opens whole where it fits.
        window->resize(window->sizeHint().boundedTo(screen->availableSize()));
    }
    window->installEventFilter(new GeometryKeeper(window));
}

} // namespace vantor
