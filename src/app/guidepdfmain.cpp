// Build-time tool: writes Guida.pdf from the guide's own texts.
// Usage: velmira_guidepdf <output.pdf> [logo.svg]

#include "app/guidedocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // QGuiApplication is created first, because painting the SVG and laying out the document need
    // a GUI application.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exit code 2 means the output path is missing; exit code 1 means the PDF could not be
    // written.
    if (args.size() < 2) {
        std::fputs("uso: velmira_guidepdf <file.pdf> [logo.svg]\n", stderr);
        return 2;
    }
    QImage logo;
    if (args.size() > 2) {
        QSvgRenderer renderer(args.at(2));
        if (renderer.isValid()) {
            // 450 by 480 is three times the 150 by 160 at which html() places the logo. An invalid
            // SVG leaves the logo null, so the PDF has none.
            logo = QImage(QSize(450, 480), QImage::Format_ARGB32_Premultiplied);
            logo.fill(Qt::transparent);
            QPainter painter(&logo);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
    }
    if (!GuideDocument::writePdf(args.at(1), logo)) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
