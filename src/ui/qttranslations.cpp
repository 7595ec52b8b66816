#include "ui/qttranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts that Qt 6 moved to a new context which its Italian catalogue has not
// caught up with: the type column of the file dialog calls every folder
// "Folder" without them.
class MissingTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> texts = {
            {QByteArrayLiteral("Folder"), QStringLiteral("Cartella")},
            {QByteArrayLiteral("File Folder"), QStringLiteral("Cartella")},
            {QByteArrayLiteral("Drive"), QStringLiteral("Unità")},
            {QByteArrayLiteral("Shortcut"), QStringLiteral("Collegamento")},
            {QByteArrayLiteral("Alias"), QStringLiteral("Collegamento")},
            {QByteArrayLiteral("Unknown"), QStringLiteral("Sconosciuto")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

namespace QtTranslations {

bool install(QCoreApplication &application)
{
    auto *catalogue = new QTranslator(&application);
    const bool loaded = catalogue->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
    // Installed last, so it is asked first; it answers only its own texts.
    QCoreApplication::installTranslator(new MissingTexts(&application));
    return loaded;
}

} // namespace QtTranslations
