/*
 * Checks FolderFailureMessage::text, which builds the Italian warning shown when a catalog file
 * cannot be created or removed, against a table of action, failure kind and system error text.
 * Each expected message is an opening sentence for the action, a blank line, then a sentence for
 * the failure kind. A detail paragraph follows only when a system error text is given. The rows
 * fix which failure kinds share a generic sentence for each action, so a change to any wording or
 * to that mapping fails exactly the rows it touches.
 */
#include "store/folderfailuremessage.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Action = FolderFailureMessage::Action;
using Failure = CatalogFolder::Failure;

class TestFolderFailureMessage final : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestFolderFailureMessage::text_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("systemError");
    QTest::addColumn<QString>("expected");

    // Both openers end in two CR LF pairs, so the paragraphs of every expected message are split
    // by Windows line breaks, not by a bare LF.
    const QString created = u"Attenzione: non è stato possibile creare il file del nuovo archivio di carte "
                            u"Pokémon.\r\n\r\n"_s;
    const QString removed = u"Attenzione: non è stato possibile eliminare l'archivio di carte Pokémon "
                            u"selezionato.\r\n\r\n"_s;
    const QString folderMissing = u"La cartella del programma non è più disponibile (per esempio perché il supporto "
                                  u"rimovibile è stato scollegato)."_s;
    // Generic sentence for a create that fails for a reason with no sentence of its own; the rows
    // below show NotFound and Other both fall back to it.
    const QString createRefused = u"Il sistema non ha accettato il nome indicato: inserire un nome diverso."_s;
    // Generic sentence for a remove: NameTooLong, Other and None all map to it in the rows below.
    const QString removeRefused = u"Il sistema non ha consentito l'eliminazione del file, che potrebbe essere in uso "
                                  u"da parte di un altro programma."_s;
    // Expected only when systemError is non-empty; the system text follows the same double CR LF
    // break that separates the other paragraphs.
    const QString detail = u"\r\n\r\nDettaglio: Input/output error"_s;

    QTest::newRow("create, folder missing")
        << Action::Create << Failure::FolderMissing << QString() << created + folderMissing;
    QTest::newRow("create, access denied") << Action::Create << Failure::AccessDenied << QString()
                                           << created
            + u"Non si dispone dei permessi per scrivere nella cartella del programma, oppure il supporto è "
              u"protetto da scrittura."_s;
    QTest::newRow("create, name too long")
        << Action::Create << Failure::NameTooLong << QString()
        << created + u"Il nome indicato è troppo lungo per il sistema: inserire un nome più corto."_s;
    // NotFound has its own sentence for a remove but none for a create, so here it gets the
    // refusal text.
    QTest::newRow("create, not found") << Action::Create << Failure::NotFound << QString() << created + createRefused;
    QTest::newRow("create, other with detail")
        << Action::Create << Failure::Other << u"Input/output error"_s << created + createRefused + detail;
    QTest::newRow("remove, not found") << Action::Remove << Failure::NotFound << QString()
                                       << removed
            + u"Il file dell'archivio non si trova più nella cartella del programma: potrebbe essere stato "
              u"spostato o eliminato nel frattempo."_s;
    QTest::newRow("remove, folder missing")
        << Action::Remove << Failure::FolderMissing << QString() << removed + folderMissing;
    QTest::newRow("remove, access denied") << Action::Remove << Failure::AccessDenied << QString()
                                           << removed
            + u"Non si dispone dei permessi per modificare la cartella del programma, oppure il supporto è "
              u"protetto da scrittura."_s;
    QTest::newRow("remove, name too long")
        << Action::Remove << Failure::NameTooLong << QString() << removed + removeRefused;
    QTest::newRow("remove, other with detail")
        << Action::Remove << Failure::Other << u"Input/output error"_s << removed + removeRefused + detail;
    // Failure::None still yields a whole message, not an empty string: the remove opener plus the
    // generic refusal.
    QTest::newRow("remove, none") << Action::Remove << Failure::None << QString() << removed + removeRefused;
}

void TestFolderFailureMessage::text()
{
    QFETCH(Action, action);
    QFETCH(Failure, failure);
    QFETCH(QString, systemError);
    QFETCH(QString, expected);
    // The comparison is exact, so accents, spaces and every line break count.
    QCOMPARE(FolderFailureMessage::text(action, failure, systemError), expected);
}

QTEST_GUILESS_MAIN(TestFolderFailureMessage)
#include "tst_folderfailuremessage.moc"
