/*
 * Writes a catalog's cards to an Excel sheet with libxlsxwriter. begin() creates the workbook, the
 * sheet, the bold and money formats and the header row taken from CardColumns::all(). Each card()
 * call then writes one row at m_row, and finish() closes the workbook, which is when the file is
 * completed. The calls must come in that order. A failing library call goes through check() into
 * fail(), carrying the library's own message.
 */
#include "output/xlsxsink.h"

#include "store/cardcolumns.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {
// Excel's limit on rows in a sheet, header included.
constexpr quint32 kMaxRows = 1048576;

// A sheet name may not hold []:*?/\ and has at most 31 characters.
QByteArray sheetName(const QString &catalogName)
{
    // Each forbidden character becomes an underscore, so "A/B" becomes "A_B".
    QString name = catalogName;
    for (QChar &c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    }
    // The name is cut to 31 characters before trimming, so blanks left at the end by the cut are
    // removed too.
    name = name.left(31).trimmed();
    // An empty name, or one starting or ending with an apostrophe, falls back to "Schede", since a
    // sheet name may not have those.
    if (name.isEmpty() || name.startsWith(u'\'') || name.endsWith(u'\''))
        name = QStringLiteral("Schede");
    return name.toUtf8();
}
} // namespace

XlsxSink::XlsxSink(const QString &path)
    : m_path(path)
{}

XlsxSink::~XlsxSink()
{
    // An unfinished workbook is closed only to free it; the caller discards
    // the file.
    if (m_workbook)
        workbook_close(m_workbook);
}

qint64 XlsxSink::maxCards() const
{
    // One row is the header, so 1048576 rows leave room for 1048575 cards.
    return kMaxRows - 1;
}

// Turns a libxlsxwriter error code into false through fail(), with the library's text for that
// code as the system message.
bool XlsxSink::check(int error)
{
    if (error == LXW_NO_ERROR)
        return true;
    return fail(Failure::System, QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

bool XlsxSink::begin(const QString &catalogName)
{
    lxw_workbook_options options{};
    // In constant-memory mode rows must be written in order, one after the other. card() keeps to
    // this by filling row m_row before moving to the next.
    options.constant_memory = LXW_TRUE;
    // ZIP64 lets the package grow past the size limit of a plain zip file.
    options.use_zip64 = LXW_TRUE;
    const QByteArray path = QFile::encodeName(m_path);
    m_workbook = workbook_new_opt(path.constData(), &options);
    if (!m_workbook)
        return fail(Failure::NotCreated);
    m_sheet = workbook_add_worksheet(m_workbook, sheetName(catalogName).constData());
    // If the cleaned name is still refused, the library's default sheet name is used.
    if (!m_sheet)
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_bold = workbook_add_format(m_workbook);
    format_set_bold(m_bold);
    m_money = workbook_add_format(m_workbook);
    format_set_num_format(m_money, "#,##0.00");

    const auto &columns = CardColumns::all();
    // The first column is 10 characters wide and every other column 24.
    worksheet_set_column(m_sheet, 0, 0, 10, nullptr);
    worksheet_set_column(m_sheet, 1, lxw_col_t(columns.size() - 1), 24, nullptr);
    // Freezing below row 0 keeps the header row in view while scrolling.
    worksheet_freeze_panes(m_sheet, 1, 0);
    for (int i = 0; i < columns.size(); ++i) {
        if (!check(worksheet_write_string(m_sheet, 0, lxw_col_t(i), columns.at(i).label.toUtf8().constData(), m_bold)))
            return false;
    }
    // The first card goes on row 1, just below the header.
    m_row = 1;
    return true;
}

bool XlsxSink::card(const Card &card)
{
    // m_row counts the header too, so the 1048576th row is refused, which matches maxCards().
    if (m_row >= kMaxRows)
        return fail(Failure::TooManyCards);
    const auto &columns = CardColumns::all();
    for (int i = 0; i < columns.size(); ++i) {
        const CardColumns::Column &column = columns.at(i);
        const auto col = lxw_col_t(i);
        if (column.kind == CardColumns::Kind::Position) {
            if (!check(worksheet_write_number(m_sheet, m_row, col, double(card.position), nullptr)))
                return false;
            continue;
        }
        double value = 0;
        // A market value that marketValue() can read is written as a number in the money format.
        // Any other value falls through to the text branch below.
        if (column.kind == CardColumns::Kind::Field && column.field == TScheda::Valore
            && marketValue(fieldText(card, TScheda::Valore), &value)) {
            if (!check(worksheet_write_number(m_sheet, m_row, col, value, m_money)))
                return false;
            continue;
        }
        const QString text = cellText(i, card);
        // Empty text leaves the cell blank instead of writing an empty string.
        if (text.isEmpty())
            continue;
        if (!check(worksheet_write_string(m_sheet, m_row, col, text.toUtf8().constData(), nullptr)))
            return false;
    }
    ++m_row;
    return true;
}

bool XlsxSink::finish()
{
    lxw_workbook *workbook = m_workbook;
    // m_workbook is cleared before closing, so the destructor never closes it a second time, even
    // when the close fails.
    m_workbook = nullptr;
    return check(workbook_close(workbook));
}
