#pragma once

#include <QString>

// The one message the screens show when a catalog file cannot be opened,
// read or written, whatever the reason.
namespace CatalogAccessMessage {

QString text();

} // namespace CatalogAccessMessage
