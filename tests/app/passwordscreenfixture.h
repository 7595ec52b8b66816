#pragma once

#include "app/crypt.h"
#include "base/appcontext.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "support/passwordstorefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The login or change-password screen on a temporary program folder whose
// password store holds the first-access password.
template<typename Screen> class PasswordScreenFixture
{
protected:
    // For the test's init(): a fresh store and a fresh, hidden screen.
    void initFixture()
    {
        QVERIFY(m_dir.isValid());
        putStore(Crypt::ScrambleText(QStringLiteral("PRIMAVERALUNGA")));
        m_dialogs.clear();
        AppContext context;
        context.programFolder = m_dir.path() + u'/';
        context.dialogs = &m_dialogs;
        m_form = std::make_unique<Screen>(context);
    }

    QString storePath() const { return m_dir.filePath(QStringLiteral("unins000.dll")); }

    // Writes the store with `value` as the scrambled password.
    void putStore(const QString &value) const
    {
        QVERIFY(PasswordStoreFixture::write(storePath(), value));
    }

    void showForm()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    template<typename T> T *child(const char *name) const { return TestSupport::child<T>(m_form.get(), name); }

    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<Screen> m_form;
};
