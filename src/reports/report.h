#pragma once

#include "reports/preparedreport.h"
#include "reports/reporttemplate.h"

#include <QImage>
#include <QString>

// A report template with the operations screens fill it through, and its
// prepared result. Every operation names its object; an unknown name, or an
// object of the wrong kind, changes nothing and reports NoSuchObject.
class Report final
{
public:
    enum class Outcome {
        Done,
        NoSuchObject,
        // The picture is larger than the engine lays out, or could not be
        // copied (out of memory).
        PictureTooLarge,
    };

    // 120 megapixels, as many as the photo reader accepts.
    static constexpr qint64 kDefaultMaxPicturePixels = 120'000'000;
    // Pictures are kept at no more than this resolution over their box: as
    // sharp as a printer shows them, and small enough to print quickly.
    static constexpr double kPictureDpi = 300.0;

    explicit Report(ReportTemplate design);

    ReportTemplate &page() { return m_template; }
    const ReportTemplate &page() const { return m_template; }
    void setOrientation(QPageLayout::Orientation orientation) { m_template.orientation = orientation; }

    ReportObject *findObject(const QString &name) { return m_template.findObject(name); }

    // Texts are printed as given, never evaluated; a one-line object takes
    // line breaks as blanks.
    Outcome setText(const QString &name, const QString &text);
    Outcome clearLines(const QString &name);
    Outcome appendLine(const QString &name, const QString &line);
    Outcome setObjectHeight(const QString &name, double units);
    Outcome setBandHeight(const QString &name, double units);
    // Copies the picture into the template, reduced to kPictureDpi over the
    // object's box when it is larger.
    Outcome setPicture(const QString &name, const QImage &picture);

    // Test seam: a lower limit makes an ordinary photo too large to lay out.
    void setMaxPicturePixels(qint64 pixels) { m_maxPicturePixels = pixels; }

    // Lays the template out, replacing any previous result.
    void prepare();
    const PreparedReport &prepared() const { return m_prepared; }

private:
    ReportObject *textObject(const QString &name);

    ReportTemplate m_template;
    PreparedReport m_prepared;
    qint64 m_maxPicturePixels = kDefaultMaxPicturePixels;
};
