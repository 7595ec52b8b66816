/*
 * Implements Report's operations on its own copy of the template. Each one looks its object or
 * band up by name and refuses with NoSuchObject when it is absent or of the wrong kind. Otherwise
 * it edits the object in place. prepare() lays the edited template out into m_prepared, so edits
 * made afterwards show only after the next prepare().
 */
#include "reports/report.h"

#include "reports/reportlayout.h"
#include "reports/reportunits.h"

#include <cmath>

Report::Report(ReportTemplate design)
    : m_template(std::move(design))
{}

ReportObject *Report::textObject(const QString &name)
{
    ReportObject *object = m_template.findObject(name);
    // Only text objects qualify, so the line operations refuse a picture or rectangle of that
    // name.
    return object && object->kind == ReportObject::Kind::Text ? object : nullptr;
}

Report::Outcome Report::setText(const QString &name, const QString &text)
{
    ReportObject *object = textObject(name);
    if (!object)
        return Outcome::NoSuchObject;
    // Empty text clears the lines instead of storing one empty line.
    if (text.isEmpty()) {
        object->lines.clear();
    } else if (object->multiLine) {
        // One line per LF-separated part, so "a\nb" gives two lines.
        object->lines = text.split(u'\n');
    } else {
        // A field written by another program may hold line breaks (CR LF,
        // LF or CR): one line still, each break a blank.
        QString line = text;
        // CR LF is replaced first, so "a\r\nb" gives "a b" with one blank and not two.
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        line.replace(u'\r', u' ');
        line.replace(u'\n', u' ');
        object->lines = QStringList{line};
    }
    return Outcome::Done;
}

Report::Outcome Report::clearLines(const QString &name)
{
    ReportObject *object = textObject(name);
    if (!object)
        return Outcome::NoSuchObject;
    object->lines.clear();
    return Outcome::Done;
}

Report::Outcome Report::appendLine(const QString &name, const QString &line)
{
    ReportObject *object = textObject(name);
    if (!object)
        return Outcome::NoSuchObject;
    object->lines.append(line);
    return Outcome::Done;
}

Report::Outcome Report::setObjectHeight(const QString &name, double units)
{
    ReportObject *object = m_template.findObject(name);
    if (!object)
        return Outcome::NoSuchObject;
    object->rect.setHeight(units);
    return Outcome::Done;
}

Report::Outcome Report::setBandHeight(const QString &name, double units)
{
    ReportBand *band = m_template.findBand(name);
    if (!band)
        return Outcome::NoSuchObject;
    band->height = units;
    return Outcome::Done;
}

Report::Outcome Report::setPicture(const QString &name, const QImage &picture)
{
    ReportObject *object = m_template.findObject(name);
    if (!object || object->kind != ReportObject::Kind::Picture)
        return Outcome::NoSuchObject;
    // Width times height is computed in 64 bits, so a 20000 x 20000 picture (400 million pixels)
    // is refused against the 120 million default without overflowing int.
    if (qint64(picture.width()) * picture.height() > m_maxPicturePixels)
        return Outcome::PictureTooLarge;

    // The most pixels the box can show at print resolution.
    const double perUnit = kPictureDpi / ReportUnits::perInch;
    // The box size in units times pixels per unit, rounded up. With 96 units per inch at 300 dpi,
    // a box 700 units wide allows ceil(700 x 3.125) = 2188 pixels across.
    const QSize most(int(std::ceil(object->rect.width() * perUnit)), int(std::ceil(object->rect.height() * perUnit)));
    QImage copy;
    // A null picture, or one that already fits, is kept as it is. A larger one is scaled down
    // inside the box, keeping its aspect ratio, and a null result counts as too large.
    if (picture.isNull() || (picture.width() <= most.width() && picture.height() <= most.height())) {
        copy = picture;
    } else {
        copy = picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (copy.isNull())
            return Outcome::PictureTooLarge;
    }
    object->picture = copy;
    return Outcome::Done;
}

void Report::prepare()
{
    m_prepared = ReportLayout::prepare(m_template);
}
