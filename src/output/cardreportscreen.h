#pragma once

#include "base/appcontext.h"
#include "store/tscheda.h"

#include <QDialog>
#include <QImage>

class PictureView;
class QLabel;
class QPushButton;
class ReportEngine;

// What the card print and the card preview screens share: a small fixed
// window centred over the card editor that fills the "Scheda Carta" report
// with the card the editor shows (as a record, unsaved changes included), the
// catalog's name and the card's front photo, then prints it or previews it.
class CardReportScreen : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardReportScreen)

public:
    static constexpr QSize ClientSize{364, 287};

    ~CardReportScreen() override;

    // The screen's report, for its tests.
    ReportEngine *report() const { return repDocumento; }

protected:
    struct Texts
    {
        QString caption;     // window caption
        QString heading;     // over the explanation
        QString explanation; // what the action does
        QString action;      // the action button
        QString art;         // picture resource
        QString failure;     // the warning shown when the report cannot be laid out
    };

    // How the last step went.
    enum class Run {
        Done,    // printed, previewed, or the print dialog cancelled
        Failed,  // the report could not be laid out or shown
        Refused, // the printer, or the PDF file chosen, refused the output
    };

    // The warning when the printer or the PDF file refuses the output.
    static QString refusedMessage();

    // `front` is the front photo as the editor shows it; a null picture
    // prints the screen's own placeholder.
    CardReportScreen(const AppContext &context, const TScheda &card, const QString &catalogName, const QImage &front,
                     QWidget *editor, const QString &name, const Texts &texts);

    // The last step: print or preview the prepared report.
    virtual Run runReport() = 0;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    AppContext m_context;
    ReportEngine *repDocumento = nullptr;

private:
    void FormShow();
    void btnStampaClick();
    // Fills the report with the card; false when an object is missing or the
    // photo cannot be laid out.
    bool fillReport();

    TScheda m_card;
    QString m_catalogName;
    QImage m_front;
    QString m_failure;
    QLabel *imgIcona = nullptr;
    QLabel *lblTitolo = nullptr;
    QLabel *lblSpiegazione = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnStampa = nullptr;
    PictureView *imgLogo = nullptr;
    PictureView *imgTemp = nullptr;
};
