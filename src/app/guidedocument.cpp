/*
 * Builds the user guide as one HTML string and prints it to an A4 PDF through QTextDocument.
 * html() lays out a title page (an optional logo, the product name, the list of topic titles and
 * the maker's line) and then one numbered section per topic, all taken from HelpTopics. writePdf()
 * registers the logo as an image resource under the same name that html() puts in the img tag, so
 * the two names must agree.
 */
#include "app/guidedocument.h"

#include "app/helptopics.h"
#include "base/maker.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace {

// Every text from HelpTopics and Maker passes through here, so characters such as & or < print
// literally instead of being read as markup.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString GuideDocument::html(const QString &logoName)
{
    QString out = QStringLiteral("<html><head><style>"
                                 "body { font-family: 'DejaVu Sans'; font-size: 11pt; color: #1b1b1b; }"
                                 "p { margin-bottom: 9pt; line-height: 125%; }"
                                 ".small { font-size: 9pt; color: #555555; }"
                                 "</style></head><body>");

    // Title page.
    out += QStringLiteral("<table width=\"100%\"><tr><td align=\"center\">"
                          "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>");
    // The logo is scaled to 150 by 160 in the layout. The tag is added only when a resource name
    // is given.
    if (!logoName.isEmpty())
        out += QStringLiteral("<p align=\"center\"><img src=\"") + escaped(logoName)
            + QStringLiteral("\" width=\"150\" height=\"160\"></p>");
    out += QStringLiteral(
        "<p align=\"center\" style=\"font-size: 34pt; font-weight: bold; color: #1c4f86;\">Velmira</p>"
        "<p align=\"center\" style=\"font-size: 17pt; color: #355d8a;\">Guida all'utilizzo del software</p>"
        "<p align=\"center\">Il software per i collezionisti di carte Pokémon: cataloga la tua "
        "collezione in schede digitali con le foto del fronte e del retro.</p>"
        "<p>&nbsp;</p><p align=\"center\"><b>Argomenti</b></p>");
    // Both loops walk HelpTopics::all() in the same order, so the title page's list matches the
    // section numbers 1, 2, 3 and so on.
    for (const HelpTopic topic : HelpTopics::all())
        out += QStringLiteral("<p align=\"center\">") + escaped(HelpTopics::title(topic)) + QStringLiteral("</p>");
    out += QStringLiteral("<p>&nbsp;</p><p align=\"center\" class=\"small\">") + escaped(Maker::copyrightLine())
        + QStringLiteral(" · ") + escaped(Maker::webSite()) + QStringLiteral(" · ") + escaped(Maker::email())
        + QStringLiteral("</p></td></tr></table>");

    // One section per topic, each starting a page.
    int number = 0;
    for (const HelpTopic topic : HelpTopics::all()) {
        ++number;
        // page-break-before makes QTextDocument start each topic on a new PDF page.
        out += QStringLiteral("<h2 style=\"page-break-before: always; font-size: 17pt; color: #dc143c;\">")
            + QString::number(number) + QStringLiteral(". ") + escaped(HelpTopics::title(topic))
            + QStringLiteral("</h2>");
        for (const QString &paragraph : HelpTopics::paragraphs(topic))
            out += QStringLiteral("<p align=\"justify\">") + escaped(paragraph) + QStringLiteral("</p>");
    }
    out += QStringLiteral("</body></html>");
    return out;
}

bool GuideDocument::writePdf(const QString &path, const QImage &logo)
{
    // QPdfWriter reports nothing when it cannot open its file: check first.
    {
        // The probe creates or truncates the file and closes it at the end of this block, before
        // QPdfWriter opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Velmira - Guida all'utilizzo del software"));
    writer.setCreator(Maker::name());
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    const QString logoName = QStringLiteral("velmira-logo");
    // Without a logo, html() gets an empty name and emits no img tag, so no unknown resource is
    // referenced.
    if (!logo.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(logoName), logo);
    document.setHtml(html(logo.isNull() ? QString() : logoName));
    document.print(&writer);
    // The probe has already created the file, possibly empty, so success is judged by the file
    // having bytes after printing.
    return QFile(path).size() > 0;
}
