#pragma once

#include "reports/preparedreport.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The modal preview window of a prepared report: the pages one under the
// other, opening at 100 %. It offers only print, zoom, full screen and
// close; nothing on the pages can be edited.
class ReportPreview final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    ReportPreview(const PreparedReport &prepared, std::function<void(QWidget *preview)> printAction, QWidget *parent);

    // 1.0 is 100 %.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // For tests: how many pages the window shows.
    int pageCount() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnStampaClick();
    void btnSchermoInteroClick();

    PreparedReport m_prepared;
    std::function<void(QWidget *)> m_printAction;
    double m_zoom = 1.0;

    QPushButton *btnStampa = nullptr;
    QComboBox *cmbZoom = nullptr;
    QPushButton *btnSchermoIntero = nullptr;
    QPushButton *btnChiudi = nullptr;
    QScrollArea *scrPagine = nullptr;
    QWidget *m_pages = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
};
