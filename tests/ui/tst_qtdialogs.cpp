#include "ui/qtdialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The real message boxes: the buttons of each kind, the default button, and
// how the user's choice comes back.
class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOfEachKind_data();
    void buttonsOfEachKind();
    void centredOnTheScreenAfterLayout_data();
    void centredOnTheScreenAfterLayout();
    void filtersMatchAsWritten_data();
    void filtersMatchAsWritten();
};

void TestQtDialogs::buttonsOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    using K = Dialogs::Kind;
    using A = Dialogs::Answer;
    QTest::newRow("plain") << int(K::Plain) << QStringList{QStringLiteral("OK")} << QStringLiteral("OK") << int(A::Ok);
    QTest::newRow("warning, cancel") << int(K::Warning) << QStringList{QStringLiteral("OK"), QStringLiteral("Annulla")}
                                     << QStringLiteral("Annulla") << int(A::Cancel);
    QTest::newRow("information") << int(K::Information) << QStringList{QStringLiteral("OK"), QStringLiteral("Annulla")}
                                 << QStringLiteral("OK") << int(A::Ok);
    QTest::newRow("error") << int(K::Error) << QStringList{QStringLiteral("OK"), QStringLiteral("Annulla")}
                           << QStringLiteral("OK") << int(A::Ok);
    QTest::newRow("question, no") << int(K::Question) << QStringList{QStringLiteral("No"), QStringLiteral("Sì")}
                                  << QStringLiteral("No") << int(A::No);
    QTest::newRow("question, yes") << int(K::Question) << QStringList{QStringLiteral("No"), QStringLiteral("Sì")}
                                   << QStringLiteral("Sì") << int(A::Yes);
}

void TestQtDialogs::buttonsOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(int, answer);

    QStringList seen;
    QString text;
    QString defaultButton;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        QPushButton *target = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            seen.append(b->text().remove(u'&'));
            if (b->text().remove(u'&') == press)
                target = qobject_cast<QPushButton *>(b);
        }
        QVERIFY(target);
        target->click();
    });
    QtDialogs dialogs;
    const auto result = dialogs.message(nullptr, Dialogs::Kind(kind), QStringLiteral("Riga uno\r\n\r\nRiga due"));
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(int(result), answer);
    QCOMPARE(text, QStringLiteral("Riga uno\r\n\r\nRiga due"));
    QCOMPARE(defaultButton,
             Dialogs::Kind(kind) == Dialogs::Kind::Question ? QStringLiteral("Sì") : QStringLiteral("OK"));
}

void TestQtDialogs::centredOnTheScreenAfterLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QString>("text");
    using K = Dialogs::Kind;
    // Long enough to wrap over several lines: the box only knows its real
    // size once it has laid the text out.
    QString wrapped = QStringLiteral("Si sta per eliminare l'archivio di carte Pokémon selezionato. ");
    for (int i = 0; i < 6; ++i)
        wrapped += QStringLiteral("Si ricorda che il file eliminato non potrà essere recuperato in alcun modo. ");
    wrapped += QStringLiteral("\r\n\r\nSi conferma l'eliminazione dell'archivio?");
    const QString shortText = QStringLiteral("Attenzione: password errata.");
    QTest::newRow("plain, wrapped") << int(K::Plain) << false << wrapped;
    QTest::newRow("warning, wrapped") << int(K::Warning) << false << wrapped;
    QTest::newRow("information, wrapped") << int(K::Information) << false << wrapped;
    QTest::newRow("error, wrapped") << int(K::Error) << false << wrapped;
    QTest::newRow("question, wrapped") << int(K::Question) << false << wrapped;
    QTest::newRow("question, wrapped, over a window") << int(K::Question) << true << wrapped;
    QTest::newRow("plain, short, over a window") << int(K::Plain) << true << shortText;
    QTest::newRow("plain, short") << int(K::Plain) << false << shortText;
}

void TestQtDialogs::centredOnTheScreenAfterLayout()
{
    QFETCH(int, kind);
    QFETCH(bool, withParent);
    QFETCH(QString, text);

    // A small window in a corner: the box is centred on the screen, not on it.
    QWidget window;
    window.setGeometry(10, 40, 300, 200);
    if (withParent) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QRect shown;
    int lines = 0;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->frameGeometry();
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == text)
                lines = label->height() / label->fontMetrics().lineSpacing();
        }
        box->button(Dialogs::Kind(kind) == Dialogs::Kind::Question ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.message(withParent ? &window : nullptr, Dialogs::Kind(kind), text);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(!shown.isEmpty());
    if (text.size() > 100)
        QVERIFY2(lines >= 3, qPrintable(QStringLiteral("the text should wrap, lines: %1").arg(lines)));
    QVERIFY(area.contains(shown));
    const QPoint offset = shown.center() - area.center();
    QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
             qPrintable(QStringLiteral("box %1,%2 %3x%4 is %5,%6 px from the centre of the screen %7x%8")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(area.width())
                            .arg(area.height())));
}

// A filter written in the Windows way reads as written and lists the files
// its patterns mean: "*.*" every file, also one whose name has no dot; a
// pattern list separated by ";" and a blank each of its patterns.
void TestQtDialogs::filtersMatchAsWritten_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("every file") << QStringLiteral("Tutti i file (*.*)") << QStringLiteral("LEGGIMI")
                                << QStringList{QStringLiteral("LEGGIMI"), QStringLiteral("cert.pdf"),
                                               QStringLiteral("fronte.jpeg"), QStringLiteral("retro.jpg")};
    QTest::newRow("jpeg pictures") << QStringLiteral("Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)")
                                   << QStringLiteral("fronte.jpeg")
                                   << QStringList{QStringLiteral("fronte.jpeg"), QStringLiteral("retro.jpg")};
}

void TestQtDialogs::filtersMatchAsWritten()
{
    QFETCH(QString, filters);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : {QStringLiteral("LEGGIMI"), QStringLiteral("cert.pdf"), QStringLiteral("fronte.jpeg"),
                                QStringLiteral("retro.jpg")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QString label;
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // Whatever happens below, the modal window goes away.
        auto closeDialog = qScopeGuard([&] {
            if (dialog)
                static_cast<QDialog *>(dialog)->accept();
            if (QWidget *still = QApplication::activeModalWidget())
                still->close();
        });
        QVERIFY(dialog);
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            label = types->currentText();
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QModelIndex root = model->index(dir.path());
        // Files the filter leaves out are not listed.
        QTRY_COMPARE(model->rowCount(root), listed.size());
        for (int row = 0; row < model->rowCount(root); ++row)
            shown << model->index(row, 0, root).data().toString();
        // Typed into the name box, as the user would.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
    });
    QtDialogs dialogs;
    const QString chosen =
        dialogs.openFileName(nullptr, QStringLiteral("Selezionare il file da allegare:"), filters, dir.path());
    shown.sort();
    QCOMPARE(label, filters.section(QStringLiteral(";;"), 0, 0));
    QCOMPARE(shown, listed);
    QCOMPARE(chosen, dir.filePath(typed));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
