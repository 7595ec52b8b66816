#pragma once

#include "base/appcontext.h"
#include "reports/statisticstext.h"
#include "search/catalogstats.h"
#include "store/valuehistory.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QChartView;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;
class StatsReader;
class TopCardsModel;

// The statistics of the catalog open in the card editor: the headline
// figures, a bar chart per grouping (set, rarity, year, language, storage
// place, condition) by value or by number of cards, the value history as a
// line chart, and the ten most valuable cards, which open in the editor on
// a double-click. The chart shown can be saved as a PNG picture and printed
// with the figures.
//
// The catalog is read once, on a worker thread, while a progress bar and
// "Annulla" are shown; the window stays responsive throughout.
class TfrmStatistiche final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStatistiche)

public:
    static constexpr QSize ClientSize{980, 660};
    // Bars a chart shows before the rest are put together.
    static constexpr int MostBars = 15;

    // What the chart area shows: one of the groupings, or the history.
    enum class View { Set, Rarity, Year, Language, Place, Condition, History };

    // openRecord shows the record at a position in the card editor; it
    // returns false when the editor kept its card (the user chose to stay
    // with unsaved changes), and the screen then stays open.
    TfrmStatistiche(const AppContext &context, const QString &catalogPath, const QString &catalogName,
                    std::function<bool(qint64 position)> openRecord, QWidget *parent);
    ~TfrmStatistiche() override;

    // True until the figures are on screen.
    bool isReading() const;
    const CatalogStats::Figures &figures() const { return m_figures; }
    const QList<ValueHistory::Entry> &history() const { return m_history; }
    View view() const { return m_view; }
    StatisticsText::Measure measure() const { return m_measure; }
    // The chart shown, drawn at `size` (its size on screen when empty).
    QImage chartImage(QSize size = {}) const;

    void reject() override;

signals:
    // The figures and the first chart are on screen.
    void figuresShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildFigures(QWidget *panel);
    void buildChartArea(QWidget *panel);
    void buildTopCards(QWidget *panel);
    void buildButtons(QWidget *panel);

    void FormShow();
    void readingProgressed(qint64 done, qint64 total);
    void readingFinished();
    void showFigures();
    void showChart();
    void setReading(bool reading);

    void tabRipartizioneChanged(int index);
    void optValoreToggled();
    void tblCarteDblClick(const QModelIndex &index);
    void btnSalvaImmagineClick();
    void btnStampaClick();
    void btnAnnullaClick();

    AppContext m_context;
    QString m_catalogPath;
    QString m_catalogName;
    std::function<bool(qint64)> m_openRecord;
    StatsReader *m_reader;
    TopCardsModel *m_topCards;
    bool m_shown = false;
    bool m_read = false; // the figures are on screen

    CatalogStats::Figures m_figures;
    QList<ValueHistory::Entry> m_history;
    View m_view = View::Set;
    StatisticsText::Measure m_measure = StatisticsText::Measure::Value;

    QFrame *shpFigure = nullptr;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
    QList<QLabel *> m_notes;
    QTabBar *tabRipartizione = nullptr;
    QRadioButton *optValore = nullptr;
    QRadioButton *optNumero = nullptr;
    QChartView *chtGrafico = nullptr;
    QLabel *lblNota = nullptr;
    QFrame *panLettura = nullptr;
    QLabel *lblLettura = nullptr;
    QProgressBar *prgLettura = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QTableView *tblCarte = nullptr;
    QLabel *lblRigo = nullptr;
    QPushButton *btnSalvaImmagine = nullptr;
    QPushButton *btnStampa = nullptr;
    QPushButton *btnChiudi = nullptr;
};
