#pragma once

#include <QString>

// The maker's name and addresses, shown by the launcher and the information
// and copyright dialogs. The project has no public site or mailbox yet: these
// are reserved example addresses until it does.
namespace Maker {

inline QString name()
{
    return QStringLiteral("Velmira Software");
}
inline QString webSite()
{
    return QStringLiteral("https://www.velmira.example");
}
inline QString email()
{
    return QStringLiteral("info@velmira.example");
}
inline QString copyrightLine()
{
    return QStringLiteral("© 2026 ") + name();
}

} // namespace Maker
