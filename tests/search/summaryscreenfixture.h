#pragma once

#include "base/appcontext.h"
#include "support/controls.h"
#include "support/fakedialogs.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The find screen or the for-sale summary opened on a catalog of a temporary
// program folder, keeping the positions it sends back to the card editor.
template<typename Screen> class SummaryScreenFixture
{
protected:
    // For the test's init(): a fresh folder, nothing shown, nothing opened.
    void initFixture()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("Carte.pkm"));
        m_dialogs.clear();
        m_opened.clear();
        m_editorKeepsItsCard = false;
    }

    void open(const QString &path)
    {
        AppContext context;
        context.programFolder = m_dir->path() + u'/';
        context.dialogs = &m_dialogs;
        m_form = std::make_unique<Screen>(
            context, path,
            [this](qint64 p) {
                m_opened.append(p);
                return !m_editorKeepsItsCard;
            },
            nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    template<typename T> T *child(const QString &name) const { return TestSupport::child<T>(m_form.get(), name); }

    // The card names of the listed lines, in list order.
    QStringList listed() const
    {
        const QAbstractItemModel *model = child<QListView>(QStringLiteral("lstRecords"))->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row)
            lines.append(model->index(row, 0).data().toString().left(10).trimmed());
        return lines;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    QString m_path;
    QList<qint64> m_opened;
    // The card editor answers that it keeps its card (unsaved changes, and
    // the user chose "Annulla").
    bool m_editorKeepsItsCard = false;
    std::unique_ptr<Screen> m_form;
};
