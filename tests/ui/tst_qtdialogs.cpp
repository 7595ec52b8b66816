/*
 * Tests QtDialogs against real Qt windows: which buttons each message-box kind shows and which is
 * the default, what Esc answers, where the box is placed, how file filters match, which folder
 * each file dialog opens in, and whether the dialogs come out in Italian. Each dialog method
 * blocks in its own modal event loop, so every test first queues a zero-delay single-shot timer.
 * The timer fires inside that loop, finds the dialog through QApplication::activeModalWidget,
 * stores what it sees in locals captured by reference, and then clicks, types, accepts or rejects
 * to end it. The checks on those locals run after the blocking call returns.
 */
#include "base/format.h"
#include "ui/qtdialogs.h"
#include "ui/qttranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

// The real message boxes: the buttons of each kind, the default button, and
// how the user's choice comes back.
class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Slots ending in _data fill QTest tables, and QTest runs the slot of the same name once for
    // each row.
    void buttonsOfEachKind_data();
    void buttonsOfEachKind();
    void centredOnTheScreenAfterLayout_data();
    void centredOnTheScreenAfterLayout();
    void escapeNeverSkipsAQuestion_data();
    void escapeNeverSkipsAQuestion();
    void filtersMatchAsWritten_data();
    void filtersMatchAsWritten();
    void fileDialogsOpenWhereLastUsed();
    void fileDialogsSpeakItalianAndShowWholeColumns();

private:
    // Runs `whileOpen` on the file dialog once it is up, then closes it
    // (accepted when `whileOpen` typed a name).
    void whenFileDialogShown(const std::function<void(QFileDialog *)> &whileOpen);
};

// Kinds and answers are stored as int, so the data table needs no metatype for the enums; they are
// cast back when used.
void TestQtDialogs::buttonsOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    using K = Dialogs::Kind;
    using A = Dialogs::Answer;
    // Button texts are written without mnemonic ampersands, because the check strips them from
    // what the box shows.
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
    // A question with cancel has three buttons; its three rows press each one and expect the
    // matching answer.
    const QStringList three = {QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("Sì")};
    QTest::newRow("question with cancel, yes")
        << int(K::QuestionWithCancel) << three << QStringLiteral("Sì") << int(A::Yes);
    QTest::newRow("question with cancel, no")
        << int(K::QuestionWithCancel) << three << QStringLiteral("No") << int(A::No);
    QTest::newRow("question with cancel, cancel")
        << int(K::QuestionWithCancel) << three << QStringLiteral("Annulla") << int(A::Cancel);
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
    // Queued before message() blocks, so it runs inside the box's own event loop, once the box is
    // the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        // A box with no default button leaves defaultButton empty, and the last compare then
        // fails.
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        QPushButton *target = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            // Shortcut ampersands are removed before comparing, so "&Annulla" counts as "Annulla".
            seen.append(b->text().remove(u'&'));
            if (b->text().remove(u'&') == press)
                target = qobject_cast<QPushButton *>(b);
        }
        QVERIFY(target);
        // Clicking the chosen button ends the box's loop, and message() returns that button's
        // answer.
        target->click();
    });
    QtDialogs dialogs;
    const auto result = dialogs.message(nullptr, Dialogs::Kind(kind), QStringLiteral("Riga uno\r\n\r\nRiga due"));
    // Both lists are sorted because the order in which the box lays out its buttons can differ
    // from the order listed here.
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(int(result), answer);
    // The text must reach the box unchanged, CRLF line breaks included.
    QCOMPARE(text, QStringLiteral("Riga uno\r\n\r\nRiga due"));
    const bool question =
        Dialogs::Kind(kind) == Dialogs::Kind::Question || Dialogs::Kind(kind) == Dialogs::Kind::QuestionWithCancel;
    // Both question kinds must default to "Sì", and every other kind to "OK".
    QCOMPARE(defaultButton, question ? QStringLiteral("Sì") : QStringLiteral("OK"));
}

void TestQtDialogs::escapeNeverSkipsAQuestion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    using K = Dialogs::Kind;
    using A = Dialogs::Answer;
    // Esc is the careful answer: not to delete, not to export; and, when
    // asked whether to save, to stay where one is.
    QTest::newRow("question") << int(K::Question) << int(A::No);
    QTest::newRow("question with cancel") << int(K::QuestionWithCancel) << int(A::Cancel);
}

void TestQtDialogs::escapeNeverSkipsAQuestion()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    // Stays false unless the callback really found a modal box, so a test that never opened one
    // cannot pass.
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        // Esc is sent to the box itself; the expected answer is No for a plain question and Cancel
        // when the question offers cancel.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    const auto result = dialogs.message(nullptr, Dialogs::Kind(kind), QStringLiteral("Salvare?"));
    QVERIFY(seen);
    QCOMPARE(int(result), answer);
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
    // One sentence plus six repeats of another, then a blank line and the question: well over 100
    // characters, which turns on the wrap check further down.
    for (int i = 0; i < 6; ++i)
        wrapped += QStringLiteral("Si ricorda che il file eliminato non potrà essere recuperato in alcun modo. ");
    wrapped += QStringLiteral("\r\n\r\nSi conferma l'eliminazione dell'archivio?");
    // Under 100 characters, so for these rows only the placement is checked, not the wrapping.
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
    // The window sits near the top-left corner and is shown only for the rows with a parent, so a
    // box centred on it would land far from the screen's centre.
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
        // The frame geometry includes the window decoration, so the centre compared is that of the
        // whole visible box.
        shown = box->frameGeometry();
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == text)
                lines = label->height() / label->fontMetrics().lineSpacing();
        }
        // Question boxes are closed with No and the other kinds with OK; one of these two buttons
        // must exist for the kind given.
        box->button(Dialogs::Kind(kind) == Dialogs::Kind::Question ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.message(withParent ? &window : nullptr, Dialogs::Kind(kind), text);

    // The available geometry leaves out the screen's panels and taskbars, so the box is judged
    // against the usable area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(!shown.isEmpty());
    if (text.size() > 100)
        QVERIFY2(lines >= 3, qPrintable(QStringLiteral("the text should wrap, lines: %1").arg(lines)));
    QVERIFY(area.contains(shown));
    // A tolerance of one pixel on each axis allows for rounding when an odd width or height is
    // halved.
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
    // "LEGGIMI" has no dot, yet "*.*" must still list it beside the three files that have an
    // extension.
    QTest::newRow("every file") << QStringLiteral("Tutti i file (*.*)") << QStringLiteral("LEGGIMI")
                                << QStringList{QStringLiteral("LEGGIMI"), QStringLiteral("cert.pdf"),
                                               QStringLiteral("fronte.jpeg"), QStringLiteral("retro.jpg")};
    // The patterns are separated by "; ", and both must match: the .jpeg and the .jpg file are
    // listed, the .pdf and the dotless file are not.
    QTest::newRow("jpeg pictures") << QStringLiteral("Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)")
                                   << QStringLiteral("fronte.jpeg")
                                   << QStringList{QStringLiteral("fronte.jpeg"), QStringLiteral("retro.jpg")};
}

void TestQtDialogs::filtersMatchAsWritten()
{
    QFETCH(QString, filters);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    // Four empty files are created in a fresh folder, so the dialog's listing depends only on the
    // filter.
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
        // Qt's own widgets inside the dialog are found by their object names; the label is the
        // filter that is currently selected.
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
        // The name is typed but not confirmed; the scope guard's accept is what returns it.
        name->setText(typed);
    });
    QtDialogs dialogs;
    // Setting the folder first makes the dialog open in the temporary folder, where the four files
    // are.
    dialogs.setFolder(Dialogs::FileDialog::Attachment, dir.path());
    const QString chosen = dialogs.openFileName(nullptr, Dialogs::FileDialog::Attachment,
                                                QStringLiteral("Selezionare il file da allegare:"), filters);
    shown.sort();
    // The filter selected must be the first one, the text before the first ";;".
    QCOMPARE(label, filters.section(QStringLiteral(";;"), 0, 0));
    QCOMPARE(shown, listed);
    // The chosen name comes back as a full path in the dialog's folder.
    QCOMPARE(chosen, dir.filePath(typed));
}

void TestQtDialogs::whenFileDialogShown(const std::function<void(QFileDialog *)> &whileOpen)
{
    // whileOpen is copied into the lambda because the timer fires after this method has returned,
    // when the caller's temporary std::function no longer exists.
    QTimer::singleShot(0, this, [whileOpen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Whatever happens below, the modal window goes away.
        auto closeDialog = qScopeGuard([&] {
            // Ends the dialog when whileOpen neither accepted nor rejected it, or when a check
            // inside returned early.
            if (QWidget *still = QApplication::activeModalWidget())
                still->close();
        });
        QVERIFY(dialog);
        whileOpen(dialog);
    });
}

// Each file dialog opens where it was last used in the run (also when it
// was cancelled there); the first time in the user's own folders, never in
// the program's.
void TestQtDialogs::fileDialogsOpenWhereLastUsed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder two levels down, so the test can tell the folder the dialog opened in from the
    // folder of the file picked.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("scansioni/2024")));
    const QString deeper = dir.filePath(QStringLiteral("scansioni/2024"));
    QFile file(deeper + QStringLiteral("/fronte.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    using F = Dialogs::FileDialog;
    QtDialogs dialogs;
    // For each of the three dialogs, the first folder must exist and must not be the program's
    // folder, nor the working folder unless that folder is the home folder.
    for (const F which : {F::Picture, F::SavedPicture, F::Attachment}) {
        const QString first = dialogs.folder(which);
        QVERIFY(QFileInfo(first).isDir());
        QVERIFY2(QDir(first) != QDir(QCoreApplication::applicationDirPath()), qPrintable(first));
        QVERIFY2(QDir(first) != QDir::current() || QDir::current() == QDir::home(), qPrintable(first));
    }
    // Kept so the test can later show that using the picture dialog left the attachment folder
    // untouched.
    const QString attachmentsFirst = dialogs.folder(F::Attachment);

    // Opened in a folder the test sets, a file picked two folders below.
    dialogs.setFolder(F::Picture, dir.path());
    QString openedIn;
    whenFileDialogShown([&](QFileDialog *dialog) {
        openedIn = dialog->directory().absolutePath();
        // The file is picked by its full path, two folders below the one the dialog opened in.
        dialog->selectFile(deeper + QStringLiteral("/fronte.jpg"));
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = dialogs.openFileName(nullptr, F::Picture, QStringLiteral("Foto"),
                                                QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"));
    QCOMPARE(openedIn, QDir(dir.path()).absolutePath());
    QCOMPARE(chosen, deeper + QStringLiteral("/fronte.jpg"));
    // After an accepted pick, the remembered folder is the folder of the chosen file, not the
    // folder the dialog opened in.
    QCOMPARE(dialogs.folder(F::Picture), deeper);

    // The next time, there; cancelled after moving up, the folder moved to.
    whenFileDialogShown([&](QFileDialog *dialog) {
        openedIn = dialog->directory().absolutePath();
        // The dialog moves up one level and is then cancelled; the remembered folder must still
        // follow it.
        dialog->setDirectory(dir.filePath(QStringLiteral("scansioni")));
        dialog->reject();
    });
    QVERIFY(
        dialogs
            .openFileName(nullptr, F::Picture, QStringLiteral("Foto"), QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"))
            .isEmpty());
    // This time the dialog opens in the folder of the previous pick.
    QCOMPARE(openedIn, deeper);
    QCOMPARE(dialogs.folder(F::Picture), dir.filePath(QStringLiteral("scansioni")));

    // Each dialog keeps its own folder; the save dialog offers its name there.
    QCOMPARE(dialogs.folder(F::Attachment), attachmentsFirst);
    QString offered;
    whenFileDialogShown([&](QFileDialog *dialog) {
        openedIn = dialog->directory().absolutePath();
        // value(0) yields an empty string when nothing is selected, and the compare below then
        // fails instead of the test crashing.
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    // The save dialog gets its own folder, and is given "Foto.jpg" as the name to offer with "jpg"
    // as the suffix.
    dialogs.setFolder(F::SavedPicture, deeper);
    dialogs.saveFileName(nullptr, F::SavedPicture, QStringLiteral("Salva"), QStringLiteral("File Jpeg (*.jpg)"),
                         QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    QCOMPARE(openedIn, deeper);
    QCOMPARE(offered, deeper + QStringLiteral("/Foto.jpg"));
}

// With Qt's translations the dialog is Italian, folders included ("Folder"
// is missing from Qt's own Italian catalogue), and the detail columns are
// wide enough for their Italian headers and for dates with their year.
void TestQtDialogs::fileDialogsSpeakItalianAndShowWholeColumns()
{
    // Dates as the program writes them: day, month, four-digit year.
    Format::installProcessWide();
    // The test is skipped, not failed, when Qt's Italian catalogue cannot be installed.
    if (!QtTranslations::install(*QCoreApplication::instance()))
        QSKIP("Qt's Italian translations (qt6-translations-l10n) are not installed: scripts/setup installs them");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Certificati")));
    QFile file(dir.filePath(QStringLiteral("scansione fronte e retro.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file of 150000 bytes, so the size column shows a number for the decimal-comma check.
    file.write(QByteArray(150000, 'x'));
    file.close();

    QtDialogs dialogs;
    dialogs.setFolder(Dialogs::FileDialog::Attachment, dir.path());
    QStringList headers;
    QString folderType;
    QString fileDate;
    QString fileSize;
    QStringList cut;
    whenFileDialogShown([&](QFileDialog *dialog) {
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(view && model);
        const QModelIndex root = model->index(dir.path());
        // Two rows are expected, the folder and the file; they arrive asynchronously, hence the
        // polling.
        QTRY_COMPARE(model->rowCount(root), 2);
        const QModelIndex folder = model->index(dir.filePath(QStringLiteral("Certificati")));
        // Details such as the date (column 3) can come later than the names, so the test waits
        // until the folder's date is filled in.
        QTRY_VERIFY(!model->index(folder.row(), 3, root).data().toString().isEmpty());
        folderType = model->index(folder.row(), 2, root).data().toString();
        const QModelIndex scan = model->index(dir.filePath(QStringLiteral("scansione fronte e retro.pdf")));
        fileSize = model->index(scan.row(), 1, root).data().toString();
        fileDate = model->index(scan.row(), 3, root).data().toString();
        QHeaderView *header = view->header();
        for (int column = 0; column < 4; ++column)
            headers.append(model->headerData(column, Qt::Horizontal).toString());
        // Every header and every entry of the detail columns fits its column,
        // with the margins the view draws beside its texts.
        QCoreApplication::processEvents();
        const QFontMetrics metrics(view->font());
        // The focus-frame margin plus one pixel, taken once for each side of the text.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // Only columns 1 to 3 (size, type, date) are measured; the name column is left out.
        for (int column = 1; column < 4; ++column) {
            QStringList texts = {headers.at(column)};
            for (int row = 0; row < model->rowCount(root); ++row)
                texts.append(model->index(row, column, root).data().toString());
            for (const QString &text : std::as_const(texts)) {
                // Every text that does not fit is recorded with its width and the column's width,
                // and the list is printed if the check fails.
                if (metrics.horizontalAdvance(text) + margins > header->sectionSize(column))
                    cut.append(QStringLiteral("%1 (%2 px in %3)")
                                   .arg(text)
                                   .arg(metrics.horizontalAdvance(text))
                                   .arg(header->sectionSize(column)));
            }
        }
        // Rejecting ends the dialog once everything has been read.
        dialog->reject();
    });
    dialogs.openFileName(nullptr, Dialogs::FileDialog::Attachment, QStringLiteral("Selezionare il file da allegare:"),
                         QStringLiteral("Tutti i file (*.*)"));
    QCOMPARE(headers.value(0), QStringLiteral("Nome"));
    QCOMPARE(headers.value(1), QStringLiteral("Dimensione"));
    // The folder's type must be Italian even though Qt's own catalogue has no entry for it.
    QCOMPARE(folderType, QStringLiteral("Cartella"));
    // The date with its whole year, the size with a decimal comma, as the
    // program writes them.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} ")).match(fileDate).hasMatch(),
             qPrintable(fileDate));
    // A decimal comma and no dot, so the size follows the program's Italian number format.
    QVERIFY2(fileSize.contains(u',') && !fileSize.contains(u'.'), qPrintable(fileSize));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
