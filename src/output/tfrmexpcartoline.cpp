/*
 * The export screen loads the open catalog into an editable grid, then writes it in one of two
 * ways. cmdEsporta writes the Excel HTML file to the program folder synchronously through
 * SpreadsheetExport. cmdEsportaFormato runs CatalogExport in a BackgroundTask to a file the user
 * picks, with a progress bar and a stop button in place of the format choice. Both carry the
 * grid's retouched cells. Both are refused while a background export runs or when the catalog did
 * not load completely. formatExported() reports the outcome, and reject() waits for a running
 * task.
 */
#include "output/tfrmexpcartoline.h"

#include "base/backgroundtask.h"
#include "base/misc.h"
#include "base/text.h"
#include "output/catalogexport.h"
#include "output/exporttablemodel.h"
#include "output/spreadsheetexport.h"
#include "store/catalogaccessmessage.h"
#include "store/programfolder.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/gradientwidget.h"
#include "ui/hintline.h"
#include "ui/palette.h"
#include "ui/picturebutton.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

namespace {

// The window has a fixed size, and the panel is centred in it with 10 pixels all round:
// (862-842)/2 and (560-540)/2.
constexpr QSize kWindow(862, 560);
constexpr QSize kPanel(842, 540);
// Size of each picture button and of the logo.
constexpr QSize kButton(44, 46);
// Height of every grid row, in pixels.
constexpr int kRowHeight = 21;

} // namespace

// The scan is moved in and used by the load in FormShow(); the model and the task are children of
// the dialog.
TfrmExpCartoline::TfrmExpCartoline(const AppContext &context, const QString &catalogPath, QWidget *parent,
                                   ExportTable::Scan scan)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(Text::trimmed(catalogPath))
    , m_scan(std::move(scan))
    , m_model(new ExportTableModel(this))
    , m_task(new BackgroundTask(this))
{
    setObjectName(QStringLiteral("TfrmExpCartoline"));
    setWindowTitle(QStringLiteral(" Esporta archivio carte Pokémon in Excel"));
    WindowPlacement::makeFixed(this, kWindow);

    GradientWidget *back = ScreenParts::windowGradient(this);
    back->setObjectName(QStringLiteral("background"));
    // The gradient covers the whole client area, and every other widget sits on the panel above
    // it.
    back->setGeometry(rect());

    panContainer = new QWidget(back);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(
        QRect(QPoint((kWindow.width() - kPanel.width()) / 2, (kWindow.height() - kPanel.height()) / 2), kPanel));

    // Header band: the subject on the left, the three picture buttons on the
    // right.
    shpSfondo = new QFrame(panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setStyleSheet(ScreenParts::frameStyle(QStringLiteral("shpSfondo"), Palette::WhiteFrameBorder, 6));
    // A 70-pixel band across the top of the panel; the grid starts below it at 78.
    shpSfondo->setGeometry(0, 0, kPanel.width(), 70);

    auto *icon = new QLabel(shpSfondo);
    icon->setObjectName(QStringLiteral("imgLogo"));
    icon->setPixmap(Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), kButton, devicePixelRatioF()));
    icon->setGeometry(14, 12, kButton.width(), kButton.height());
    auto *heading = new QLabel(QStringLiteral("Esporta archivio carte Pokémon in Excel"), shpSfondo);
    heading->setFont(Fonts::verdana(18, true));
    heading->setStyleSheet(ScreenParts::labelStyle(Palette::HeadingBlue));
    heading->setGeometry(72, 10, 560, 28);
    auto *subheading =
        new QLabel(QStringLiteral("Le schede dell'archivio aperto, pronte per il foglio di calcolo."), shpSfondo);
    subheading->setFont(Fonts::verdana(12));
    subheading->setStyleSheet(ScreenParts::labelStyle(Palette::Slate));
    subheading->setGeometry(72, 40, 560, 20);

    cmdEsporta =
        PictureButton::icon(QStringLiteral("cmdEsporta"), QStringLiteral(":/editor/esporta.svg"), kButton, shpSfondo);
    // The buttons stand 52 pixels apart (44 wide plus 8), and the last ends at 824, 18 short of
    // the panel's right edge.
    cmdEsporta->move(676, 12);
    cmdGuida =
        PictureButton::icon(QStringLiteral("cmdGuida"), QStringLiteral(":/editor/guida.svg"), kButton, shpSfondo);
    cmdGuida->move(728, 12);
    cmdEsci = PictureButton::icon(QStringLiteral("cmdEsci"), QStringLiteral(":/editor/esci.svg"), kButton, shpSfondo);
    cmdEsci->move(780, 12);

    grdRecords = new QTableView(panContainer);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    // The grid spans y 78 to 458, leaving room for the formats strip at 464 and the hint line at
    // 506.
    grdRecords->setGeometry(0, 78, kPanel.width(), 380);
    grdRecords->setModel(m_model);
    grdRecords->setFont(Fonts::tahoma(12));
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing in a cell starts editing, as do double-click and the edit key. setExporting() turns
    // these off during a background export and restores the same set.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    // Every row has the same fixed height: the view never measures rows, so
    // a catalog of any size opens and scrolls at once.
    grdRecords->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every column, the position included, takes its width from the model.
    for (int column = 0; column < ExportTable::ColumnCount; ++column)
        grdRecords->setColumnWidth(column, ExportTableModel::width(column));
    {
        using Palette::css;
        // The first arg() call fills %1 to %9 in order; %10, the header font, is left to the
        // second arg() call.
        grdRecords->setStyleSheet(
            QStringLiteral("QTableView { background: %8; alternate-background-color: %1; color: %9;"
                           " gridline-color: %2; border: 1px solid %3;"
                           " selection-background-color: %4; selection-color: %8; }"
                           "QHeaderView::section { background: %5; color: %6; %10"
                           " border: 0; border-right: 1px solid %7;"
                           " border-bottom: 1px solid %7; padding: 2px 4px; }")
                .arg(css(Palette::GridAlternate), css(Palette::GridLine), css(Palette::PanelBorder),
                     css(Palette::ButtonBlue), css(Palette::GridHeader), css(Palette::HeadingBlue),
                     css(Palette::GridHeaderRule), css(Palette::White), css(Palette::Black))
                .arg(Fonts::css(Fonts::tahoma(12, true))));
    }

    // Other formats, written by the export core beside the seed's file.
    shpFormati = new QFrame(panContainer);
    shpFormati->setObjectName(QStringLiteral("shpFormati"));
    shpFormati->setStyleSheet(
        QStringLiteral("QFrame#shpFormati { background: %2; border: 1px solid %1; border-radius: 6px; }")
            .arg(Palette::css(Palette::WhiteFrameBorder), Palette::css(Palette::White)));
    // A 38-pixel strip at 464, between the grid's bottom at 458 and the hint line at 506.
    shpFormati->setGeometry(0, 464, kPanel.width(), 38);
    auto *formats = new QLabel(QStringLiteral("Altri formati:"), shpFormati);
    formats->setFont(Fonts::verdana(12, true));
    formats->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: 0;")
                               .arg(Palette::css(Palette::HeadingBlue)));
    formats->setGeometry(12, 9, 120, 20);
    // Each option is a 170-wide radio button at the given x. As siblings in one strip, only one of
    // them can be checked at a time.
    const auto option = [this](const char *name, const QString &text, int x) {
        auto *button = new QRadioButton(text, shpFormati);
        button->setObjectName(QLatin1StringView(name));
        button->setFont(Fonts::verdana(12));
        button->setGeometry(x, 9, 170, 20);
        return button;
    };
    optXlsx = option("optXlsx", QStringLiteral("XLSX (Excel)"), 136);
    optOds = option("optOds", QStringLiteral("ODS (LibreOffice)"), 290);
    optCsv = option("optCsv", QStringLiteral("CSV (testo)"), 468);
    // XLSX starts checked, and cmdEsportaFormatoClick() also falls back to it when neither of the
    // other two is checked.
    optXlsx->setChecked(true);
    cmdEsportaFormato = ScreenParts::button(QStringLiteral("cmdEsportaFormato"), QStringLiteral("Esporta in..."),
                                            shpFormati);
    // cmdInterrompi is moved to this same spot below; setExporting() shows one of the two.
    cmdEsportaFormato->move(kPanel.width() - 124, 1);
    // While a file is written: its progress in place of the choice, and a
    // stop in place of the button.
    prgEsporta = ScreenParts::progressBar(QStringLiteral("prgEsporta"), {136, 10, 570, 18}, m_task, shpFormati);
    cmdInterrompi = ScreenParts::button(QStringLiteral("cmdInterrompi"), QStringLiteral("Interrompi"), shpFormati);
    cmdInterrompi->move(kPanel.width() - 124, 1);
    // Hidden until setExporting(true).
    cmdInterrompi->hide();

    // The hint line fills the last 34 pixels of the panel, from 506 to 540.
    m_hintLine = new HintLine(panContainer, QRect(0, 506, kPanel.width(), 34), Palette::InfoBar,
                              QStringLiteral("Esportazione archivio in Microsoft Excel."));
    shpInfo = m_hintLine->bar();
    panInfo = m_hintLine->label();

    m_hintLine->setHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_hintLine->setHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_hintLine->setHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    m_hintLine->setHint(cmdEsportaFormato,
                        QStringLiteral("Esporta l'archivio nel formato scelto, in un file a scelta, con le modifiche della griglia."));
    m_hintLine->setHint(optXlsx, QStringLiteral("Cartella di lavoro di Excel (.xlsx)."));
    m_hintLine->setHint(optOds, QStringLiteral("Foglio di calcolo OpenDocument di LibreOffice (.ods)."));
    m_hintLine->setHint(optCsv, QStringLiteral("Testo separato da punto e virgola, in UTF-8 (.csv)."));
    m_hintLine->setHint(cmdInterrompi, QStringLiteral("Interrompi l'esportazione: il file non viene scritto."));
    // Each of these surfaces is handed to addBackground(). The viewports are listed besides their
    // views because they are separate child widgets.
    for (QWidget *w :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(back), panContainer, static_cast<QWidget *>(grdRecords),
          grdRecords->viewport(), static_cast<QWidget *>(shpSfondo),
          static_cast<QWidget *>(grdRecords->horizontalHeader()), grdRecords->horizontalHeader()->viewport(),
          static_cast<QWidget *>(shpFormati)})
        m_hintLine->addBackground(w);

    connect(cmdEsporta, &PictureButton::clicked, this, &TfrmExpCartoline::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &TfrmExpCartoline::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &TfrmExpCartoline::cmdEsciClick);
    connect(cmdEsportaFormato, &QPushButton::clicked, this, &TfrmExpCartoline::cmdEsportaFormatoClick);
    // Stop asks the task to cancel and disables itself, so a second click adds nothing.
    // setExporting() enables it again for the next export.
    connect(cmdInterrompi, &QPushButton::clicked, this, [this] {
        m_task->cancel();
        cmdInterrompi->setEnabled(false);
    });
    // formatExported() handles every end of a background export: completed, cancelled or failed.
    connect(m_task, &BackgroundTask::finished, this, &TfrmExpCartoline::formatExported);
}

TfrmExpCartoline::~TfrmExpCartoline()
{
    // The export writes into m_exported: it ends while that exists, unheard.
    m_task->disconnect(this);
    delete m_task;
}

// Asked before the quick export; only a yes writes anything.
QString TfrmExpCartoline::exportQuestion()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
                          "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString TfrmExpCartoline::openQuestion()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il file di Excel?");
}

QString TfrmExpCartoline::failureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

// Spontaneous shows, such as a restore after minimising, are skipped, and m_filled limits the
// catalog load to the first show.
void TfrmExpCartoline::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_filled)
        return;
    m_filled = true;
    WindowPlacement::centreOnScreen(this);
    FormShow();
}

void TfrmExpCartoline::FormShow()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The load runs on this thread, with the wait cursor set and restored around it.
    const ExportTable::Load outcome = m_model->load(m_catalogPath, m_scan);
    QGuiApplication::restoreOverrideCursor();

    // Only a complete load makes the grid exportable; m_exportable gates both export buttons and
    // setExporting().
    m_exportable = outcome == ExportTable::Load::Loaded;
    cmdEsporta->setEnabled(m_exportable);
    if (!m_exportable) {
        // What could be read stays in view, but an incomplete grid must
        // never replace a good export: the export is not offered.
        auto *dimmed = new QGraphicsOpacityEffect(cmdEsporta);
        // The disabled button is dimmed to 35% opacity; the effect is a child of the button.
        dimmed->setOpacity(0.35);
        cmdEsporta->setGraphicsEffect(dimmed);
        // Over the screen once it is on view, not over an empty spot.
        QTimer::singleShot(
            0, this, [this] { m_context.dialogs->message(this, Dialogs::Kind::Error, CatalogAccessMessage::text()); });
    }
}

void TfrmExpCartoline::commitPendingEdit()
{
    // A cell still being typed in counts as typed: the picture buttons take
    // no focus, so the cell's editor (a widget on the grid's viewport) keeps
    // the focus and its text would otherwise stay in it.
    QWidget *editor = focusWidget();
    // Only a visible widget on the grid's viewport counts as the cell editor. commitData is a
    // protected slot of the view, so it is reached by name through the meta-object.
    if (editor && editor->parentWidget() == grdRecords->viewport() && editor->isVisible())
        QMetaObject::invokeMethod(grdRecords, "commitData", Q_ARG(QWidget *, editor));
}

void TfrmExpCartoline::cmdEsportaClick()
{
    // A background export is writing, and nothing else starts until it ends.
    if (m_task->isRunning())
        return;
    if (!m_exportable) {
        m_context.dialogs->message(this, Dialogs::Kind::Error, CatalogAccessMessage::text());
        return;
    }
    // Committed before the table is read below.
    commitPendingEdit();
    if (!m_context.dialogs->confirm(this, exportQuestion()))
        return;

    // The quick export always writes the program folder's export path, with no file dialog.
    const QString path = ProgramFolder(m_context.programFolder).exportPath();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Written synchronously on this thread. No error text is asked for, so every failure shows the
    // same failureMessage().
    const SpreadsheetExport::Outcome outcome = SpreadsheetExport::write(path, m_model->table());
    QGuiApplication::restoreOverrideCursor();

    if (outcome != SpreadsheetExport::Outcome::Written) {
        m_context.dialogs->message(this, Dialogs::Kind::Error, failureMessage());
        return;
    }
    // Opening is offered only after a successful write.
    if (m_context.dialogs->confirm(this, openQuestion()))
        TMisc::Open(TMisc::quoted(path), *m_context.dialogs);
}

void TfrmExpCartoline::cmdEsportaFormatoClick()
{
    if (m_task->isRunning())
        return;
    // As with the quick export, an incomplete grid is not exported.
    if (!m_exportable) {
        m_context.dialogs->message(this, Dialogs::Kind::Error, CatalogAccessMessage::text());
        return;
    }
    commitPendingEdit();
    CatalogExport::Options options;
    // With neither ODS nor CSV checked, the format is XLSX.
    options.format = optOds->isChecked()   ? CatalogExport::Format::Ods
                     : optCsv->isChecked() ? CatalogExport::Format::Csv
                                           : CatalogExport::Format::Xlsx;
    QString filter;
    // The filter names the chosen format alone. Json cannot come from the three radio buttons, and
    // it shares the CSV filter.
    switch (options.format) {
    case CatalogExport::Format::Xlsx:
        filter = QStringLiteral("Cartella di lavoro di Excel (*.xlsx)|*.xlsx");
        break;
    case CatalogExport::Format::Ods:
        filter = QStringLiteral("Foglio di calcolo OpenDocument (*.ods)|*.ods");
        break;
    case CatalogExport::Format::Csv:
    case CatalogExport::Format::Json:
        filter = QStringLiteral("File CSV (*.csv)|*.csv");
        break;
    }
    const QFileInfo catalog(m_catalogPath);
    const QString extension = CatalogExport::extension(options.format);
    // The dialog suggests the catalog's name with the chosen format's extension. An empty answer
    // means the dialog was cancelled, and nothing starts.
    const QString target = m_context.dialogs->saveFileName(
        this, Dialogs::FileDialog::Export, QStringLiteral("Esporta l'archivio"), filter,
        ProgramFolder::catalogName(catalog.fileName()) + u'.' + extension, extension);
    if (target.isEmpty())
        return;

    // The grid's retouched cells go into the file in place of the record's;
    // the work gets its own copy of them.
    const QHash<qint64, QHash<int, QString>> edits = m_model->table().editsByPosition();
    // Set before the task starts, since formatExported() names it in its messages.
    m_target = target;
    // The controls switch before the work starts, so no cell can be edited in the grid meanwhile.
    setExporting(true);
    // Folder, file name, target, options and edits are captured by value. The task touches no
    // member of the screen except m_exported, which it writes.
    const QString folder = catalog.absolutePath();
    const QString fileName = catalog.fileName();
    m_task->start([this, folder, fileName, target, options, edits](const Progress &progress) {
        // Read by the screen only after finished().
        m_exported = CatalogExport::run(folder, fileName, target, options, progress,
                                        [&edits](qint64 position) -> const QHash<int, QString> * {
                                            // Called for each exported position. Returns a pointer
                                            // into the task's own copy of the edits, or null when
                                            // that card has no retouched cell.
                                            const auto it = edits.constFind(position);
                                            return it == edits.constEnd() ? nullptr : &*it;
                                        });
    });
}

void TfrmExpCartoline::setExporting(bool exporting)
{
    for (QWidget *w : {static_cast<QWidget *>(optXlsx), static_cast<QWidget *>(optOds),
                       static_cast<QWidget *>(optCsv), static_cast<QWidget *>(cmdEsportaFormato)})
        w->setVisible(!exporting);
    // The progress bar restarts at 0 each time the mode changes.
    prgEsporta->setValue(0);
    prgEsporta->setVisible(exporting);
    // Enabled again each time, because its click handler disables it after a cancel.
    cmdInterrompi->setEnabled(true);
    cmdInterrompi->setVisible(exporting);
    // Nothing else is written meanwhile, and cells typed now would not be
    // in the file.
    cmdEsporta->setEnabled(!exporting && m_exportable);
    // Editing comes back with the same triggers the constructor set.
    grdRecords->setEditTriggers(exporting ? QAbstractItemView::NoEditTriggers
                                          : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                | QAbstractItemView::AnyKeyPressed);
}

void TfrmExpCartoline::formatExported()
{
    // The controls return first, so the messages below appear over the normal screen.
    setExporting(false);
    // A reference, not a copy: the result stays in m_exported until the next export writes it.
    const CatalogExport::Result &result = m_exported;
    // Messages show the target with the platform's separators, while TMisc::Open receives m_target
    // as it was chosen.
    const QString shown = QDir::toNativeSeparators(m_target);
    using Outcome = CatalogExport::Result::Outcome;
    switch (result.outcome) {
    case Outcome::Exported:
        // While the screen is closing, the open question is skipped, but the other outcomes still
        // show their messages before it closes.
        if (!m_closeWhenDone
            && m_context.dialogs->confirm(this, QStringLiteral("Le schede in archivio sono state esportate in %1.\r\n\r\n"
                                                               "Si vuole aprire il file?")
                                                    .arg(shown)))
            TMisc::Open(TMisc::quoted(m_target), *m_context.dialogs);
        break;
    case Outcome::Cancelled:
        m_context.dialogs->message(this, Dialogs::Kind::Information,
                                   QStringLiteral("Esportazione interrotta: il file %1 non è stato scritto.").arg(shown));
        break;
    case Outcome::CatalogUnreadable:
    case Outcome::WriteFailed: {
        // The reason starts as the system's words. An unreadable catalog replaces them with the
        // catalog access text, and a TooManyCards failure replaces them with the limit from
        // result.maxCards.
        QString why = result.systemError;
        if (result.outcome == Outcome::CatalogUnreadable)
            why = CatalogAccessMessage::text();
        else if (result.sinkFailure == TableSink::Failure::TooManyCards)
            why = QStringLiteral("Il formato scelto contiene al massimo %1 schede.").arg(result.maxCards);
        // The reason follows the main line after a blank line and is left off when empty.
        m_context.dialogs->message(this, Dialogs::Kind::Error,
                                   QStringLiteral("Attenzione: il sistema non permette di esportare i dati in %1.")
                                           .arg(shown)
                                       + (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why));
        break;
    }
    }
    // A close asked for during the export happens now, through the base reject(), since the task
    // has ended.
    if (m_closeWhenDone)
        QDialog::reject();
}

void TfrmExpCartoline::reject()
{
    // Closing while a file is written stops it first (no file is left),
    // then the screen closes.
    if (m_task->isRunning()) {
        m_closeWhenDone = true;
        m_task->cancel();
        return;
    }
    QDialog::reject();
}

void TfrmExpCartoline::cmdGuidaClick()
{
    // Opens the guide at the export topic, over this screen.
    m_context.guide(this, HelpTopic::Export);
}

void TfrmExpCartoline::cmdEsciClick()
{
    // Leaving goes through reject(), so a running export is stopped first.
    reject();
}
