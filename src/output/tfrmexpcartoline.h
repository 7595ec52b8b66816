#pragma once

#include "base/appcontext.h"
#include "output/catalogexport.h"
#include "output/exporttable.h"

#include <QDialog>

class BackgroundTask;
class ExportTableModel;
class HintLine;
class PictureButton;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

// The spreadsheet export: every record of the open catalog in a grid, some
// of whose columns the user may retouch, written on request as
// Archivio_Carte.xls in the program folder and opened with the system's
// spreadsheet program; or, with the retouched cells too, as XLSX, ODS or
// CSV to a file of the user's choice, off the screen's thread with a
// progress bar and a stop button.
class TfrmExpCartoline final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmExpCartoline)

public:
    // `scan` reads the catalog; empty means Catalog::scan.
    TfrmExpCartoline(const AppContext &context, const QString &catalogPath, QWidget *parent = nullptr,
                     ExportTable::Scan scan = {});
    ~TfrmExpCartoline() override;

    static QString exportQuestion();
    static QString openQuestion();
    static QString failureMessage();

    // The export to another format, for tests that wait for it.
    BackgroundTask *task() const { return m_task; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cmdEsportaClick();
    void cmdEsportaFormatoClick();
    void formatExported();
    void setExporting(bool exporting);
    void cmdGuidaClick();
    void cmdEsciClick();
    void commitPendingEdit();

    AppContext m_context;
    QString m_catalogPath;
    ExportTable::Scan m_scan;
    ExportTableModel *m_model = nullptr;
    bool m_filled = false;
    // False when the catalog could not be read completely: such a grid is
    // never written over a previous export.
    bool m_exportable = false;
    // The export to another format runs off the screen's thread; its file
    // is written under a temporary name, so a stop leaves none.
    BackgroundTask *m_task = nullptr;
    QString m_target;
    CatalogExport::Result m_exported;
    bool m_closeWhenDone = false;

    QWidget *panContainer = nullptr;
    QFrame *shpSfondo = nullptr;
    QTableView *grdRecords = nullptr;
    PictureButton *cmdEsporta = nullptr;
    PictureButton *cmdGuida = nullptr;
    PictureButton *cmdEsci = nullptr;
    QFrame *shpFormati = nullptr;
    QRadioButton *optXlsx = nullptr;
    QRadioButton *optOds = nullptr;
    QRadioButton *optCsv = nullptr;
    QPushButton *cmdEsportaFormato = nullptr;
    QProgressBar *prgEsporta = nullptr;
    QPushButton *cmdInterrompi = nullptr;
    // The hint line: shpInfo holding panInfo.
    HintLine *m_hintLine = nullptr;
    QFrame *shpInfo = nullptr;
    QLabel *panInfo = nullptr;
};
