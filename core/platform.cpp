#include "core/platform.h"

#include "core/platform_native.h"

#include <QFileDevice>
#include <QFileInfo>

namespace vantor::platform {

QString flushToDisk(QFileDevice& file)
{
    if (!file.isOpen())
        return QStringLiteral("The file is not open.");
    if (!file.flush())
        return file.errorString();
    const int descriptor = file.handle();
    if (descriptor < 0)
        return QStringLiteral("The file has no system handle.");
    return QString::fromStdString(native::flushToDisk(descriptor));
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath())
        return true;
    return native::sameFile(a.toUtf8().constData(), b.toUtf8().constData()).value_or(false);
}

} // namespace vantor::platform
