#include "base/misc.h"

#include "base/dialogs.h"
#include "base/text.h"

#include <QDir>
#include <QRegularExpression>

QUrl TMisc::urlFor(const QString &command)
{
    QString target = Text::trimmed(command);
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = Text::trimmed(target.mid(1, target.size() - 2));
    if (target.isEmpty())
        return {};

    if (target.startsWith(u"mailto:", Qt::CaseInsensitive))
        return QUrl(target, QUrl::TolerantMode);

    // A scheme of two letters or more ("http:", "https:", "file:") names an
    // address; a single letter before the colon is a Windows drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QUrl(target, QUrl::TolerantMode);
    if (target.startsWith(u"www.", Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + target, QUrl::TolerantMode);

    return QUrl::fromLocalFile(QDir::fromNativeSeparators(target));
}

void TMisc::Open(const QString &command, Dialogs &dialogs)
{
    const QUrl url = urlFor(command);
    if (url.isValid() && !url.isEmpty())
        dialogs.openUrl(url);
}

QString TMisc::quoted(const QString &path)
{
    return u'"' + path + u'"';
}
