/*
 * Runs CatalogCheck over every catalog in the program folder and keeps only the problems isDamage
 * counts as damage to the file itself. For each damaged catalog it then asks whether any safety
 * copy holds it. Progress is reported once per catalog, and the per-card callback given to the
 * check only passes on a request to stop.
 */
#include "store/catalogdamage.h"

#include "store/catalogfolder.h"
#include "store/safetycopies.h"

bool CatalogDamage::isDamage(const CatalogCheck::Problem &problem)
{
    using Kind = CatalogCheck::Problem::Kind;
    // Only faults in the file's structure count. Unreadable is not damage, so a catalog that
    // cannot be opened is passed over rather than listed.
    switch (problem.kind) {
    case Kind::TrailingFragment:
    case Kind::LengthOverCapacity:
        return true;
    case Kind::Unreadable:
    case Kind::UnassignedByte:
    case Kind::MissingPhoto:
    case Kind::OrphanPhoto:
    case Kind::MissingAttachment:
        return false;
    }
    return false;
}

CatalogDamage::Result CatalogDamage::find(const QString &programFolder, const Progress &progress)
{
    Result result;
    const QStringList catalogs = CatalogFolder(programFolder).list();
    qint64 done = 0;
    for (const QString &c : catalogs) {
        bool stopped = false;
        // A stop is heard every thousand cards or so, without a report for
        // each card.
        const CatalogCheck::Report report = CatalogCheck::run(programFolder, c, [&](qint64 card, qint64) {
            // progress is asked only when the card number is a multiple of 1024, and it is given
            // the number of catalogs finished, not the card. Once it says stop, the flag stays set
            // and progress is not asked again.
            stopped = stopped || (card % 1024 == 0 && progress && !progress(done, catalogs.size()));
            return !stopped;
        });
        // A stop inside a catalog leaves it unjudged, so the result holds only the catalogs
        // finished before it.
        if (stopped || report.cancelled) {
            result.cancelled = true;
            return result;
        }
        Damaged damaged{c, {}, false};
        for (const CatalogCheck::Problem &p : report.problems) {
            if (isDamage(p))
                damaged.problems.append(p);
        }
        if (!damaged.problems.isEmpty())
            result.damaged.append(damaged);
        // done is raised before the call, so after the first catalog progress hears 1 out of the
        // number of catalogs.
        if (progress && !progress(++done, catalogs.size())) {
            result.cancelled = true;
            return result;
        }
    }
    // Only when something is damaged: reading the copies' indexes takes a
    // while on a large folder.
    if (!result.damaged.isEmpty()) {
        const QList<SafetyCopies::Copy> copies = SafetyCopies(programFolder).list();
        for (Damaged &d : result.damaged) {
            for (const SafetyCopies::Copy &copy : copies)
                d.hasSafetyCopy = d.hasSafetyCopy || copy.catalog(d.catalogFileName) != nullptr;
        }
    }
    return result;
}
