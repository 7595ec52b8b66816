#pragma once

#include "store/catalogfolder.h"

#include <QString>

// The message shown when creating or deleting a catalog file fails: the
// action's headline, then why, in the collector's words.
namespace FolderFailureMessage {

enum class Action { Create, Remove };

QString text(Action action, CatalogFolder::Failure failure, const QString &systemError);

} // namespace FolderFailureMessage
