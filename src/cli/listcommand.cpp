// velmira-cli list: the catalogs of the program folder with their cards.
#include "cli/cliapp.h"
#include "cli/commandtable.h"
#include "store/catalogfolder.h"
#include "store/tscheda.h"

#include <QFileInfo>

namespace {

// The card count is the file size divided by the record size, rounded down; a file of three
// records plus 10 bytes shows 3 cards and a 10-byte fragment.
int list(CliSession &session, const CliArguments &)
{
    const CatalogFolder folder(session.folder());
    const QStringList files = folder.list();
    // The name column is at least 10 characters wide and grows to the longest file name.
    qsizetype width = 10;
    for (const QString &file : files)
        width = std::max(width, file.size());
    for (const QString &file : files) {
        const qint64 size = QFileInfo(folder.pathOf(file)).size();
        const qint64 cards = size / TScheda::RecordSize;
        session.out() << file.leftJustified(width)
                      << QStringLiteral("  %1 %2").arg(cards, 8).arg(cards == 1 ? u"carta" : u"carte");
        if (size % TScheda::RecordSize != 0)
            session.out() << QStringLiteral("  (più un frammento di %1 byte: usare check)")
                                 .arg(size % TScheda::RecordSize);
        session.out() << u'\n';
    }
    // Counts the listed files, so it also prints when there are none.
    session.out() << QStringLiteral("Sono stati creati %1 archivi di carte Pokémon.\n").arg(files.size());
    return CliApp::Success;
}

} // namespace

CliCommand CommandTable::listCommand()
{
    CliCommand command;
    command.name = QStringLiteral("list");
    command.overview = QStringLiteral("  list                          elenca gli archivi con il numero di carte\n");
    command.help = QStringLiteral("Uso: velmira-cli list\n"
                                  "\n"
                                  "Elenca gli archivi (file .pkm) della cartella del programma con il numero\n"
                                  "di carte di ciascuno.\n");
    command.run = list;
    return command;
}
