#pragma once

#include "store/tscheda.h"

#include <QString>

// Each record field as the collector sees it: the editor's control that
// shows it, the caption above that control, and the short name used in
// messages and as the field's column in an export.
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
