// Imports a generated CSV file of 100,000 rows (another program's headers,
// accents, quoted cells) into an empty catalog twice: with velmira-cli's
// import (the core run as the command runs it) and from the import screen
// (the file chosen and checked, then "Importa" to the end of its work off
// the screen's thread). Goal: the screen at most twice the command line.
// Each is timed three times, alternately, and the best run counts. Also
// timed: how long the screen's thread is held when a column's field is
// changed (the rows are checked again off it) and how long until the new
// result is shown.
// Run: build/bench/bench_import [rows]
#include "silentdialogs.h"
#include "base/backgroundtask.h"
#include "store/catalogfile.h"
#include "store/csvimport.h"
#include "store/importmappingmodel.h"
#include "store/programfolder.h"
#include "store/tfrmimportacarte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool writeCsv(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out = "Card Name;Set Name;Card Number;Rarity;Condition;Language;Price;Notes\r\n";
    for (int i = 0; i < rows; ++i) {
        out += "Pikachu " + QByteArray::number(i) + ";Set Base;" + QByteArray::number(i % 102 + 1)
            + "/102;Comune;Ottimo;Italiano;" + QByteArray::number(i % 300) + ",50;\"Comprata a Modena; più "
            + "bella\"\r\n";
        if (out.size() > (1 << 22)) {
            file.write(out);
            out.clear();
        }
    }
    return file.write(out) == out.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("carte.csv"));
    if (!writeCsv(csv, rows)) {
        std::fprintf(stderr, "cannot write the CSV file\n");
        return 1;
    }
    const ProgramFolder folder(dir.filePath(QStringLiteral("prog")));
    QDir().mkpath(folder.path());

    SilentDialogs dialogs(Dialogs::Answer::Yes);
    dialogs.chosenPath = csv;
    AppContext context;
    context.programFolder = folder.path();
    context.dialogs = &dialogs;

    qint64 bestCli = -1;
    qint64 bestScreen = -1;
    qint64 bestCheck = -1;
    qint64 bestRecheckStall = -1;
    qint64 bestRecheck = -1;
    // Waits until no check of the rows runs; false if one never ends.
    const auto checked = [](TfrmImportaCarte &form) {
        QSignalSpy done(form.checkTask(), &BackgroundTask::finished);
        while (form.checkTask()->isRunning()) {
            if (!done.wait(600000))
                return false;
        }
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        const QString cliCatalog = QStringLiteral("Riga%1.pkm").arg(round);
        QFile::remove(folder.catalogPath(cliCatalog));
        QElapsedTimer cli;
        cli.start();
        CsvImport::Options options;
        options.lockTimeoutMs = -1;
        const CsvImport::Result result = CsvImport::run(folder.path(), csv, cliCatalog, options);
        const qint64 cliMs = cli.elapsed();
        if (result.outcome != CsvImport::Result::Outcome::Imported || result.cards != rows) {
            std::fprintf(stderr, "command-line import failed\n");
            return 1;
        }

        const QString screenCatalog = QStringLiteral("Schermo%1.pkm").arg(round);
        QFile(folder.catalogPath(screenCatalog)).open(QIODevice::WriteOnly);
        TfrmImportaCarte form(context, screenCatalog);
        form.show();
        QElapsedTimer check;
        check.start();
        form.findChild<QPushButton *>(QStringLiteral("btnSfoglia"))->click();
        if (!checked(form)) {
            std::fprintf(stderr, "check never ended\n");
            return 1;
        }
        const qint64 checkMs = check.elapsed();

        // The notes column left aside, and taken back: each change checks
        // every row again.
        QAbstractItemModel *mapping = form.findChild<QTableView *>(QStringLiteral("grdColonne"))->model();
        const QModelIndex notes = mapping->index(7, ImportMappingModel::Target);
        const QVariant field = notes.data(Qt::EditRole);
        for (const QVariant &target : {QVariant(CsvImport::Ignored), field}) {
            QElapsedTimer recheck;
            recheck.start();
            mapping->setData(notes, target);
            const qint64 stallMs = recheck.elapsed();
            if (!checked(form)) {
                std::fprintf(stderr, "check never ended\n");
                return 1;
            }
            const qint64 recheckMs = recheck.elapsed();
            bestRecheckStall = bestRecheckStall < 0 ? stallMs : std::min(bestRecheckStall, stallMs);
            bestRecheck = bestRecheck < 0 ? recheckMs : std::min(bestRecheck, recheckMs);
        }
        QSignalSpy finished(form.task(), &BackgroundTask::finished);
        QElapsedTimer screen;
        screen.start();
        form.findChild<QPushButton *>(QStringLiteral("btnImporta"))->click();
        if (!finished.wait(600000) || form.lastResult().outcome != CsvImport::Result::Outcome::Imported) {
            std::fprintf(stderr, "screen import failed\n");
            return 1;
        }
        const qint64 screenMs = screen.elapsed();
        if (Catalog::count(folder.catalogPath(screenCatalog)) != rows) {
            std::fprintf(stderr, "screen import wrote the wrong number of cards\n");
            return 1;
        }
        bestCli = bestCli < 0 ? cliMs : std::min(bestCli, cliMs);
        bestScreen = bestScreen < 0 ? screenMs : std::min(bestScreen, screenMs);
        bestCheck = bestCheck < 0 ? checkMs : std::min(bestCheck, checkMs);
    }
    std::printf("import of %d rows\n", rows);
    std::printf("  velmira-cli import (core):        %6lld ms\n", static_cast<long long>(bestCli));
    std::printf("  screen: file read and checked     %6lld ms\n", static_cast<long long>(bestCheck));
    std::printf("  screen: a field changed, rows checked again %6lld ms  (the screen's thread held %lld ms)\n",
                static_cast<long long>(bestRecheck), static_cast<long long>(bestRecheckStall));
    std::printf("  screen: Importa to the end        %6lld ms  (%.2f x the command line; goal <= 2)\n",
                static_cast<long long>(bestScreen), double(bestScreen) / double(std::max<qint64>(bestCli, 1)));
    return 0;
}
