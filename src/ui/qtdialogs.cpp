#include "ui/qtdialogs.h"

#include "base/filefilters.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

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

} // namespace

Dialogs::Answer QtDialogs::message(QWidget *parent, Kind kind, const QString &text)
{
    CentredMessageBox box(parent);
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
    box.setDefaultButton(kind == Kind::Question ? QMessageBox::Yes : QMessageBox::Ok);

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

QString QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &filters, const QString &folder)
{
    const QStringList converted = FileFilters::forQtDialog(filters);
    if (converted.isEmpty())
        return QFileDialog::getOpenFileName(parent, title, folder, filters);

    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(converted);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                const QString &suggestedName, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, QString(), filter);
    if (const QStringList converted = FileFilters::forQtDialog(filter); !converted.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(converted);
    }
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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
