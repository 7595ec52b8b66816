/*
 * Imports cards from a CSV file into a chosen catalog in two stages, each on its own
 * BackgroundTask. loadFile reads the file's bytes once. parse splits them using the combos'
 * separator and encoding and guesses which column feeds which card field. check then runs a dry
 * run on m_checkTask, filling m_checking and a few preview cards. checkFinished moves that result
 * into m_checked for the problem list, the preview and the summary. Importa is enabled only for a
 * dry run that found cards, and it runs the real import on m_task into m_last, which
 * importFinished reports.
 */
#include "store/tfrmimportacarte.h"

#include "base/backgroundtask.h"
#include "base/text.h"
#include "store/cardfields.h"
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "store/catalogfolder.h"
#include "store/importmappingmodel.h"
#include "store/importpreviewmodel.h"
#include "store/importproblemmodel.h"
#include "store/importtargetdelegate.h"
#include "store/programfolder.h"
#include "ui/palette.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace {

constexpr QSize kWindow(900, 640);
constexpr QSize kPanel(868, 608);

const QString kTitle = QStringLiteral("Importa carte");

// The separators offered, as shown and as read.
struct SeparatorChoice
{
    const char16_t *text;
    char16_t separator;
};
// Each combo item shows the text and carries the separator as a QChar in its data. loadFile's
// findData and options read that data back.
constexpr SeparatorChoice kSeparators[] = {
    {u"; (punto e virgola)", u';'},
    {u", (virgola)", u','},
    {u"Tabulazione", u'\t'},
    {u"| (barra verticale)", u'|'},
};

struct EncodingChoice
{
    const char16_t *text;
    CsvReader::Encoding encoding;
};
// Stored in the combo as the enum's int value, then turned back with CsvReader::Encoding(...) in
// parse and options.
constexpr EncodingChoice kEncodings[] = {
    {u"UTF-8", CsvReader::Encoding::Utf8},
    {u"UTF-8 con BOM", CsvReader::Encoding::Utf8Bom},
    {u"Windows-1252", CsvReader::Encoding::Windows1252},
};

QComboBox *combo(const QString &name, const QRect &geometry, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setStyleSheet(ScreenParts::textStyle(Palette::Ink, 12));
    return box;
}

// The first data row's cell of each column, for the mapping table.
QStringList samplesOf(const CsvReader::Result &table)
{
    // Row 0 is the header, so samples come from row 1. A file with only a header, or with no rows,
    // has no samples.
    if (table.rows.size() < 2)
        return {};
    return table.rows.at(1).cells;
}

} // namespace

TfrmImportaCarte::TfrmImportaCarte(const AppContext &context, const QString &catalogFileName, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_mapping(new ImportMappingModel(this))
    , m_problems(new ImportProblemModel(this))
    , m_preview(new ImportPreviewModel(this))
    , m_task(new BackgroundTask(this))
    , m_checkTask(new BackgroundTask(this))
{
    setObjectName(QStringLiteral("TfrmImportaCarte"));
    setWindowTitle(u' ' + kTitle);
    WindowPlacement::makeFixed(this, kWindow);
    QWidget *panel = ScreenParts::dialogPanel(this, kPanel);
    buildPanel(panel);

    // Each item shows the catalog's name and carries its file name as data, which catalogFileName
    // returns.
    const QStringList catalogs = CatalogFolder(m_context.programFolder).list();
    for (const QString &file : catalogs)
        cboArchivio->addItem(ProgramFolder::catalogName(file), file);
    // The catalog passed in is preselected when it is listed. Otherwise the first item stays
    // current. With no catalogs at all, catalogFileName returns an empty string.
    if (const int at = cboArchivio->findData(catalogFileName); at >= 0)
        cboArchivio->setCurrentIndex(at);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImportaCarte::btnSfogliaClick);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImportaCarte::btnImportaClick);
    connect(btnInterrompi, &QPushButton::clicked, this, &TfrmImportaCarte::btnInterrompiClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImportaCarte::reject);
    // activated fires only when the user makes a choice, not on setCurrentIndex. loadFile's own
    // selection therefore does not trigger parse, so loadFile calls parse itself.
    connect(cboSeparatore, &QComboBox::activated, this, &TfrmImportaCarte::parse);
    connect(cboCodifica, &QComboBox::activated, this, &TfrmImportaCarte::parse);
    connect(cboArchivio, &QComboBox::activated, this, &TfrmImportaCarte::check);
    // Any change to a column's target field starts a new check.
    connect(m_mapping, &ImportMappingModel::mappingChanged, this, &TfrmImportaCarte::check);
    connect(m_task, &BackgroundTask::finished, this, &TfrmImportaCarte::importFinished);
    connect(m_checkTask, &BackgroundTask::finished, this, &TfrmImportaCarte::checkFinished);
}

TfrmImportaCarte::~TfrmImportaCarte()
{
    // Both works write into this screen's members: they end while those
    // exist (an import stopped puts the catalog back), and nothing is said
    // about them any more.
    m_task->disconnect(this);
    m_checkTask->disconnect(this);
    // Deleted here rather than by QObject's child cleanup, because that cleanup runs only after
    // this class's members are destroyed. The tasks would then outlive the members their work
    // writes into.
    delete m_task;
    delete m_checkTask;
}

void TfrmImportaCarte::buildPanel(QWidget *panel)
{
    ScreenParts::heading(panel, QStringLiteral(":/store/importa.svg"), kTitle,
                         QStringLiteral("Carte da un file CSV di un altro programma, aggiunte in fondo all'archivio "
                                        "scelto."));

    ScreenParts::caption(QStringLiteral("File CSV:"), {18, 84, 90, 24}, panel);
    txtFile = new QLineEdit(panel);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setGeometry(110, 84, 600, 24);
    txtFile->setStyleSheet(ScreenParts::lineEditStyle(ScreenParts::readOnlyBox()));
    txtFile->setPlaceholderText(QStringLiteral("Premere \"Sfoglia\" per scegliere il file"));
    btnSfoglia = ScreenParts::button(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."), panel);
    btnSfoglia->move(728, 78);
    btnSfoglia->setToolTip(QStringLiteral("Scegli il file CSV da importare."));

    ScreenParts::caption(QStringLiteral("Archivio:"), {18, 124, 90, 24}, panel);
    cboArchivio = combo(QStringLiteral("cboArchivio"), {110, 124, 230, 24}, panel);
    ScreenParts::caption(QStringLiteral("Separatore:"), {358, 124, 100, 24}, panel);
    cboSeparatore = combo(QStringLiteral("cboSeparatore"), {456, 124, 160, 24}, panel);
    for (const SeparatorChoice &s : kSeparators)
        cboSeparatore->addItem(QString::fromUtf16(s.text), QChar(s.separator));
    ScreenParts::caption(QStringLiteral("Codifica:"), {632, 124, 80, 24}, panel);
    cboCodifica = combo(QStringLiteral("cboCodifica"), {712, 124, 136, 24}, panel);
    for (const EncodingChoice &e : kEncodings)
        cboCodifica->addItem(QString::fromUtf16(e.text), int(e.encoding));

    ScreenParts::caption(QStringLiteral("Colonne del file e campi della scheda"), {18, 158, 420, 20}, panel);
    grdColonne = ScreenParts::listTable(QStringLiteral("grdColonne"), {18, 180, 440, 196}, panel);
    grdColonne->setModel(m_mapping);
    // Only the target column gets the delegate. AllEditTriggers lets any trigger start editing a
    // cell.
    grdColonne->setItemDelegateForColumn(ImportMappingModel::Target, new ImportTargetDelegate(grdColonne));
    grdColonne->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdColonne->setColumnWidth(ImportMappingModel::FileColumn, 140);
    grdColonne->setColumnWidth(ImportMappingModel::Sample, 120);
    grdColonne->horizontalHeader()->setStretchLastSection(true);

    ScreenParts::caption(QStringLiteral("Problemi"), {474, 158, 376, 20}, panel);
    grdProblemi = ScreenParts::listTable(QStringLiteral("grdProblemi"), {474, 180, 376, 196}, panel);
    grdProblemi->setModel(m_problems);
    grdProblemi->setColumnWidth(ImportProblemModel::Line, 48);
    grdProblemi->setColumnWidth(ImportProblemModel::FileColumn, 100);
    grdProblemi->horizontalHeader()->setStretchLastSection(true);

    lblRiepilogo = new QLabel(panel);
    lblRiepilogo->setObjectName(QStringLiteral("lblRiepilogo"));
    lblRiepilogo->setWordWrap(true);
    lblRiepilogo->setStyleSheet(ScreenParts::textStyle(Palette::Slate, 12) + ScreenParts::labelStyle(Palette::Slate));
    lblRiepilogo->setGeometry(18, 382, 832, 36);

    ScreenParts::caption(QStringLiteral("Le prime carte come verranno memorizzate"), {18, 420, 832, 20}, panel);
    grdAnteprima = ScreenParts::listTable(QStringLiteral("grdAnteprima"), {18, 442, 832, 108}, panel);
    grdAnteprima->setModel(m_preview);
    grdAnteprima->horizontalHeader()->setDefaultSectionSize(140);

    prgImporta = ScreenParts::progressBar(QStringLiteral("prgImporta"), {18, 566, 440, 24}, m_task, panel);

    btnImporta = ScreenParts::button(QStringLiteral("btnImporta"), QStringLiteral("Importa"), panel);
    btnImporta->move(598, 560);
    btnImporta->setToolTip(QStringLiteral("Aggiungi le carte del file all'archivio scelto."));
    // Stays off until showChecked sees a dry run that found cards.
    btnImporta->setEnabled(false);
    btnInterrompi = ScreenParts::button(QStringLiteral("btnInterrompi"), QStringLiteral("Interrompi"), panel);
    btnInterrompi->move(728, 560);
    btnInterrompi->setToolTip(QStringLiteral("Interrompi l'importazione: l'archivio resta com'era."));
    // Interrompi and Chiudi share one spot, and setRunning shows only one of them.
    btnInterrompi->hide();
    btnChiudi = ScreenParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->move(728, 560);
    btnChiudi->setToolTip(QStringLiteral("Chiudi questa finestra."));
}

void TfrmImportaCarte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits centring to the first show requested by the program. Later reopenings keep
    // the position the user left.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    WindowPlacement::centreOnScreen(this);
}

void TfrmImportaCarte::btnSfogliaClick()
{
    const QString path = m_context.dialogs->openFileName(
        this, Dialogs::FileDialog::Table, QStringLiteral("Scegli il file da importare"),
        QStringLiteral("File CSV (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|Tutti i file (*.*)|*.*"));
    // An empty path means the chooser was cancelled, and the current file stays loaded.
    if (!path.isEmpty())
        loadFile(path);
}

void TfrmImportaCarte::loadFile(const QString &path)
{
    QFile file(path);
    // On failure, m_path and m_bytes keep the earlier file, so the screen still shows it and
    // checks it.
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.dialogs->message(this, Dialogs::Kind::Error,
                                   QStringLiteral("Attenzione: impossibile leggere il file %1.\r\n\r\n%2")
                                       .arg(path, file.errorString()));
        return;
    }
    m_path = path;
    // The whole file is kept in memory, so a change of separator or encoding re-parses it without
    // reading the disk again.
    m_bytes = file.readAll();
    txtFile->setText(QDir::toNativeSeparators(path));
    // What the file looks like; the collector may say otherwise.
    cboSeparatore->setCurrentIndex(std::max(0, cboSeparatore->findData(CsvReader::detectSeparator(m_bytes))));
    cboCodifica->setCurrentIndex(std::max(0, cboCodifica->findData(int(CsvReader::detectEncoding(m_bytes)))));
    parse();
}

void TfrmImportaCarte::parse()
{
    // There is nothing to parse until a file has been read.
    if (m_path.isEmpty())
        return;
    m_table = CsvReader::parse(m_bytes, cboSeparatore->currentData().toChar(),
                               CsvReader::Encoding(cboCodifica->currentData().toInt()));
    // When parsing fails or the file has no rows, the header is an empty list.
    const QStringList header = m_table.ok && !m_table.rows.isEmpty() ? m_table.rows.first().cells : QStringList();
    QList<int> mapping = CsvImport::guessMapping(header);
    // The quantity question is asked on every parse, so changing the separator or the encoding
    // asks it again. Answering No marks that column Ignored. options always sets useQuantity, so
    // the mapping alone decides whether a quantity column is used.
    if (const qsizetype quantity = mapping.indexOf(CsvImport::Quantity); quantity >= 0) {
        const QString question =
            QStringLiteral("La colonna \"%1\" del file indica quante carte uguali ci sono in ogni riga.\r\n\r\n"
                           "Si vuole creare per ogni riga tante schede quante ne indica?")
                .arg(Text::trimmed(header.at(quantity)));
        if (m_context.dialogs->message(this, Dialogs::Kind::Question, question) == Dialogs::Answer::No)
            mapping[quantity] = CsvImport::Ignored;
    }
    // The mapping table gets the header and the first data row as samples. The rows are then
    // checked with the new mapping.
    m_mapping->setColumns(header, samplesOf(m_table), mapping);
    check();
}

CsvImport::Options TfrmImportaCarte::options() const
{
    CsvImport::Options options;
    options.separator = cboSeparatore->currentData().toChar();
    options.encoding = CsvReader::Encoding(cboCodifica->currentData().toInt());
    options.mapping = m_mapping->mapping();
    options.useQuantity = true;
    // The screen has its own stop button: it waits as long as it takes.
    options.lockTimeoutMs = -1;
    return options;
}

QString TfrmImportaCarte::catalogFileName() const
{
    return cboArchivio->currentData().toString();
}

void TfrmImportaCarte::check()
{
    if (m_path.isEmpty())
        return;
    // Whatever was checked before no longer holds.
    m_checked = {};
    // Importa stays off until the new check ends well, so it is never enabled for a result that no
    // longer matches the current choices.
    btnImporta->setEnabled(false);
    if (m_checkTask->isRunning()) {
        // Checked again with the newest choices once the running check,
        // told to stop, has ended.
        m_checkAgain = true;
        m_checkTask->cancel();
        return;
    }
    startCheck();
}

void TfrmImportaCarte::startCheck()
{
    m_checkAgain = false;
    // A copy of the current options marked dryRun, so this run only checks and counts.
    CsvImport::Options dry = options();
    dry.dryRun = true;
    // The preview and the problem list are emptied while the check runs, so rows from an earlier
    // check are not left on view.
    m_preview->reset(m_mapping->mapping());
    m_problems->setProblems({}, {}, {});
    lblRiepilogo->setText(QStringLiteral("Controllo delle righe del file in corso..."));
    // Without a catalog to choose the rows are checked all the same, for a
    // catalog that a dry run names but never makes.
    const QString catalog = catalogFileName().isEmpty() ? QStringLiteral("Nuovo") : catalogFileName();
    const QString folder = m_context.programFolder;
    // The work keeps its own copy of the rows: a file read again meanwhile
    // replaces the screen's, never the one being checked.
    const CsvReader::Result table = m_table;
    m_checkTask->start([this, folder, table, catalog, dry](const Progress &progress) {
        // Read by the screen only after finished().
        QList<PreviewCard> cards;
        m_checking = CsvImport::run(folder, table, catalog, dry, progress,
                                    [&cards](qint64 line, const TScheda &card, int copies) {
                                        // The preview keeps only the first
                                        // ImportPreviewModel::Shown cards. Later cards are not
                                        // kept.
                                        if (cards.size() < ImportPreviewModel::Shown)
                                            cards.append({line, card, copies});
                                    });
        // The list is published only at the end of the work, so a partly built list never sits in
        // m_checkingCards.
        m_checkingCards = std::move(cards);
    });
}

void TfrmImportaCarte::checkFinished()
{
    // A newer request arrived while this check ran, so its result is dropped and a check with the
    // current choices starts. For example, changing the separator and then the encoding quickly
    // starts check A and then cancels it. When A ends, check B runs with both new choices, and
    // only B is shown.
    if (m_checkAgain) {
        startCheck();
        return;
    }
    // Stopped with no newer check to run: nothing to show.
    if (m_checking.outcome == CsvImport::Result::Outcome::Cancelled)
        return;
    // Moved out so that m_checking starts empty for the next run. m_checked is what
    // btnImportaClick relies on.
    m_checked = std::move(m_checking);
    m_checking = {};
    showChecked();
}

void TfrmImportaCarte::showChecked()
{
    // The mapping on view is the one checked: a change would have started
    // another check.
    m_preview->reset(m_mapping->mapping());
    for (const PreviewCard &c : std::as_const(m_checkingCards))
        m_preview->add(c.line, c.card, c.copies);
    m_checkingCards.clear();
    m_preview->finish();
    m_problems->setProblems(m_checked.problems, m_checked.header, m_checked.mapping);

    using Outcome = CsvImport::Result::Outcome;
    QString summary;
    switch (m_checked.outcome) {
    case Outcome::BadCsv:
        // errorLine and csvError say where and why parsing stopped. Any error other than an
        // unclosed quote gets the text about characters after a closing quote.
        summary = QStringLiteral("Il file non si legge come CSV alla riga %1: %2.")
                      .arg(m_checked.errorLine)
                      .arg(m_checked.csvError == CsvReader::Error::UnclosedQuote
                               ? QStringLiteral("virgolette aperte e mai chiuse")
                               : QStringLiteral("testo dopo le virgolette di chiusura di una cella"));
        break;
    case Outcome::NoFieldColumns:
        summary = QStringLiteral("Nessuna colonna è abbinata a un campo della scheda: scegliere i campi nella "
                                 "tabella delle colonne o controllare il separatore.");
        break;
    case Outcome::DuplicateColumn:
        summary = QStringLiteral("Due colonne sono abbinate al campo \"%1\": sceglierne una sola.")
                      .arg(CardFields::title(TScheda::Field(m_checked.duplicateField)));
        break;
    case Outcome::DryRun:
    // A check of rows already read ends in one of the cases above or as a
    // dry run; the others keep the counts they got to.
    case Outcome::Imported:
    case Outcome::FileUnreadable:
    case Outcome::Refused:
    case Outcome::BadCatalogName:
    case Outcome::CatalogFailure:
    case Outcome::WriteFailed:
    case Outcome::Cancelled:
        summary = QStringLiteral("%1 righe, %2 carte da importare, %3 problemi.")
                      .arg(m_checked.rows)
                      .arg(m_checked.cards)
                      .arg(m_checked.problems.size());
        if (!m_checked.ignoredColumns.isEmpty())
            summary += QStringLiteral(" Colonne ignorate: %1.").arg(m_checked.ignoredColumns.join(QStringLiteral(", ")));
        break;
    }
    lblRiepilogo->setText(summary);
    // Only a dry run with at least one card enables import. Any error, or zero cards, keeps
    // Importa off.
    btnImporta->setEnabled(m_checked.outcome == Outcome::DryRun && m_checked.cards > 0);
}

void TfrmImportaCarte::btnImportaClick()
{
    Dialogs &dialogs = *m_context.dialogs;
    // Checked again here even though the button is normally off in these states: a newer check may
    // still be running, or the last one may not have ended as a dry run with cards.
    if (m_checkTask->isRunning() || m_checked.outcome != CsvImport::Result::Outcome::DryRun || m_checked.cards == 0)
        return;
    // When no catalog was chosen, the check ran against a placeholder name, so the real import
    // needs an actual catalog first.
    if (catalogFileName().isEmpty()) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: creare prima un archivio di carte Pokémon in cui importare le "
                                       "carte."));
        return;
    }
    // Counts the problems that cutting text cannot solve. For example, 3 problems of which 1 is
    // not cuttable gives blocking 1, and the import is refused. If all 3 are cuttable, the user is
    // asked instead.
    qsizetype blocking = 0;
    for (const CsvImport::Problem &p : std::as_const(m_checked.problems))
        blocking += p.cuttable() ? 0 : 1;
    if (blocking > 0) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: %1 problemi dell'elenco non si risolvono tagliando il testo "
                                       "(numeri illeggibili, celle in più, valori di \"In vendita\" o di quantità "
                                       "non validi).\r\n\r\nCorreggere il file o l'abbinamento delle colonne: nessuna "
                                       "carta è stata importata.")
                            .arg(blocking));
        return;
    }
    CsvImport::Options run = options();
    if (!m_checked.problems.isEmpty()) {
        const QString question =
            QStringLiteral("Ci sono %1 problemi: testo più lungo del suo campo o con caratteri che l'archivio non "
                           "può memorizzare.\r\n\r\nSi vuole importare comunque, tagliando il testo troppo lungo e "
                           "mettendo ? al posto di quei caratteri? Rispondendo No non si importa nulla.")
                .arg(m_checked.problems.size());
        if (dialogs.message(this, Dialogs::Kind::Question, question) == Dialogs::Answer::No)
            return;
        // After Yes, the run cuts text that is too long and replaces characters the catalog cannot
        // store, as the question tells the user.
        run.cut = true;
    }
    const QString catalog = catalogFileName();
    if (!dialogs.confirm(this, QStringLiteral("Si stanno per aggiungere %1 carte in fondo all'archivio %2.\r\n\r\n"
                                              "Si conferma l'importazione?")
                                   .arg(m_checked.cards)
                                   .arg(ProgramFolder::catalogName(catalog))))
        return;

    setRunning(true);
    const QString folder = m_context.programFolder;
    // The import works on its own copy of the checked rows, captured by value like the options.
    const CsvReader::Result table = m_table;
    m_task->start([this, folder, table, catalog, run](const Progress &progress) {
        // Read by the screen only after finished().
        m_last = CsvImport::run(folder, table, catalog, run, progress);
    });
}

void TfrmImportaCarte::btnInterrompiClick()
{
    // This only asks the import to stop, and importFinished reports the outcome when the task
    // ends. The button is disabled against repeated requests until setRunning enables it again.
    m_task->cancel();
    btnInterrompi->setEnabled(false);
}

void TfrmImportaCarte::setRunning(bool running)
{
    // During an import, every input that could change the file, the catalog or the mapping is
    // disabled, along with Importa. setRunning(false) enables Importa again, and the branches of
    // importFinished that call check turn it off until that check ends.
    for (QWidget *w : {static_cast<QWidget *>(btnSfoglia), static_cast<QWidget *>(cboArchivio),
                       static_cast<QWidget *>(cboSeparatore), static_cast<QWidget *>(cboCodifica),
                       static_cast<QWidget *>(grdColonne), static_cast<QWidget *>(btnImporta)})
        w->setEnabled(!running);
    prgImporta->setValue(0);
    prgImporta->setVisible(running);
    btnInterrompi->setEnabled(true);
    btnInterrompi->setVisible(running);
    btnChiudi->setVisible(!running);
}

QString TfrmImportaCarte::failureText(const CsvImport::Result &result)
{
    // Busy gets the locked-catalog text. Any other failure, or a failed catalog creation, shows
    // the system error, or a generic disk-write text when there is none.
    if (result.catalogCreateFailed || result.catalogFailure != CatalogFile::Failure::Busy)
        return result.systemError.isEmpty() ? QStringLiteral("scrittura su disco non riuscita") : result.systemError;
    return QStringLiteral("l'archivio è bloccato da un altro programma");
}

void TfrmImportaCarte::importFinished()
{
    setRunning(false);
    const CsvImport::Result &result = m_last;
    const QString name = ProgramFolder::catalogName(result.catalogFileName);
    Dialogs &dialogs = *m_context.dialogs;
    using Outcome = CsvImport::Result::Outcome;
    switch (result.outcome) {
    case Outcome::Imported:
        // The context is told which catalog file changed, and listeners of imported receive its
        // file name.
        m_context.noteCatalogChanged(ProgramFolder(m_context.programFolder).catalogPath(result.catalogFileName));
        emit imported(result.catalogFileName);
        dialogs.message(this, Dialogs::Kind::Information,
                        QStringLiteral("Sono state aggiunte %1 carte all'archivio %2, nelle posizioni da %3 a %4.")
                            .arg(result.cards)
                            .arg(name)
                            .arg(result.firstPosition)
                            .arg(result.firstPosition + result.cards - 1));
        // The catalog now holds the new cards, so the rows are checked again against it.
        check();
        break;
    case Outcome::Cancelled:
    case Outcome::WriteFailed: {
        const bool cancelled = result.outcome == Outcome::Cancelled;
        QString text = cancelled ? QStringLiteral("Importazione interrotta.")
                                 : QStringLiteral("Attenzione: l'importazione non è riuscita (%1).").arg(failureText(result));
        // restored says whether the catalog was put back. The message is Information only for a
        // stop that restored the catalog, and Error otherwise.
        text += result.restored
            ? QStringLiteral("\r\n\r\nL'archivio %1 è rimasto com'era: nessuna carta è stata aggiunta.").arg(name)
            : QStringLiteral("\r\n\r\nNon è stato possibile riportare l'archivio %1 com'era prima: ripristinarlo "
                             "da una copia di sicurezza.")
                  .arg(name);
        dialogs.message(this, cancelled && result.restored ? Dialogs::Kind::Information : Dialogs::Kind::Error, text);
        break;
    }
    case Outcome::CatalogFailure:
        dialogs.message(this, Dialogs::Kind::Error,
                        result.catalogFailure == CatalogFile::Failure::Busy
                            ? QStringLiteral("Attenzione: l'archivio %1 è bloccato da un altro programma; nessuna "
                                             "carta è stata aggiunta.")
                                  .arg(name)
                            : CatalogAccessMessage::text());
        break;
    case Outcome::DryRun:
    case Outcome::FileUnreadable:
    case Outcome::BadCsv:
    case Outcome::NoFieldColumns:
    case Outcome::DuplicateColumn:
    case Outcome::Refused:
    case Outcome::BadCatalogName:
        // The import did not take what the check let through: nothing was
        // written, and the rows are checked again for the list.
        check();
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: nessuna carta è stata importata. Controllare l'elenco dei "
                                       "problemi."));
        break;
    }
    // reject sets this flag when the user closed the dialog during the import. The outcome is
    // reported first, then the dialog closes through the base class so nothing is stopped again.
    if (m_closeWhenDone)
        QDialog::reject();
}

void TfrmImportaCarte::reject()
{
    // Closing while cards are written stops the import first: the catalog
    // goes back to what it was, then the screen closes.
    if (m_task->isRunning()) {
        // Only the import holds up closing; a running check does not.
        m_closeWhenDone = true;
        btnInterrompiClick();
        return;
    }
    QDialog::reject();
}
