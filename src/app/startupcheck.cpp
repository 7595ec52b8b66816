/*
 * Checks every catalog once after login and tells the user about any damage. start runs
 * CatalogDamage::find on a background task, checked looks at the result, and tell shows one
 * message for each damaged catalog, offering the restore dialog where a safety copy exists. If the
 * launcher is not on screen when the check ends, an event filter waits for it to be shown again
 * and tells the user then.
 */
#include "app/startupcheck.h"

#include "base/backgroundtask.h"
#include "store/cardfields.h"
#include "store/programfolder.h"
#include "store/tfrmripristina.h"
#include "store/tscheda.h"

#include <QEvent>
#include <QWidget>

namespace {

// More than this many lines of one catalog are summed up in one line.
constexpr qsizetype kMaxLines = 5;

QString describe(const CatalogCheck::Problem &p)
{
    using Kind = CatalogCheck::Problem::Kind;
    switch (p.kind) {
    case Kind::TrailingFragment:
        return QStringLiteral("frammento finale di %1 byte dopo l'ultima scheda (non è una scheda intera)")
            .arg(p.detail);
    case Kind::LengthOverCapacity:
        // %3 is p.detail, the length found, and %4 is the field's capacity; p.field is cast to
        // TScheda::Field for both the title and the capacity.
        return QStringLiteral("scheda %1, campo \"%2\": lunghezza %3 oltre la capacità di %4 caratteri")
            .arg(p.position)
            .arg(CardFields::title(TScheda::Field(p.field)))
            .arg(p.detail)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Kind::Unreadable:
    case Kind::UnassignedByte:
    case Kind::MissingPhoto:
    case Kind::OrphanPhoto:
    case Kind::MissingAttachment:
        break; // not damage of the catalog file: never offered
    }
    return {};
}

} // namespace

StartupCheck::StartupCheck(const AppContext &context, QWidget *launcher, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_launcher(launcher)
    , m_task(new BackgroundTask(this))
    , m_openRestore([context](QWidget *parent, const QString &catalogFileName) {
        TfrmRipristina dialog(context, catalogFileName, parent);
        dialog.exec();
    })
{
    connect(m_task, &BackgroundTask::finished, this, &StartupCheck::checked);
}

StartupCheck::~StartupCheck()
{
    // The look writes into m_result: it ends while that exists, unheard.
    m_task->disconnect(this);
    // Deleted here rather than left to QObject's cleanup of children, which runs only after this
    // class's members, m_result included, are gone.
    delete m_task;
}

void StartupCheck::start()
{
    // A second call, such as from another loggedIn signal, does nothing: the check runs once for
    // each StartupCheck.
    if (m_started)
        return;
    m_started = true;
    const QString folder = m_context.programFolder;
    m_task->start([this, folder](const Progress &progress) { m_result = CatalogDamage::find(folder, progress); });
}

QString StartupCheck::message(const CatalogDamage::Damaged &damaged)
{
    const QString name = ProgramFolder::catalogName(damaged.catalogFileName);
    QStringList lines;
    for (const CatalogCheck::Problem &p : damaged.problems) {
        // With 8 problems, five lines are listed, and a sixth line says "e altri 3 problemi".
        if (lines.size() == kMaxLines) {
            lines.append(QStringLiteral("- e altri %1 problemi").arg(damaged.problems.size() - kMaxLines));
            break;
        }
        lines.append(QStringLiteral("- ") + describe(p));
    }
    QString text = QStringLiteral("Attenzione: l'archivio %1 risulta danneggiato:\r\n\r\n").arg(name)
        + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    if (damaged.hasSafetyCopy)
        return text
            + QStringLiteral("L'archivio non è stato modificato. Si vuole aprire la finestra Ripristina per "
                             "rimetterlo com'era in una copia di sicurezza?");
    return text
        + QStringLiteral("Non esiste una copia di sicurezza di questo archivio, che non è stato modificato. Per un "
                         "esame completo usare da un terminale il comando velmira-cli check \"%1\".")
              .arg(name);
}

void StartupCheck::checked()
{
    if (m_result.damaged.isEmpty())
        return;
    if (m_launcher->isVisible()) {
        tell();
        return;
    }
    // The collector has moved on: told when back at the launcher, never
    // over a card being edited.
    m_waiting = true;
    // The filter stays installed until the launcher's next Show event; eventFilter uses that event
    // once and then removes the filter.
    m_launcher->installEventFilter(this);
}

bool StartupCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_launcher && event->type() == QEvent::Show && m_waiting) {
        m_waiting = false;
        m_launcher->removeEventFilter(this);
        // Once the launcher is on screen, not in the middle of showing it.
        QMetaObject::invokeMethod(this, &StartupCheck::tell, Qt::QueuedConnection);
    }
    // Events are never consumed, so the launcher's own handling of Show goes on as usual.
    return QObject::eventFilter(watched, event);
}

void StartupCheck::tell()
{
    Dialogs &dialogs = *m_context.dialogs;
    for (const CatalogDamage::Damaged &d : std::as_const(m_result.damaged)) {
        if (!d.hasSafetyCopy) {
            dialogs.message(m_launcher, Dialogs::Kind::Warning, message(d));
            continue;
        }
        // A Warning has no choice to make. For a Question, any answer other than No opens the
        // restore dialog, one catalog after another.
        if (dialogs.message(m_launcher, Dialogs::Kind::Question, message(d)) == Dialogs::Answer::No)
            continue;
        m_openRestore(m_launcher, d.catalogFileName);
    }
}
