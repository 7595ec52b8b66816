#pragma once

#include "store/tscheda.h"

#include <QString>

// The editor's side of each record field: the control that shows it, the
// caption above that control, and the short name used in messages.
namespace CardFields {

// "txtTitolo" .. "txtNote" for the 21 text fields, "chkInVendita",
// "lblFile01" .. "lblDesc03" for the rest.
QString controlName(TScheda::Field field);

// The caption shown with the control, e.g. "Nome carta:".
QString caption(TScheda::Field field);

// The field's name inside a sentence, e.g. "Nome carta" or
// "Descrizione 2° file allegato".
QString title(TScheda::Field field);

} // namespace CardFields
