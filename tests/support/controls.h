#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace vantor::test {

// The window's control of that object name; a missing control ends the test run, since
// every check after it would only crash.
template <typename T>
T* child(const QObject& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

template <typename T>
T* child(const QObject* window, const QString& name)
{
    return child<T>(*window, name);
}

} // namespace vantor::test
