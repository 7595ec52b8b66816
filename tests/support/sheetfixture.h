#pragma once

#include "editor/cardsheet.h"
#include "support/catalogfixture.h"

// Card sheets as the editor's boxes would hand them over.
namespace SheetFixture {

// A sheet with every required field filled; the text is kept as typed, so a
// title outside Windows-1252 stays so.
inline CardSheet complete(const QString &title)
{
    CardSheet sheet;
    for (const auto &[field, text] : CatalogFixture::complete(title))
        sheet.setText(field, text);
    return sheet;
}

} // namespace SheetFixture
