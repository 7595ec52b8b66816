// The slideshow's tick with 12-megapixel photos: the time from the tick to
// the photo painted on screen, with the next photo decoded ahead of its turn
// (between ticks) and without, in the same run.
//
//   bench_slideshow [photos]
// Runs on the platform it is given; without a display it uses "offscreen"
// (800 x 600). For a full-HD photo box run it under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_slideshow
#include "silentdialogs.h"
#include "base/appcontext.h"
#include "ui/pictureview.h"
#include "output/tfrmslideshow_euro_01.h"
#include "store/catalogfile.h"
#include "store/programfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// A 4000 x 3000 picture with enough detail to make a JPEG of camera size.
QImage photo(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 160, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    QRandomGenerator random(seed);
    for (int i = 0; i < 4000; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(random.generate()));
        p.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)), random.bounded(8, 90),
                      random.bounded(8, 90));
    }
    return image;
}

struct Figures
{
    QList<double> tick; // tick to painted, ms
    double ahead = 0;   // total time spent decoding ahead between ticks
};

Figures run(const AppContext &context, const QString &catalog, int photos, bool lookAhead)
{
    Figures figures;
    TfrmSlideshow_Euro_01 show(context, catalog, QStringLiteral("Bench"), nullptr, 3600 * 1000);
    show.setLookAhead(lookAhead);
    show.show();
    auto *step = show.findChild<QAbstractButton *>(QStringLiteral("cmdAvanti"));
    auto *shown = show.findChild<PictureView *>(QStringLiteral("imgFoto"));
    QElapsedTimer timer;
    for (int i = 0; i < photos; ++i) {
        // The wait between ticks: whatever was scheduled runs now.
        timer.start();
        QApplication::processEvents();
        figures.ahead += timer.nsecsElapsed() / 1e6;

        timer.start();
        step->click();
        shown->repaint();
        figures.tick.append(timer.nsecsElapsed() / 1e6);
    }
    show.close();
    return figures;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int photos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 6;

    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    folder.ensurePhotosFolder();
    const QString catalog = folder.catalogPath(QStringLiteral("Bench.pkm"));
    QTextStream out(stdout);
    qint64 bytes = 0;
    for (int i = 1; i <= photos; ++i) {
        Catalog::append(catalog, TScheda());
        const QString path = folder.frontPhotoPath(QStringLiteral("Bench"), QString::number(i));
        photo(i).save(path, "JPG", 90);
        bytes += QFileInfo(path).size();
    }
    out << photos << " photos of 4000 x 3000, " << bytes / photos / 1024 << " KB each\n";

    SilentDialogs dialogs;
    AppContext context;
    context.programFolder = folder.path();
    context.dialogs = &dialogs;

    // A first pass warms the file cache, so both measured passes read from memory.
    run(context, catalog, photos, false);
    const Figures without = run(context, catalog, photos, false);
    const Figures with = run(context, catalog, photos, true);
    const QSize screen = QApplication::primaryScreen()->size();
    out << "photo box: " << screen.width() - 60 << " x " << screen.height() - 90 << "\n";
    out << "tick to photo shown, without look-ahead: median " << median(without.tick) << " ms, max "
        << *std::max_element(without.tick.begin(), without.tick.end()) << " ms\n";
    out << "tick to photo shown, with look-ahead:    median " << median(with.tick) << " ms, max "
        << *std::max_element(with.tick.begin(), with.tick.end()) << " ms\n";
    out << "decoding ahead, between ticks: " << with.ahead / photos << " ms per photo\n";
    return 0;
}
