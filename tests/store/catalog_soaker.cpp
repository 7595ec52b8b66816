// One workstation of the concurrency soak test (tst_soak). Works on a shared
// catalog for a number of operations, chosen at random: append a new card,
// update one of its own cards, read one of its own cards back, or read the
// whole catalog. Every record it reads must be whole (one version of one
// writer, see soakrecord.h), and its own cards must read back exactly as it
// last wrote them. At the end it prints its cards:
//
//   catalog_soaker <catalog path> <writer number> <operations> <seed>
//   -> "CARD <card> <position> <version>" per card, on standard output
//
// Exit status: 0 fine, 1 an operation failed, 2 bad arguments, 3 a torn or
// wrong record was read (described on standard error).
#include "soakrecord.h"

#include "store/catalogfile.h"

#include <QCoreApplication>
#include <QList>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

struct Card
{
    qint64 position = 0;
    int version = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString path = args.at(1);
    const int writer = args.at(2).toInt();
    const int operations = args.at(3).toInt();
    QRandomGenerator random(args.at(4).toUInt());

    QTextStream err(stderr);
    SoakRecord::Checker checker;
    QList<Card> cards;
    int wrong = 0;

    auto report = [&](const QString &what) {
        if (++wrong <= 20)
            err << "writer " << writer << ": " << what << '\n';
    };
    auto checkOwn = [&](int card, const TScheda &record, qint64 position) {
        const SoakRecord::Parsed parsed = checker.parse(record);
        if (!parsed.whole)
            report(QStringLiteral("torn record at own position %1").arg(position));
        else if (parsed.writer != writer || parsed.card != card || parsed.version != cards[card].version)
            report(QStringLiteral("position %1 holds W%2C%3V%4, expected W%5C%6V%7")
                       .arg(position)
                       .arg(parsed.writer)
                       .arg(parsed.card)
                       .arg(parsed.version)
                       .arg(writer)
                       .arg(card)
                       .arg(cards[card].version));
    };

    for (int op = 0; op < operations; ++op) {
        const int kind = cards.isEmpty() ? 0 : int(random.bounded(10));
        QString error;
        if (kind < 4) {
            const int card = int(cards.size());
            const qint64 position = Catalog::append(path, SoakRecord::make(SoakRecord::token(writer, card, 0)), &error);
            if (position < 1) {
                err << "append failed: " << error << '\n';
                return 1;
            }
            for (const Card &other : std::as_const(cards)) {
                if (other.position == position)
                    report(QStringLiteral("append landed on own position %1 again").arg(position));
            }
            cards.append({position, 0});
        } else if (kind < 8) {
            const int card = int(random.bounded(qint64(cards.size())));
            Card &mine = cards[card];
            if (!Catalog::updateAt(path, mine.position,
                                   SoakRecord::make(SoakRecord::token(writer, card, mine.version + 1)), &error)) {
                err << "update failed: " << error << '\n';
                return 1;
            }
            ++mine.version;
        } else if (kind == 8) {
            const int card = int(random.bounded(qint64(cards.size())));
            TScheda record;
            if (!Catalog::readAt(path, cards[card].position, &record, &error)) {
                err << "read failed: " << error << '\n';
                return 1;
            }
            checkOwn(card, record, cards[card].position);
        } else {
            const bool ok = Catalog::scan(
                path,
                [&](qint64 position, const TScheda &record) {
                    const SoakRecord::Parsed parsed = checker.parse(record);
                    if (!parsed.whole) {
                        report(QStringLiteral("torn record at position %1: %2")
                                   .arg(position)
                                   .arg(record.text(TScheda::Titolo).left(24)));
                    } else if (parsed.writer == writer) {
                        if (parsed.card >= cards.size() || cards[parsed.card].position != position)
                            report(QStringLiteral("own card %1 found at position %2").arg(parsed.card).arg(position));
                        else
                            checkOwn(parsed.card, record, position);
                    }
                    return true;
                },
                &error);
            if (!ok) {
                err << "scan failed: " << error << '\n';
                return 1;
            }
        }
    }

    QTextStream out(stdout);
    for (int card = 0; card < cards.size(); ++card)
        out << "CARD " << card << ' ' << cards[card].position << ' ' << cards[card].version << '\n';
    return wrong == 0 ? 0 : 3;
}
