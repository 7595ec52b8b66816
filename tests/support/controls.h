#pragma once

#include <QObject>
#include <QString>

#include <cstdlib>

// Finding a screen's controls by objectName, as the screens name them.
namespace TestSupport {

// The control `name` of type T below `parent`. A missing control ends the run
// with its name: a renamed control must fail loudly, not as a null pointer.
template<typename T> T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

template<typename T> T *child(const QObject *parent, const char *name)
{
    return child<T>(parent, QString::fromLatin1(name));
}

} // namespace TestSupport
