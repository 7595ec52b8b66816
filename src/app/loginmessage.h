#pragma once

#include "app/passwordrules.h"

#include <QString>

// What the login says when it refuses the password, in the words of the
// login screen; velmira-cli says the same on its standard error.
namespace LoginMessage {

// Empty for an accepted password.
QString text(PasswordRules::LoginOutcome outcome);

} // namespace LoginMessage
