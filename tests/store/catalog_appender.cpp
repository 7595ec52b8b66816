// Appends records to a catalog, one at a time, and prints the position each
// one landed at. Started twice at once by tst_catalogfile to show that
// concurrent appends never overwrite each other.
//
//   catalog_appender <catalog path> <writer tag> <count>
#include "store/catalogfile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString path = args.at(1);
    const QString tag = args.at(2);
    const int count = args.at(3).toInt();

    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        TScheda record;
        record.setText(TScheda::Titolo, tag + u'-' + QString::number(i));
        record.setText(TScheda::Note, QString(200, tag.isEmpty() ? u'x' : tag.at(0)));
        record.setForSale(i % 2 == 0);
        QString error;
        const qint64 position = Catalog::append(path, record, &error);
        if (position < 0) {
            QTextStream(stderr) << "append failed: " << error << '\n';
            return 1;
        }
        out << tag << '-' << i << ' ' << position << '\n';
    }
    return 0;
}
