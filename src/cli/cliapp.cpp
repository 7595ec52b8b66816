#include "cli/cliapp.h"

#include "app/passwordrules.h"
#include "cli/catalogcheck.h"
#include "cli/catalogexport.h"
#include "cli/catalogselection.h"
#include "cli/catalogstats.h"
#include "cli/clihelp.h"
#include "cli/csvimport.h"
#include "cli/folderbackup.h"
#include "cli/progressbar.h"
#include "editor/cardfields.h"
#include "store/catalogfolder.h"
#include "store/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSet>

namespace {

struct CommandEntry
{
    const char16_t *name;
    int minPositional;
    int maxPositional; // -1: any number
    QStringList valueOptions;
    QStringList flags;
};

const QList<CommandEntry> &commands()
{
    static const QList<CommandEntry> entries = {
        {u"list", 0, 0, {}, {}},
        {u"stats", 1, 1, {}, {QStringLiteral("--json")}},
        {u"export", 1, 1, {QStringLiteral("--format"), QStringLiteral("--output"), QStringLiteral("--separator")}, {}},
        {u"check", 0, -1, {}, {}},
        {u"backup", 1, 1, {}, {}},
        {u"import", 2, 2, {QStringLiteral("--separator")}, {QStringLiteral("--dry-run"), QStringLiteral("--cut")}},
    };
    return entries;
}

const CommandEntry *commandNamed(const QString &name)
{
    for (const CommandEntry &entry : commands()) {
        if (name == QStringView(entry.name))
            return &entry;
    }
    return nullptr;
}

QString catalogNotFound(const QString &typed)
{
    return QStringLiteral("Attenzione: l'archivio \"%1\" non esiste nella cartella del programma.").arg(typed);
}

} // namespace

CliApp::CliApp(const QString &programFolder, Io io)
    : m_folder(ProgramFolder(programFolder).path())
    , m_io(std::move(io))
{}

CliApp::Parsed CliApp::parse(const QStringList &arguments) const
{
    Parsed p;
    const CommandEntry *entry = nullptr;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            if (arg == u"-h" || arg == u"--help") {
                p.help = true;
                continue;
            }
            if (arg == u"--password-stdin") {
                p.passwordStdin = true;
                continue;
            }
            if (arg == u"-o")
                arg = QStringLiteral("--output");
            QString value;
            bool hasValue = false;
            const qsizetype eq = arg.indexOf(u'=');
            if (arg.startsWith(u"--") && eq > 0) {
                value = arg.mid(eq + 1);
                arg = arg.left(eq);
                hasValue = true;
            }
            if (!entry) {
                p.error = QStringLiteral("opzione %1 sconosciuta o prima del comando").arg(arg);
                return p;
            }
            if (entry->valueOptions.contains(arg)) {
                if (!hasValue) {
                    if (i + 1 >= arguments.size()) {
                        p.error = QStringLiteral("l'opzione %1 richiede un valore").arg(arg);
                        return p;
                    }
                    value = arguments.at(++i);
                }
                p.values.insert(arg, value);
            } else if (entry->flags.contains(arg) && !hasValue) {
                p.flags.insert(arg);
            } else {
                p.error = QStringLiteral("opzione %1 sconosciuta per il comando %2").arg(arg, p.command);
                return p;
            }
            continue;
        }
        if (!entry) {
            entry = commandNamed(arg);
            if (!entry) {
                p.error = QStringLiteral("comando \"%1\" sconosciuto").arg(arg);
                return p;
            }
            p.command = arg;
            continue;
        }
        p.positional.append(arg);
    }
    if (p.help)
        return p;
    if (!entry) {
        p.error = QStringLiteral("manca il comando");
        return p;
    }
    if (p.positional.size() < entry->minPositional)
        p.error = QStringLiteral("mancano argomenti per il comando %1").arg(p.command);
    else if (entry->maxPositional >= 0 && p.positional.size() > entry->maxPositional)
        p.error = QStringLiteral("troppi argomenti per il comando %1").arg(p.command);
    return p;
}

int CliApp::usageError(const QString &message)
{
    err() << QStringLiteral("velmira-cli: ") << message << u'\n'
          << QStringLiteral("Usare \"velmira-cli --help\" per l'elenco dei comandi.\n");
    err().flush();
    return BadUsage;
}

bool CliApp::separatorOption(const Parsed &parsed, char *separator)
{
    if (!parsed.values.contains(QStringLiteral("--separator")))
        return true;
    const QString s = parsed.values.value(QStringLiteral("--separator"));
    if (s.compare(u"tab", Qt::CaseInsensitive) == 0 || s == u"\\t" || s == u"\t") {
        *separator = '\t';
        return true;
    }
    if (s.size() != 1 || s.at(0).unicode() < 0x21 || s.at(0).unicode() > 0x7E || s == u"\"")
        return false;
    *separator = char(s.at(0).unicode());
    return true;
}

int CliApp::run(const QStringList &arguments)
{
    const Parsed parsed = parse(arguments);
    if (parsed.help) {
        const QString text = parsed.command.isEmpty() ? CliHelp::general() : CliHelp::command(parsed.command);
        out() << text;
        out().flush();
        return Success;
    }
    if (!parsed.error.isEmpty())
        return usageError(parsed.error);

    // Arguments are checked before the password is asked, so a mistyped
    // command costs no typing.
    char separator = ';';
    if (!separatorOption(parsed, &separator))
        return usageError(QStringLiteral("il separatore deve essere un solo carattere ASCII visibile "
                                         "diverso dalle virgolette, oppure tab"));
    if (parsed.command == u"export") {
        CatalogExport::Format format;
        if (!parsed.values.contains(QStringLiteral("--format")))
            return usageError(QStringLiteral("manca --format (csv, xlsx, ods o json)"));
        if (!CatalogExport::parseFormat(parsed.values.value(QStringLiteral("--format")), &format))
            return usageError(QStringLiteral("formato \"%1\" sconosciuto: csv, xlsx, ods o json")
                                  .arg(parsed.values.value(QStringLiteral("--format"))));
    }

    int code = Success;
    if (!login(parsed.passwordStdin, &code))
        return code;

    if (parsed.command == u"list")
        code = list();
    else if (parsed.command == u"stats")
        code = stats(parsed);
    else if (parsed.command == u"export")
        code = exportCatalog(parsed);
    else if (parsed.command == u"check")
        code = check(parsed);
    else if (parsed.command == u"backup")
        code = backup(parsed);
    else if (parsed.command == u"import")
        code = import(parsed);
    out().flush();
    err().flush();
    return code;
}

bool CliApp::login(bool fromStdin, int *exitCode)
{
    std::optional<QString> typed;
    if (fromStdin) {
        typed = m_io.passwordFromStdin ? m_io.passwordFromStdin() : std::nullopt;
        if (!typed) {
            err() << QStringLiteral("Attenzione: nessuna password sullo standard input.\n");
            err().flush();
            *exitCode = AccessDenied;
            return false;
        }
    } else {
        typed = m_io.passwordFromTerminal ? m_io.passwordFromTerminal() : std::nullopt;
        if (!typed) {
            err() << QStringLiteral("Attenzione: nessun terminale su cui chiedere la password; "
                                    "usare --password-stdin.\n");
            err().flush();
            *exitCode = AccessDenied;
            return false;
        }
    }
    const PasswordRules::LoginResult result = PasswordRules::login(ProgramFolder(m_folder).passwordStorePath(), *typed);
    switch (result.outcome) {
    case PasswordRules::LoginOutcome::Accepted:
        return true;
    case PasswordRules::LoginOutcome::Wrong:
        err() << QStringLiteral("Attenzione: password errata.\n");
        break;
    case PasswordRules::LoginOutcome::StoreUnreadable:
        err() << QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                "password. Si consiglia di reinstallare il software.\n");
        break;
    }
    err().flush();
    *exitCode = AccessDenied;
    return false;
}

int CliApp::list()
{
    const CatalogFolder folder(m_folder);
    const QStringList files = folder.list();
    qsizetype width = 10;
    for (const QString &file : files)
        width = std::max(width, file.size());
    for (const QString &file : files) {
        const qint64 size = QFileInfo(folder.pathOf(file)).size();
        const qint64 cards = size / TScheda::RecordSize;
        out() << file.leftJustified(width)
              << QStringLiteral("  %1 %2").arg(cards, 8).arg(cards == 1 ? u"carta" : u"carte");
        if (size % TScheda::RecordSize != 0)
            out() << QStringLiteral("  (più un frammento di %1 byte: usare check)").arg(size % TScheda::RecordSize);
        out() << u'\n';
    }
    out() << QStringLiteral("Sono stati creati %1 archivi di carte Pokémon.\n").arg(files.size());
    return Success;
}

int CliApp::stats(const Parsed &parsed)
{
    const CatalogSelection::Result catalog = CatalogSelection::find(m_folder, parsed.positional.first());
    if (catalog.outcome != CatalogSelection::Outcome::Found) {
        err() << catalogNotFound(parsed.positional.first()) << u'\n';
        return Failure;
    }
    ProgressBar bar(m_io.progress);
    bool started = false;
    const CatalogStats::Result result =
        CatalogStats::compute(catalog.path, catalog.name, [&](qint64 done, qint64 total) {
            if (!started)
                bar.start(QStringLiteral("Lettura"), total);
            started = true;
            bar.update(done);
        });
    bar.finish();
    if (!result.ok) {
        err() << QStringLiteral("Attenzione: impossibile leggere l'archivio %1: %2\n")
                     .arg(catalog.fileName, result.error);
        return Failure;
    }
    if (parsed.flags.contains(QStringLiteral("--json")))
        out() << QString::fromUtf8(QJsonDocument(CatalogStats::toJson(result.figures)).toJson(QJsonDocument::Indented));
    else
        out() << CatalogStats::toText(result.figures);
    return Success;
}

int CliApp::exportCatalog(const Parsed &parsed)
{
    const CatalogSelection::Result catalog = CatalogSelection::find(m_folder, parsed.positional.first());
    if (catalog.outcome != CatalogSelection::Outcome::Found) {
        err() << catalogNotFound(parsed.positional.first()) << u'\n';
        return Failure;
    }
    CatalogExport::Options options;
    CatalogExport::parseFormat(parsed.values.value(QStringLiteral("--format")), &options.format);
    separatorOption(parsed, &options.separator);
    const QString defaultName = catalog.name + u'.' + CatalogExport::extension(options.format);
    QString target = parsed.values.value(QStringLiteral("--output"));
    if (target.isEmpty())
        target = defaultName;
    else if (QFileInfo(target).isDir())
        target = QDir(target).filePath(defaultName);
    target = QFileInfo(target).absoluteFilePath();

    ProgressBar bar(m_io.progress);
    bool started = false;
    const CatalogExport::Result result =
        CatalogExport::run(m_folder, catalog.fileName, target, options, [&](qint64 done, qint64 total) {
            if (!started)
                bar.start(QStringLiteral("Esportazione"), total);
            started = true;
            bar.update(done);
        });
    bar.finish();
    switch (result.outcome) {
    case CatalogExport::Result::Outcome::Exported:
        out() << QStringLiteral("Esportate %1 schede dell'archivio %2 in %3\n")
                     .arg(result.cards)
                     .arg(catalog.name, QDir::toNativeSeparators(target));
        return Success;
    case CatalogExport::Result::Outcome::CatalogUnreadable:
        err() << QStringLiteral("Attenzione: impossibile leggere l'archivio %1: %2\n")
                     .arg(catalog.fileName, result.error);
        return Failure;
    case CatalogExport::Result::Outcome::WriteFailed:
        err() << QStringLiteral("Attenzione: impossibile scrivere %1: %2\nNessun file è stato creato o modificato.\n")
                     .arg(QDir::toNativeSeparators(target), result.error);
        return Failure;
    }
    return Failure;
}

int CliApp::check(const Parsed &parsed)
{
    QStringList files;
    bool missing = false;
    if (parsed.positional.isEmpty()) {
        files = CatalogFolder(m_folder).list();
        if (files.isEmpty())
            out() << QStringLiteral("Nessun archivio nella cartella del programma.\n");
    }
    for (const QString &typed : parsed.positional) {
        const CatalogSelection::Result catalog = CatalogSelection::find(m_folder, typed);
        if (catalog.outcome == CatalogSelection::Outcome::Found) {
            files.append(catalog.fileName);
        } else {
            err() << catalogNotFound(typed) << u'\n';
            missing = true;
        }
    }
    qsizetype problems = 0;
    ProgressBar bar(m_io.progress);
    for (const QString &file : std::as_const(files)) {
        bool started = false;
        const CatalogCheck::Report report = CatalogCheck::run(m_folder, file, [&](qint64 done, qint64 total) {
            if (!started)
                bar.start(QStringLiteral("Controllo di ") + file, total);
            started = true;
            bar.update(done);
        });
        bar.finish();
        if (report.clean()) {
            out() << QStringLiteral("%1: %2 schede, nessun problema.\n").arg(file).arg(report.cards);
            continue;
        }
        out()
            << QStringLiteral("%1: %2 schede, %3 problemi:\n").arg(file).arg(report.cards).arg(report.problems.size());
        for (const CatalogCheck::Problem &p : report.problems)
            out() << QStringLiteral("  ") << CatalogCheck::describe(p) << u'\n';
        problems += report.problems.size();
    }
    if (problems > 0 || missing)
        return Failure;
    return Success;
}

int CliApp::backup(const Parsed &parsed)
{
    const QString destination = QFileInfo(parsed.positional.first()).absoluteFilePath();
    ProgressBar bar(m_io.progress);
    bool verifying = false;
    bool started = false;
    const auto progress = [&](qint64 done, qint64 total) {
        if (!started)
            bar.start(verifying ? QStringLiteral("Verifica") : QStringLiteral("Copia"), total);
        started = true;
        bar.update(done);
    };
    const QDateTime when = m_io.now ? m_io.now() : QDateTime::currentDateTime();
    FolderBackup::Result result = FolderBackup::copy(m_folder, destination, when, progress);
    bar.finish();
    switch (result.outcome) {
    case FolderBackup::Result::Outcome::Copied:
        break;
    case FolderBackup::Result::Outcome::AlreadyExists:
        err() << QStringLiteral("Attenzione: la cartella %1 esiste già; riprovare tra un secondo.\n")
                     .arg(QDir::toNativeSeparators(result.backupFolder));
        return Failure;
    case FolderBackup::Result::Outcome::DestinationUnusable:
        err() << QStringLiteral("Attenzione: destinazione non utilizzabile: %1\n").arg(result.error);
        return Failure;
    default:
        err() << QStringLiteral("Attenzione: copia di %1 non riuscita: %2\n"
                                "La copia incompleta è stata eliminata.\n")
                     .arg(result.failedPath, result.error);
        return Failure;
    }
    verifying = true;
    started = false;
    FolderBackup::verify(m_folder, &result, progress);
    bar.finish();

    for (const FolderBackup::Entry &entry : std::as_const(result.entries))
        out() << QStringLiteral("copiato  %1  (%2 byte)\n").arg(entry.relativePath).arg(entry.size);
    for (const QString &skipped : std::as_const(result.skipped))
        out() << QStringLiteral("saltato  %1  (collegamento simbolico, non seguito)\n").arg(skipped);
    out() << QStringLiteral("Copiati %1 file (%2 byte) in %3\n")
                 .arg(result.entries.size())
                 .arg(result.totalBytes())
                 .arg(QDir::toNativeSeparators(result.backupFolder));
    if (result.outcome == FolderBackup::Result::Outcome::Verified) {
        out() << QStringLiteral("Verifica superata: ogni copia è identica al suo originale (SHA-256).\n");
        return Success;
    }
    err() << QStringLiteral("Attenzione: la verifica ha trovato %1 differenze:\n").arg(result.differences.size());
    for (const QString &d : std::as_const(result.differences))
        err() << QStringLiteral("  ") << d << u'\n';
    return Failure;
}

int CliApp::import(const Parsed &parsed)
{
    CsvImport::Options options;
    char separator = ';';
    separatorOption(parsed, &separator);
    options.separator = QLatin1Char(separator);
    options.dryRun = parsed.flags.contains(QStringLiteral("--dry-run"));
    options.cut = parsed.flags.contains(QStringLiteral("--cut"));
    const QString csv = parsed.positional.at(0);
    const QString catalog = parsed.positional.at(1);

    ProgressBar bar(m_io.progress);
    bool started = false;
    // A dry run lists the cards as they are made; they come after the
    // problems, which are only known at the end.
    QString cards;
    QTextStream cardsOut(&cards);
    qint64 shown = 0;
    const auto visit = [&](qint64 line, const TScheda &card) {
        cardsOut << QStringLiteral("Scheda %1 (riga %2):\n").arg(++shown).arg(line);
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            const QString text = card.text(TScheda::Field(f));
            if (!text.isEmpty())
                cardsOut << QStringLiteral("  %1: %2\n").arg(CardFields::title(TScheda::Field(f)), text);
        }
    };
    const CsvImport::Result result = CsvImport::run(
        m_folder, csv, catalog, options,
        [&](qint64 done, qint64 total) {
            if (!started)
                bar.start(options.dryRun ? QStringLiteral("Lettura") : QStringLiteral("Importazione"), total);
            started = true;
            bar.update(done);
        },
        visit);
    cardsOut.flush();
    bar.finish();

    if (result.windows1252)
        out() << QStringLiteral("Nota: il file non è in UTF-8; è stato letto come Windows-1252.\n");
    for (const QString &column : result.ignoredColumns)
        out() << QStringLiteral("Nota: la colonna \"%1\" non corrisponde a nessun campo ed è ignorata.\n").arg(column);

    using Outcome = CsvImport::Result::Outcome;
    switch (result.outcome) {
    case Outcome::FileUnreadable:
        err() << QStringLiteral("Attenzione: impossibile leggere %1: %2\n").arg(csv, result.error);
        return Failure;
    case Outcome::BadCsv:
        err() << QStringLiteral("Attenzione: CSV non valido alla riga %1: %2. Nulla è stato scritto.\n")
                     .arg(result.errorLine)
                     .arg(result.error);
        return Failure;
    case Outcome::NoFieldColumns:
        err() << QStringLiteral("Attenzione: nessuna colonna dell'intestazione corrisponde a un campo della scheda "
                                "(controllare il separatore). Nulla è stato scritto.\n");
        return Failure;
    case Outcome::DuplicateColumn:
        err() << QStringLiteral("Attenzione: due colonne per il campo \"%1\". Nulla è stato scritto.\n")
                     .arg(result.error);
        return Failure;
    case Outcome::BadCatalogName:
        err() << QStringLiteral("Attenzione: \"%1\" non è un nome di archivio valido.\n").arg(catalog);
        return Failure;
    default:
        break;
    }

    for (const CsvImport::Problem &p : result.problems)
        out() << QStringLiteral("Problema: ") << CsvImport::describe(p) << u'\n';

    if (result.outcome == Outcome::DryRun) {
        out() << cards;
        out() << QStringLiteral("Prova senza scrittura: %1 schede verrebbero aggiunte a %2, %3 problemi.\n")
                     .arg(result.cards)
                     .arg(result.catalogFileName)
                     .arg(result.problems.size());
        return result.problems.isEmpty() ? Success : Failure;
    }
    switch (result.outcome) {
    case Outcome::Refused: {
        bool cuttable = true;
        for (const CsvImport::Problem &p : result.problems)
            cuttable = cuttable && p.cuttable();
        err() << QStringLiteral("Attenzione: %1 problemi; nulla è stato scritto.").arg(result.problems.size());
        if (cuttable)
            err() << QStringLiteral(" Con --cut il testo viene tagliato e memorizzato comunque.");
        err() << u'\n';
        return Failure;
    }
    case Outcome::CatalogFailure:
        err() << QStringLiteral("Attenzione: impossibile usare l'archivio %1: %2\n")
                     .arg(result.catalogFileName, result.error);
        return Failure;
    case Outcome::WriteFailed:
        err() << QStringLiteral("Attenzione: importazione interrotta (%1). L'archivio è tornato com'era prima: "
                                "nessuna scheda è stata aggiunta.\n")
                     .arg(result.error);
        return Failure;
    case Outcome::Imported:
        if (result.catalogCreated)
            out() << QStringLiteral("Creato l'archivio %1.\n").arg(result.catalogFileName);
        if (result.cards == 0)
            out() << QStringLiteral("Nessuna riga da importare.\n");
        else
            out() << QStringLiteral("Importate %1 schede in %2, posizioni da %3 a %4.\n")
                         .arg(result.cards)
                         .arg(result.catalogFileName)
                         .arg(result.firstPosition)
                         .arg(result.firstPosition + result.cards - 1);
        return Success;
    default:
        return Failure;
    }
}
