#include "ui/qtdialogs.h"

#include "base/filefilters.h"
#include "ui/minimiseguard.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace {

// A message box that places itself in the middle of its screen once it knows
// its real size. QMessageBox works out its size only as it is shown (a long
// text is wrapped then), so a box moved any earlier ends up off centre by
// however much the wrapping changed it.
class CentredMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // lays the box out at its final size
        const QWidget *parent = parentWidget();
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        // The whole window, title bar and border included, in the middle.
        QRect placed = frameGeometry();
        placed.moveCenter(area.center());
        // A box larger than the screen keeps its top left corner on it.
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
        move(placed.topLeft());
    }
};

// Qt sizes the file dialog's detail columns for English samples ("128.88
// GB", "10/29/81 02:02PM"), which cuts the Italian headers ("Dimensione",
// "Data di modifica") and the year of every date. Each column is widened to
// its header and to its widest entry once the folder is read, and never
// narrowed: the user may still drag it wider.
void fitDetailColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!view || !model)
        return;
    auto fit = [view] {
        QHeaderView *header = view->header();
        // The tree view's own measure, only the rows in view: public as the
        // item view's.
        const QAbstractItemView *items = view;
        for (int column = 1; column < header->count(); ++column) {
            const int wanted = std::max(header->sectionSizeHint(column), items->sizeHintForColumn(column));
            if (header->sectionSize(column) < wanted)
                header->resizeSection(column, wanted);
        }
    };
    fit();
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit);
}

// Qt's own dialog on every platform: Italian through Qt's translations, and
// with the columns sized here. Set before anything else of the dialog.
void useOwnDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

// The file dialogs' size when the screen has room for it.
constexpr QSize kDialogSize(880, 540);

int slot(Dialogs::FileDialog which)
{
    return int(which);
}

} // namespace

Dialogs::Answer QtDialogs::message(QWidget *parent, Kind kind, const QString &text)
{
    CentredMessageBox box(parent);
    MinimiseGuard::install(&box);
    box.setWindowTitle(QStringLiteral("Velmira"));
    box.setText(text);
    switch (kind) {
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Kind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Kind::QuestionWithCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Esc and the close box stay where the user was.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // Italian captions whether or not Qt's translations are installed.
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Cancel, QStringLiteral("Annulla")},
        {QMessageBox::Yes, QStringLiteral("Sì")},
        {QMessageBox::No, QStringLiteral("No")},
    };
    for (const auto &[which, caption] : captions) {
        if (QAbstractButton *button = box.button(which))
            button->setText(caption);
    }
    const bool question = kind == Kind::Question || kind == Kind::QuestionWithCancel;
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);

    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

QString QtDialogs::folder(FileDialog which) const
{
    const QString &last = m_folders[slot(which)];
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const bool pictures = which == FileDialog::Picture || which == FileDialog::SavedPicture;
    const QStandardPaths::StandardLocation first =
        pictures ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation;
    const QString standard = QStandardPaths::writableLocation(first);
    return QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

void QtDialogs::setFolder(FileDialog which, const QString &folder)
{
    m_folders[slot(which)] = folder;
}

QString QtDialogs::run(QFileDialog &dialog, FileDialog which, const QString &suggestedName)
{
    dialog.setDirectory(folder(which));
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    fitDetailColumns(dialog);
    // Wide enough for the name and the three detail columns side by side.
    const QScreen *screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 0.9 : QSize(kDialogSize);
    dialog.resize(dialog.sizeHint().expandedTo(kDialogSize).boundedTo(room));
    MinimiseGuard::install(&dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const QString path = chosen ? dialog.selectedFiles().constFirst() : QString();
    // Where the user was, also when the dialog was cancelled.
    setFolder(which, chosen ? QFileInfo(path).absolutePath() : dialog.directory().absolutePath());
    return path;
}

QString QtDialogs::openFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filters)
{
    QFileDialog dialog(parent, title);
    useOwnDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (const QStringList converted = FileFilters::forQtDialog(filters); !converted.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(converted);
    } else {
        dialog.setNameFilter(filters);
    }
    return run(dialog, which);
}

QString QtDialogs::saveFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filter,
                                const QString &suggestedName, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, QString(), filter);
    useOwnDialog(dialog);
    if (const QStringList converted = FileFilters::forQtDialog(filter); !converted.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(converted);
    }
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog, which, suggestedName);
}

QString QtDialogs::existingFolder(QWidget *parent, FileDialog which, const QString &title)
{
    QFileDialog dialog(parent, title);
    useOwnDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QString path = run(dialog, which);
    // The folder chosen is where the dialog opens next, not its parent.
    if (!path.isEmpty())
        setFolder(which, path);
    return path;
}

bool QtDialogs::print(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
