// Exports a generated 100,000-card catalog as the spreadsheet file and
// prints that time beside the time to write the same number of bytes raw
// (one buffer, written in pieces of 1 MB, replacing the file the same way),
// in the same run. Also prints the time to read the catalog into the grid
// and what the grid keeps in memory, and the time to open the export screen
// on it and page through the grid to its last row.
//
//   bench_export [records] [keep-folder]
// With a folder as second argument the catalog and the export are written
// there and kept (to open the export in a spreadsheet program).
#include "silentdialogs.h"
#include "base/atomicfile.h"
#include "output/exporttablemodel.h"
#include "output/spreadsheetexport.h"
#include "output/tfrmexpcartoline.h"
#include "store/catalogfile.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Peak resident memory of the process in MB, from /proc (Linux).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

TScheda generated(int i)
{
    static const QStringList names = {
        QStringLiteral("Pikachu"), QStringLiteral("Charizard"), QStringLiteral("Bulbasaur"), QStringLiteral("Squirtle"),
        QStringLiteral("Mewtwo"),  QStringLiteral("Eevee"),     QStringLiteral("Gengar"),    QStringLiteral("Snorlax"),
        QStringLiteral("Lucario"), QStringLiteral("Gardevoir"),
    };
    TScheda record;
    const QString n = QString::number(i);
    record.setText(TScheda::Titolo, names.at(i % names.size()) + QStringLiteral(" ") + n);
    record.setText(TScheda::Tipologia, QStringLiteral("Set Base ") + QString::number(i % 40));
    record.setText(TScheda::Editore, QStringLiteral("Pokémon"));
    record.setText(TScheda::Serie, QString::number(i % 102 + 1) + QStringLiteral("/102"));
    record.setText(TScheda::Descrizione, QStringLiteral("Prima edizione, certificata, busta protettiva n. ") + n);
    record.setText(TScheda::Anno, QString::number(1996 + i % 28));
    record.setText(TScheda::Valore, QString::number(i % 500) + QStringLiteral(",50"));
    record.setText(TScheda::Dimensioni, QStringLiteral("Italiano"));
    record.setText(TScheda::Carta, QString::number(i % 1000));
    record.setText(TScheda::Rarita, i % 7 ? QStringLiteral("Comune") : QStringLiteral("Rarità olografica"));
    record.setText(TScheda::Mittente, QStringLiteral("Pichu"));
    record.setText(TScheda::IndirizzoMit, QStringLiteral("Livello 1"));
    record.setText(TScheda::Destinatario, QStringLiteral("Tuonoshock 30 & Fulmine 60"));
    record.setText(TScheda::IndirizzoDes, QStringLiteral("Debolezza: Lotta x2 / Resistenza: Metallo -20"));
    record.setText(TScheda::Testo,
                   QStringLiteral("Lancia una moneta. Se esce testa, il Pokémon difensore è "
                                  "paralizzato. Infliggi 30 danni."));
    record.setText(TScheda::Data, QStringLiteral("60 PS"));
    record.setText(TScheda::Francobollo, QStringLiteral("Lampo"));
    record.setText(TScheda::Timbro, QStringLiteral("Paralisi"));
    record.setText(TScheda::Stato, QStringLiteral("Ottimo"));
    record.setText(TScheda::Luogo, QStringLiteral("Raccoglitore ") + QString::number(i % 12));
    record.setText(TScheda::Note, i % 3 ? QString() : QStringLiteral("Prezzo < 10 € da rivedere"));
    record.setForSale(i % 4 == 0);
    return record;
}

// Opens the export screen on the catalog, then pages down through the whole
// grid, painting each page.
void openAndScroll(const QString &catalog, const QString &folder, QTextStream &out)
{
    // The seam is never reached while opening and scrolling.
    SilentDialogs dialogs(Dialogs::Answer::No);
    AppContext context;
    context.programFolder = folder + QStringLiteral("/");
    context.dialogs = &dialogs;
    QElapsedTimer timer;
    timer.start();
    TfrmExpCartoline screen(context, catalog);
    screen.show();
    QApplication::processEvents();
    auto *grid = screen.findChild<QTableView *>(QStringLiteral("grdRecords"));
    grid->viewport()->repaint();
    const double openMs = timer.nsecsElapsed() / 1e6;

    QScrollBar *bar = grid->verticalScrollBar();
    double slowest = 0;
    int pages = 0;
    timer.start();
    QElapsedTimer page;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep()) * 200) {
        page.start();
        bar->setValue(value);
        QApplication::processEvents();
        grid->viewport()->repaint();
        slowest = std::max(slowest, page.nsecsElapsed() / 1e6);
        ++pages;
    }
    bar->setValue(bar->maximum());
    grid->viewport()->repaint();
    out << "export screen: open (reading the catalog included) and first paint " << openMs << " ms; " << pages
        << " jumps through the grid to its last row, slowest repaint " << slowest << " ms; peak memory "
        << peakMegabytes() << " MB\n";
}

double rawWrite(const QString &path, qint64 bytes)
{
    QByteArray chunk(1 << 20, 'x');
    QElapsedTimer timer;
    timer.start();
    // Beside the target and renamed over it, on the disk first: the way the
    // export writes.
    AtomicFile file(path);
    if (!file.open())
        return -1;
    for (qint64 left = bytes; left > 0; left -= chunk.size()) {
        const qint64 n = std::min<qint64>(left, chunk.size());
        if (file.file().write(chunk.constData(), n) != n)
            return -1;
    }
    if (!file.commit())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temp;
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : temp.path();
    QDir().mkpath(folder);
    const QString catalog = folder + QStringLiteral("/Generato.pkm");
    const QString exported = folder + QStringLiteral("/Archivio_Carte.xls");
    const QString raw = folder + QStringLiteral("/raw.bin");

    QTextStream out(stdout);
    {
        QFile file(catalog);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        for (int i = 0; i < records; ++i)
            file.write(generated(i).toBytes());
    }
    out << "catalog: " << records << " cards, " << QFileInfo(catalog).size() / (1024 * 1024) << " MB\n";
    const double before = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    ExportTableModel model;
    if (model.load(catalog) != ExportTable::Load::Loaded)
        return 1;
    const double loadMs = timer.nsecsElapsed() / 1e6;
    out << "read into the grid: " << loadMs << " ms, " << model.rowCount() << " rows, peak memory " << before << " -> "
        << peakMegabytes() << " MB\n";

    // Warm-up of the file system, then the measured pair, three times each
    // (the best of each counts: the machine may be busy with other work).
    rawWrite(raw, 1 << 20);
    double exportMs = 1e18;
    double rawMs = 1e18;
    qint64 bytes = 0;
    for (int round = 0; round < 3; ++round) {
        timer.restart();
        if (SpreadsheetExport::write(exported, model.table()) != SpreadsheetExport::Outcome::Written)
            return 1;
        exportMs = std::min(exportMs, timer.nsecsElapsed() / 1e6);
        bytes = QFileInfo(exported).size();
        rawMs = std::min(rawMs, rawWrite(raw, bytes));
    }
    QFile::remove(raw);
    out << "export: " << exportMs << " ms for " << bytes / (1024 * 1024) << " MB\n";
    out << "raw write of the same bytes: " << rawMs << " ms\n";
    out << "ratio: " << exportMs / rawMs << " (goal <= 2)\n";
    out.flush();

    openAndScroll(catalog, folder, out);
    return 0;
}
