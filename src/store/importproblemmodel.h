#pragma once

#include "store/csvimport.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The problems an import found, one line each: the row of the file, the
// column (its header) and what is wrong, in the collector's words.
class ImportProblemModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportProblemModel)

public:
    enum Column { Line, FileColumn, Description, ColumnCount };

    explicit ImportProblemModel(QObject *parent = nullptr);

    // `header` and `mapping` name the column a field's problem lies in.
    void setProblems(const QList<CsvImport::Problem> &problems, const QStringList &header, const QList<int> &mapping);
    const QList<CsvImport::Problem> &problems() const { return m_problems; }

    static QString describe(const CsvImport::Problem &problem);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString columnOf(const CsvImport::Problem &problem) const;

    QList<CsvImport::Problem> m_problems;
    QStringList m_header;
    QList<int> m_mapping;
};
