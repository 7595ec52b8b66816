#include "output/jsonsink.h"

#include "output/chunkedwrite.h"
#include "store/cardcolumns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A JSON value as text, through a one-element array so that Qt does the
// escaping.
QByteArray jsonText(const QJsonValue &value)
{
    QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

JsonSink::JsonSink(const QString &path)
    : m_file(path)
{}

bool JsonSink::write(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    QString why;
    return ChunkedWrite::flush(m_file, m_buffer, false, &why) || fail(Failure::System, why);
}

bool JsonSink::begin(const QString &catalogName)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(Failure::System, m_file.errorString());
    return write("{\n\"archivio\": " + jsonText(catalogName) + ",\n\"colonne\": "
                 + QJsonDocument(QJsonArray::fromStringList(CardColumns::labels())).toJson(QJsonDocument::Compact)
                 + ",\n\"schede\": [\n");
}

bool JsonSink::card(const Card &card)
{
    // Filled in from an object that has every key already, so no card pays
    // for putting the keys in order again.
    static const QJsonObject blank = [] {
        QJsonObject o;
        for (const QString &label : CardColumns::labels())
            o.insert(label, QString());
        return o;
    }();
    QJsonObject object = blank;
    const auto &columns = CardColumns::all();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).kind == CardColumns::Kind::Position)
            object[columns.at(i).label] = double(card.position);
        else
            object[columns.at(i).label] = cellText(i, card);
    }
    QByteArray line = m_first ? QByteArray() : QByteArrayLiteral(",\n");
    m_first = false;
    line += QJsonDocument(object).toJson(QJsonDocument::Compact);
    return write(line);
}

bool JsonSink::finish()
{
    m_buffer.append(m_first ? "]\n}\n" : "\n]\n}\n");
    if (m_file.write(m_buffer) != m_buffer.size() || !m_file.flush())
        return fail(Failure::System, m_file.errorString());
    m_buffer.resize(0); // keeps the allocation for the next chunk
    m_file.close();
    return true;
}
