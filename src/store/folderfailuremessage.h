#pragma once

#include "store/catalogfolder.h"

#include <QString>

// The message shown when creating or deleting a catalog file fails: the
// action's headline, then why, in the collector's words.
namespace FolderFailureMessage {

enum class Action { Create, Remove, Rename };

// Why the action failed, in the collector's words, with the system's own
// words when there are any.
QString reason(Action action, CatalogFolder::Failure failure, const QString &systemError);

// The headline of a create or remove failure, then the reason.
QString text(Action action, CatalogFolder::Failure failure, const QString &systemError);

} // namespace FolderFailureMessage
