/*
 * Builds the results panel: a find box with its button, a list view over a SummaryModel the panel
 * owns, a totals line, an optional count line, and print and close buttons. Entries come in
 * through setEntries, which takes the totals given or adds them up from the lines, hands the list
 * to the model for sorting and refreshes the count. The find button passes the model, the selected
 * row and the box text to a ListFinder kept between presses, then selects and scrolls to the row
 * it returns. An event filter on the find box and the list viewport turns Enter into a move to the
 * find button and a left double-click into recordChosen; printing and closing are only passed on
 * as signals.
 */
#include "search/summarypanel.h"

#include "base/dialogs.h"
#include "search/summaryitemdelegate.h"
#include "search/summarymodel.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace {
QString emptyListMessage()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}
} // namespace

// Widgets sit at fixed coordinates inside the fixed PanelSize. The count label is created only
// when showsCount is true, so otherwise lblTrovate stays null and updateCount checks for it.
SummaryPanel::SummaryPanel(Dialogs *dialogs, const QString &svgResource, const QString &heading,
                           const QString &subheading, bool showsCount, QWidget *parent)
    : GradientWidget(QColor(Palette::White), QColor(Palette::PanelShade), parent)
    , m_dialogs(dialogs)
    , m_model(new SummaryModel(this))
{
    setObjectName(QStringLiteral("panContainer"));
    setBorder(QColor(Palette::PanelBorder), 2);
    setFixedSize(PanelSize);
    ScreenParts::heading(this, svgResource, heading, subheading);

    auto *caption = new QLabel(QStringLiteral("Cerca nell'elenco:"), this);
    caption->setObjectName(QStringLiteral("lblCercaElenco"));
    caption->setStyleSheet(ScreenParts::textStyle(Palette::HeadingBlue, 12, true));
    caption->setGeometry(20, 84, 150, 22);

    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(Fonts::verdana(13));
    ScreenParts::BoxStyle style;
    style.radius = 2;
    style.paddingV = 1;
    style.focusGround = Palette::FocusYellow;
    txtTrova->setStyleSheet(ScreenParts::lineEditStyle(style));
    txtTrova->setGeometry(172, 82, 380, 26);
    // Installed so that eventFilter can catch Enter before the line edit handles it.
    txtTrova->installEventFilter(this);

    btnTrova = ScreenParts::button(QStringLiteral("btnTrova"), QStringLiteral("Trova"), this);
    btnTrova->move(566, 77);

    lstRecords = new QListView(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(20, 120, 790, 296);
    lstRecords->setModel(m_model);
    lstRecords->setItemDelegate(new SummaryItemDelegate(lstRecords));
    // Every item has the same size: the view never measures the whole list.
    lstRecords->setUniformItemSizes(true);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines are columns of fixed width: a fixed-pitch font, whatever the
    // style would choose.
    lstRecords->setFont(Fonts::courier(12));
    lstRecords->setStyleSheet(QStringLiteral("QListView { background: %3; color: %4; border: 1px solid %1; }"
                                             "QListView::item:selected { background: %2; color: %3; }")
                                  .arg(Palette::css(Palette::PanelBorder), Palette::css(Palette::ButtonBlue),
                                       Palette::css(Palette::White), Palette::css(Palette::Black)));
    // The filter goes on the viewport rather than the view, because mouse events over the items
    // are delivered to the viewport; eventFilter compares against this same widget.
    lstRecords->viewport()->installEventFilter(this);

    // What the cards listed are worth together, right under the list.
    lblTotali = new QLabel(this);
    lblTotali->setObjectName(QStringLiteral("lblTotali"));
    lblTotali->setStyleSheet(ScreenParts::textStyle(Palette::HeadingBlue, 12, true));
    lblTotali->setGeometry(20, 420, 790, 20);

    lblRigo03 = new QLabel(QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), this);
    lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
    lblRigo03->setStyleSheet(ScreenParts::textStyle(Palette::HeadingBlue, 12));
    lblRigo03->setGeometry(20, 446, 530, 20);

    if (showsCount) {
        lblTrovate = new QLabel(QStringLiteral("Il presente riepilogo contiene 0 schede"), this);
        lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
        lblTrovate->setStyleSheet(ScreenParts::textStyle(Palette::AlertRed, 12, true));
        lblTrovate->setGeometry(20, 470, 530, 20);
    }

    btnStampa = ScreenParts::button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), this);
    btnStampa->move(560, 474);
    btnChiudi = ScreenParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), this);
    btnChiudi->move(690, 474);

    setTabOrder(txtTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnTrova);
    setTabOrder(btnTrova, btnChiudi);

    // The model is still empty here, so the line shows the totals of zero cards instead of staying
    // blank until the first setEntries.
    updateTotals();

    connect(btnTrova, &QPushButton::clicked, this, &SummaryPanel::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &SummaryPanel::printClicked);
    connect(btnChiudi, &QPushButton::clicked, this, &SummaryPanel::closeClicked);
}

void SummaryPanel::setEntries(QList<SummaryEntry> entries, std::optional<SummaryTotals> totals)
{
    // The totals are worked out before the move into the model below, which leaves entries empty;
    // without given totals they are read back from the value at the end of each line.
    m_totals = totals ? *totals : SummaryTotals::of(entries);
    lblTotali->setText(m_totals.text());
    m_model->setEntries(std::move(entries));
    // A new list starts at its left edge, whatever the previous list was scrolled to.
    lstRecords->horizontalScrollBar()->setValue(0);
    updateCount();
}

void SummaryPanel::clear()
{
    m_model->clear();
    updateCount();
    // Runs after the model is emptied, so the totals line reads zero cards.
    updateTotals();
}

QString SummaryPanel::totalsText() const
{
    return m_totals.text();
}

void SummaryPanel::updateTotals()
{
    // Always recomputes from the lines now in the model, dropping any totals that were passed to
    // setEntries.
    m_totals = SummaryTotals::of(m_model->entries());
    lblTotali->setText(m_totals.text());
}

void SummaryPanel::updateCount()
{
    if (lblTrovate)
        lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene ") + QString::number(m_model->count())
                            + QStringLiteral(" schede."));
}

int SummaryPanel::currentRow() const
{
    // The view makes the first item current when it takes the keyboard focus,
    // without selecting it: only a selected item counts as chosen.
    const QModelIndex current = lstRecords->currentIndex();
    // Also -1 when the list is empty or nothing is current.
    return current.isValid() && lstRecords->selectionModel()->isSelected(current) ? current.row() : -1;
}

void SummaryPanel::resetFind()
{
    m_finder.reset();
    txtTrova->clear();
}

void SummaryPanel::focusFindBox()
{
    txtTrova->setFocus();
}

void SummaryPanel::btnTrovaClick()
{
    // The finder searches from the selected row, or from -1 when nothing is selected; an empty
    // list is the only outcome that does not move the selection.
    const ListFinder::Result result = m_finder.find(*m_model, currentRow(), txtTrova->text());
    if (result.outcome == ListFinder::Outcome::EmptyList) {
        m_dialogs->message(this, Dialogs::Kind::Information, emptyListMessage());
        return;
    }
    const QModelIndex index = m_model->index(result.row, 0);
    // The selection is redone only when the row differs from the current one or is not selected,
    // so a find that lands on the already selected row leaves the selection as it is.
    if (index != lstRecords->currentIndex() || !lstRecords->selectionModel()->isSelected(index))
        lstRecords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Runs even when the selection did not change, bringing the row back into view if it was
    // scrolled away.
    lstRecords->scrollTo(index);
}

bool SummaryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter only moves to "Trova"; it does not press it.
            btnTrova->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so the line edit never sees Enter.
            return true;
        }
    }
    // Only a left double-click on the viewport counts. It is consumed, so the view does not also
    // handle it.
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit recordChosen();
        return true;
    }
    // Every other event, including the ones for other widgets, goes to the base class unchanged.
    return GradientWidget::eventFilter(watched, event);
}
