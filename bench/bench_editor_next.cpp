// Times one Next step of the card editor on a catalog whose photos are
// 4000 x 3000 JPEGs, beside the time to decode those two files at full size,
// in the same run. The slots decode a photo only at the size they show it, so
// the goal is a Next step of at most 0.6 times that full decoding. Prints the
// figures and whether the goal was met; asserts nothing.
#include "silentdialogs.h"
#include "store/catalogfile.h"
#include "base/dialogs.h"
#include "editor/photoview.h"
#include "editor/tfrmcartoline.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A camera-like picture: gradients and detail, so the JPEG is not trivial.
QImage photo(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv((seed * 40) % 360, 180, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i) {
        painter.setPen(QColor::fromHsv((i * 37 + seed) % 360, 200, 200));
        painter.drawEllipse(QPoint((i * 97) % 4000, (i * 53) % 3000), 40 + i % 90, 30 + i % 70);
    }
    return image;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString catalog = folder + QStringLiteral("Bench.pkm");
    QDir().mkpath(folder + QStringLiteral("Foto_Carte"));

    TScheda record;
    record.setText(TScheda::Titolo, QStringLiteral("Carta"));
    for (int position = 1; position <= 2; ++position) {
        Catalog::append(catalog, record);
        const QString p = QString::number(position);
        photo(position).save(folder + QStringLiteral("Foto_Carte/Bench_Foto_A_") + p + QStringLiteral(".jpg"));
        photo(position + 5).save(folder + QStringLiteral("Foto_Carte/Bench_Foto_B_") + p + QStringLiteral(".jpg"));
    }
    const QString front2 = folder + QStringLiteral("Foto_Carte/Bench_Foto_A_2.jpg");
    const QString back2 = folder + QStringLiteral("Foto_Carte/Bench_Foto_B_2.jpg");

    SilentDialogs dialogs;
    TfrmCartoline editor(AppContext{folder, &dialogs, {}});
    editor.openCatalog(catalog, QStringLiteral("Bench"));
    editor.show();
    auto *next = editor.findChild<QAbstractButton *>(QStringLiteral("cmdAvanti"));

    constexpr int kRuns = 7;
    std::vector<double> decode, step, stepPainted;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QImage a = QImageReader(front2).read();
        const QImage b = QImageReader(back2).read();
        decode.push_back(timer.nsecsElapsed() / 1e6);
        if (a.isNull() || b.isNull()) {
            std::fprintf(stderr, "decoding failed\n");
            return 1;
        }

        editor.openChosenRecord(1);
        timer.restart();
        next->click();
        step.push_back(timer.nsecsElapsed() / 1e6);
        if (editor.position() != 2) {
            std::fprintf(stderr, "Next did not reach record 2\n");
            return 1;
        }

        // The same step followed by painting the two scaled slots.
        editor.openChosenRecord(1);
        editor.repaint();
        timer.restart();
        next->click();
        editor.repaint();
        stepPainted.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("Next on a catalog with 4000x3000 JPEG photos (median of %d runs)\n", kRuns);
    std::printf("  decode the two photo files alone:      %8.1f ms\n", median(decode));
    std::printf("  Next (record + both photos):           %8.1f ms\n", median(step));
    std::printf("  Next and repaint of the editor:        %8.1f ms\n", median(stepPainted));
    const double ratio = median(step) / median(decode);
    std::printf("  Next / full decoding:                  %8.2f   (goal: at most 0.60, %s)\n", ratio,
                ratio <= 0.6 ? "met" : "NOT met");
    return 0;
}
