#pragma once

#include <QString>
#include <QStringList>

// File dialog filters are written as Windows shows them: a label that ends
// in its pattern list, patterns separated by ";" and blanks, and "*.*" for
// every file ("Immagine JPEG (*.jpg; *.jpeg)", "Tutti i file (*.*)").
namespace FileFilters {

// The filters of `filters` (separated by ";;") as Qt's file dialog matches
// them. A filter whose pattern list Qt would read differently gets the
// patterns Qt understands in a second pair of brackets ("Tutti i file (*.*)
// (*)"); the dialog must then be told to hide the name filter details, which
// hides only that last pair, so every label still reads as written. Empty
// when Qt reads every filter as written.
QStringList forQtDialog(const QString &filters);

} // namespace FileFilters
