#pragma once

#include "output/tablesink.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An Excel workbook (.xlsx) written with libxlsxwriter in its constant-memory
// mode: each row goes to disk as it is written, so 100,000 cards take no
// more memory than ten. Positions and readable market values are numbers,
// everything else text; the header row is bold and stays in view.
class XlsxSink final : public TableSink
{
public:
    explicit XlsxSink(const QString &path);
    ~XlsxSink() override;
    XlsxSink(const XlsxSink &) = delete;
    XlsxSink &operator=(const XlsxSink &) = delete;

    bool begin(const QString &catalogName) override;
    bool card(const Card &card) override;
    bool finish() override;
    qint64 maxCards() const override;

private:
    bool check(int error);

    QString m_path;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_money = nullptr;
    quint32 m_row = 0;
};
