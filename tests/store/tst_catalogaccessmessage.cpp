#include "store/catalogaccessmessage.h"

#include <QTest>

// The one message of a catalog that cannot be used, word for word: line feed
// before carriage return, twice, between its two sentences.
class TestCatalogAccessMessage final : public QObject
{
    Q_OBJECT

private slots:
    void text();
};

void TestCatalogAccessMessage::text()
{
    QCOMPARE(CatalogAccessMessage::text(),
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
                 + QStringLiteral("\n\r\n\r")
                 + QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                  "installazione del programma."));
}

QTEST_GUILESS_MAIN(TestCatalogAccessMessage)
#include "tst_catalogaccessmessage.moc"
