/*
 * Turns a login outcome into the warning shown to the user: empty for an accepted password, a
 * fixed Italian message for a wrong one or for an unreadable store.
 */
#include "app/loginmessage.h"

namespace LoginMessage {

QString text(PasswordRules::LoginOutcome outcome)
{
    switch (outcome) {
    case PasswordRules::LoginOutcome::Accepted:
        return {};
    case PasswordRules::LoginOutcome::Wrong:
        return QStringLiteral("Attenzione: password errata.");
    case PasswordRules::LoginOutcome::StoreUnreadable:
        return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                              "password. Si consiglia di reinstallare il software.");
    }
    // Reached only when the outcome is not one of the three enumerators, since each named case
    // returns.
    return {};
}

} // namespace LoginMessage
