#pragma once

#include "base/appcontext.h"
#include "store/csvimport.h"
#include "store/csvreader.h"

#include <QDialog>

class BackgroundTask;
class ImportMappingModel;
class ImportPreviewModel;
class ImportProblemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// "Importa carte": cards from a CSV or TSV file of another program appended
// to a catalog. The collector picks the file, sees the separator and the
// encoding found (and may change them), matches each column of the file to a
// card field, and sees the first cards as they would be stored and every
// problem by row and column. The import itself runs off the screen's thread
// with a progress bar and can be stopped; it adds all the cards or none.
class TfrmImportaCarte final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmImportaCarte)

public:
    // `catalogFileName` is the catalog offered first (empty: the first one).
    TfrmImportaCarte(const AppContext &context, const QString &catalogFileName, QWidget *parent = nullptr);
    ~TfrmImportaCarte() override;

    // The import's work, for tests that hold it at a known point.
    BackgroundTask *task() const { return m_task; }
    // The check of every row after a change of file, mapping or catalog.
    BackgroundTask *checkTask() const { return m_checkTask; }
    const CsvImport::Result &lastResult() const { return m_last; }

    void reject() override;

signals:
    // Cards were added to the catalog of that file name.
    void imported(const QString &catalogFileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel(QWidget *panel);
    void btnSfogliaClick();
    void btnImportaClick();
    void btnInterrompiClick();
    void loadFile(const QString &path);
    // Reads the file's bytes with the chosen separator and encoding, and
    // guesses the mapping anew.
    void parse();
    // Checks every row with the current mapping, off the screen's thread:
    // preview, problems, summary. A change while a check runs stops it and
    // checks again, so only the newest mapping's result is ever shown.
    void check();
    void startCheck();
    void checkFinished();
    void showChecked();
    CsvImport::Options options() const;
    QString catalogFileName() const;
    void importFinished();
    void setRunning(bool running);
    // The catalog's problem in the collector's words.
    static QString failureText(const CsvImport::Result &result);

    AppContext m_context;
    QString m_path;
    QByteArray m_bytes;
    CsvReader::Result m_table;
    // The result of the last check that ended for the mapping on view.
    CsvImport::Result m_checked;
    // What a check running off the screen's thread writes, read only after
    // it has finished: the result and the first cards as stored.
    struct PreviewCard
    {
        qint64 line = 0;
        TScheda card;
        int copies = 1;
    };
    CsvImport::Result m_checking;
    QList<PreviewCard> m_checkingCards;
    // The file, mapping or catalog changed while a check ran: its result is
    // out of date.
    bool m_checkAgain = false;
    CsvImport::Result m_last;
    bool m_closeWhenDone = false;
    bool m_shown = false;

    ImportMappingModel *m_mapping = nullptr;
    ImportProblemModel *m_problems = nullptr;
    ImportPreviewModel *m_preview = nullptr;
    BackgroundTask *m_task = nullptr;
    BackgroundTask *m_checkTask = nullptr;

    QLineEdit *txtFile = nullptr;
    QPushButton *btnSfoglia = nullptr;
    QComboBox *cboArchivio = nullptr;
    QComboBox *cboSeparatore = nullptr;
    QComboBox *cboCodifica = nullptr;
    QTableView *grdColonne = nullptr;
    QTableView *grdProblemi = nullptr;
    QTableView *grdAnteprima = nullptr;
    QLabel *lblRiepilogo = nullptr;
    QProgressBar *prgImporta = nullptr;
    QPushButton *btnImporta = nullptr;
    QPushButton *btnInterrompi = nullptr;
    QPushButton *btnChiudi = nullptr;
};
