#pragma once

#include <QImage>
#include <QString>

// The user guide Guida.pdf, made from the same texts the guide dialog shows:
// a title page, then one section per topic, each on a new page.
class GuideDocument final
{
public:
    // The document as HTML, as it is laid out on the pages. `logoName` is the
    // image resource the title page shows; empty for none.
    static QString html(const QString &logoName = {});

    // Writes the PDF (A4). `logo` is drawn on the title page when not null.
    // False when the file cannot be written.
    static bool writePdf(const QString &path, const QImage &logo = {});
};
