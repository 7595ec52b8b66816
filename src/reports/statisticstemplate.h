#pragma once

#include "reports/reporttemplate.h"

#include <QString>

// "Statistiche archivio": a catalog's figures on one portrait A4 page. A
// royal blue title bar, the catalog's name, the headline figures as two
// columns of captions and values, the chart shown on the screen, the ten
// most valuable cards in a fixed-pitch font and a closing bar with the date
// of printing.
namespace StatisticsTemplate {

// The objects the screen fills.
inline QString nameObject() { return QStringLiteral("txtNome"); }
inline QString captionsObject() { return QStringLiteral("txtDidascalie"); }
inline QString figuresObject() { return QStringLiteral("txtFigure"); }
inline QString chartObject() { return QStringLiteral("imgGrafico"); }
inline QString topCardsObject() { return QStringLiteral("txtCarte"); }
inline QString dateObject() { return QStringLiteral("txtPagina"); }

// Lines the figures' columns and the list of cards have room for.
inline constexpr int kFigureLines = 10;
inline constexpr int kTopLines = 11;

ReportTemplate create();

} // namespace StatisticsTemplate
