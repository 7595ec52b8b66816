#pragma once

#include "appcontext.h"
#include "tscheda.h"

#include <QImage>
#include <QWidget>

// The card editor (placeholder until the editor is built). Other screens use
// it only through the methods below.
class TfrmCartoline final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCartoline)

public:
    explicit TfrmCartoline(const AppContext &context, QWidget *parent = nullptr);

    // Hand-over from the open-catalog screen: full path and catalog name.
    // The editor is shown afterwards and clears itself to a new card.
    void openCatalog(const QString &path, const QString &name);

    // Reads the record at `position` and shows it with its photos. On a
    // failure shows the catalog-access message and returns false.
    bool showRecordAt(qint64 position);

    // The card on screen as a record (the text of every control).
    TScheda currentCard() const;
    QImage frontPicture() const;
    QString catalogPath() const;
    QString catalogName() const;

signals:
    // Closed (cmdEsci or the window's close box): the launcher comes back.
    void closed();
    // Toolbar actions whose screens live in other areas.
    void findRequested();
    void forSaleRequested();
    void printRequested();
    void previewRequested();
    void exportRequested();
    void slideshowRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppContext m_context;
    QString m_path;
    QString m_name;
};
