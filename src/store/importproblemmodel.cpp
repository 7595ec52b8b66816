/*
 * Lists the problems an import found as a three-column table: file row, file column and an Italian
 * description. setProblems() replaces the list, the header and the column-to-field mapping in one
 * model reset. data() derives the column text from the mapping and the description from the
 * problem's kind. Problems carry a number in `length` whose meaning depends on the kind: a text
 * length, a cell number or a column number.
 */
#include "store/importproblemmodel.h"

#include "store/tscheda.h"

ImportProblemModel::ImportProblemModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ImportProblemModel::setProblems(const QList<CsvImport::Problem> &problems, const QStringList &header,
                                     const QList<int> &mapping)
{
    beginResetModel();
    m_problems = problems;
    m_header = header;
    m_mapping = mapping;
    endResetModel();
}

QString ImportProblemModel::describe(const CsvImport::Problem &p)
{
    using Kind = CsvImport::Problem::Kind;
    switch (p.kind) {
    case Kind::NotEncodable:
        return QStringLiteral("caratteri che l'archivio non può memorizzare: %1").arg(p.text);
    case Kind::TooLong:
        // Here `length` is the offending text's length in characters, and the limit is the storage
        // capacity of the problem's field.
        return QStringLiteral("%1 caratteri, il campo ne contiene al massimo %2")
            .arg(p.length)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Kind::BadValue:
        return QStringLiteral("\"%1\" non è un numero (cifre e una virgola, come 12,50)").arg(p.text);
    case Kind::BadForSale:
        return QStringLiteral("\"%1\" non è né Sì né No").arg(p.text);
    case Kind::ExtraCells:
        // For this kind, `length` holds the number of the surplus cell, not a length.
        return QStringLiteral("la cella %1 non ha una colonna nell'intestazione").arg(p.length);
    case Kind::BadQuantity:
        return QStringLiteral("\"%1\" non è un numero di carte da 1 a %2").arg(p.text).arg(CsvImport::MaxQuantity);
    }
    return {};
}

QString ImportProblemModel::columnOf(const CsvImport::Problem &p) const
{
    // An extra cell lies beyond the header, so there is no header text to show, only its number.
    if (p.kind == CsvImport::Problem::Kind::ExtraCells)
        return QStringLiteral("cella %1").arg(p.length);
    if (p.kind == CsvImport::Problem::Kind::BadQuantity)
        return m_header.value(p.length - 1);
    // A field problem is located by finding the first file column mapped to that field. A field
    // mapped to no column gives an empty cell.
    const qsizetype column = m_mapping.indexOf(p.field);
    return column >= 0 ? m_header.value(column) : QString();
}

int ImportProblemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_problems.size());
}

int ImportProblemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportProblemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index) || role != Qt::DisplayRole)
        return {};
    const CsvImport::Problem &p = m_problems.at(index.row());
    switch (Column(index.column())) {
    case Line:
        return p.line;
    case FileColumn:
        return columnOf(p);
    case Description:
        return describe(p);
    // ColumnCount is only the enum's size and never a real column.
    case ColumnCount:
        break;
    }
    return {};
}

QVariant ImportProblemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (Column(section)) {
    case Line:
        return QStringLiteral("Riga");
    case FileColumn:
        return QStringLiteral("Colonna");
    case Description:
        return QStringLiteral("Problema");
    case ColumnCount:
        break;
    }
    return {};
}
