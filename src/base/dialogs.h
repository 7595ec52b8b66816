#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;
class QPrinter;

// The seam through which every screen talks to the user outside its own
// window: message boxes, file dialogs, the print dialog and the shell. The
// application uses QtDialogs (real Qt dialogs); tests use a scripted fake that
// records what was shown and returns queued answers, so no test ever waits on
// a modal window.
class Dialogs
{
public:
    // The kinds of message box. Plain has only OK; Warning, Information and
    // Error have OK and Cancel, and the answer is not used; Question has Yes
    // and No; QuestionWithCancel has Yes, No and Cancel, where Cancel (and
    // Esc) means "neither: stay where you are".
    enum class Kind { Plain, Warning, Information, Error, Question, QuestionWithCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    // The program's file dialogs. Each opens in the folder where it was last
    // used during the run.
    enum class FileDialog {
        Picture,      // a picture to load into a photo slot
        SavedPicture, // where a photo is saved as a JPEG file
        Attachment,   // a file to attach to a card
        Table,        // a CSV file of cards to import
        Export,       // where a catalog is exported as XLSX, ODS or CSV
        Backup,       // the folder a copy of the program folder goes to
        ChartImage,   // where a chart of the statistics is saved as a PNG picture
    };

    virtual ~Dialogs() = default;

    // Shows a modal message box centred on the screen, OK as default.
    virtual Answer message(QWidget *parent, Kind kind, const QString &text) = 0;

    // Asks a question; any answer other than No goes on.
    bool confirm(QWidget *parent, const QString &text) { return message(parent, Kind::Question, text) != Answer::No; }

    // Open dialog: returns the chosen path, empty when cancelled.
    // filters: Qt filter string, e.g. "Immagini JPEG (*.jpg *.jpeg)".
    virtual QString openFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filters) = 0;

    // Save dialog with an offered name and a default suffix; the dialog asks
    // before overwriting. Returns the chosen path, empty when cancelled.
    virtual QString saveFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filter,
                                 const QString &suggestedName, const QString &defaultSuffix) = 0;

    // Folder dialog: an existing folder, or a new one made in it; returns
    // its path, empty when cancelled.
    virtual QString existingFolder(QWidget *parent, FileDialog which, const QString &title) = 0;

    // The print dialog: true when the user chose to print with `printer`.
    virtual bool print(QWidget *parent, QPrinter *printer) = 0;

    // Hands a local file, a web address or a mail address to the system's
    // default handler. The outcome is not reported.
    virtual void openUrl(const QUrl &url) = 0;
};
