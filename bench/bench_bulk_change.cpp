// Bulk change of three fields on all pictures of an archive of 200,000, as the picture window runs it:
// the pictures in the window's list order (by number, which is not the record order), with the progress
// window. Beside it one UPDATE statement does the same on a copy of the archive. After every round the two
// archives must hold the same rows, else the run fails. Prints "RATIO bulk_change <ours/reference>".
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSize.h"
#include "BulkChangeRun.h"
#include "CArchiveSchema.h"
#include "CBildChangeValues.h"
#include "CConnectionRegistry.h"
#include "CPictListRow.h"
#include "CPictureListModel.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureListQuery.h"

namespace {

const int kPictures = zv::bench::Sized(200000, 3000);
const int kRounds = zv::bench::Sized(3, 1);

// Builds the archive that both sides start from. All rows go into one transaction, so SQLite does
// not have to commit after each insert.
void Fill(zv::CSqliteDatabase& db) {
    zv::CSqliteTransaction transaction(db);
    zv::CSqliteStatement insert = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Ort2, BI_Title, BI_Date, "
                       "BI_DigiFilePict) VALUES (?,?,?,?,?,?,?)"));
    // 7919 is prime and divides neither 200,000 nor 3,000, so the scattered numbers are all
    // different. With 200,000 pictures, record 1 becomes A0007919 while record 26 gives 205894 %
    // 200000 = 5894, thus A0005894, and sorts before it.
    for (int nr = 1; nr <= kPictures; ++nr) {
        // Numbers in a scattered order, so that the list order is not the record order.
        const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % kPictures);
        // A SQLite statement that has run must be reset before it takes new values. All seven
        // parameters are bound again for each row, so nothing carries over from the row before.
        insert.Reset();
        insert.BindInt(1, nr);
        insert.BindText(2, QStringLiteral("A%1").arg(scattered, 7, 10, QLatin1Char('0')));
        insert.BindText(3, QStringLiteral("Beschreibung des Bildes %1 mit etwas mehr Text dazu").arg(nr));
        insert.BindText(4, QStringLiteral("Düsseldorf %1").arg(nr % 500));
        insert.BindText(5, QStringLiteral("Titel %1").arg(nr));
        insert.BindInt(6, 40000 + nr % 9000);
        insert.BindText(7, QStringLiteral("Reise/%1/IMG_%2.jpg").arg(nr % 300).arg(nr));
        insert.Execute();
    }
    transaction.Commit();
}

// The record numbers in the order the picture window lists them.
QList<int> WindowListOrder(const QString& path) {
    const zv::CPictListRow columns;
    zv::CPictureListModel model;
    model.SetDatabasePath(path);
    model.RunQuery(zv::BuildListSql(zv::EffectiveBaseQuery(QString()), columns.BuildSelectList(),
                                    columns.BuildOrderBy(0, false)));
    model.FetchAll();
    const std::vector<qint32>& numbers = model.RecordNumbers();
    // Copied here because the vector is reached through a reference from the local model, which is
    // gone once this function returns.
    return QList<int>(numbers.begin(), numbers.end());
}

// The texts and the number carry the round, so every round really changes the rows and a round
// that wrote nothing would show up in Difference. TimeReference binds these values by position: a
// change of the columns or their order here needs the same change in its SQL and its loop.
zv::CBildChangeValues Values(int round) {
    zv::CBildChangeValues values;
    values.SetColumn(QStringLiteral("BI_Ort2"), QStringLiteral("Ort %1").arg(round));
    values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("Titel %1").arg(round));
    values.SetColumn(QStringLiteral("BI_Kamera"), round);
    return values;
}

// The modification day for both sides, a new one each round: 45001 in round 1, 45002 in round 2.
int Today(int round) {
    return 45000 + round;
}

// The connection is fetched before the clock starts, so opening it does not count. Building the
// values does count, as it does in TimeReference.
qint64 TimeOurs(const QString& path, const QList<int>& pictures, int round, int* changed) {
    zv::CSqliteDatabase& db = *zv::CConnectionRegistry::ForPath(path);
    QElapsedTimer timer;
    timer.start();
    *changed = zv::RunBulkChangeWithProgress(db, Values(round), pictures, Today(round));
    return timer.nsecsElapsed();
}

qint64 TimeReference(zv::CSqliteDatabase& db, int round) {
    QElapsedTimer timer;
    timer.start();
    // No WHERE clause is needed, since the picture list given to our side covers the whole table
    // too. Preparing the statement is part of the measured time.
    zv::CSqliteStatement update =
        db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2=?, BI_Title=?, BI_Kamera=?, BI_DatumMod=?"));
    const zv::CBildChangeValues values = Values(round);
    // SQLite counts parameters from 1 and Columns() from 0. The three fields take parameters 1 to
    // 3, which leaves 4 for the modification day.
    for (int i = 0; i < 3; ++i) update.Bind(i + 1, values.Columns()[static_cast<size_t>(i)].second);
    update.BindInt(4, Today(round));
    update.Execute();
    return timer.nsecsElapsed();
}

// Empty when the two archives hold the same rows, else where they first differ.
QString Difference(zv::CSqliteDatabase& ours, zv::CSqliteDatabase& reference) {
    // BI_Nr is selected once more in front of the star so that column 0 is the record number,
    // which the message below relies on. The ordering lets both archives be read side by side, row
    // by row.
    const QString sql = QStringLiteral("SELECT BI_Nr, * FROM Tbl_Bild ORDER BY BI_Nr");
    zv::CSqliteStatement a = ours.Prepare(sql);
    zv::CSqliteStatement b = reference.Prepare(sql);
    for (;;) {
        const bool moreA = a.Step();
        // Both statements advance by one row in each pass. If only one has ended, the row counts
        // differ; if both have ended without a difference, the empty string reports equality.
        if (moreA != b.Step()) return QStringLiteral("the number of pictures");
        if (!moreA) return QString();
        for (int c = 0; c < a.ColumnCount(); ++c) {
            if (a.ColumnValue(c) != b.ColumnValue(c))
                return QStringLiteral("record %1, %2").arg(a.ColumnInt64(0)).arg(a.ColumnName(c));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString oursPath = folder.filePath(QStringLiteral("ours.db"));
    const QString referencePath = folder.filePath(QStringLiteral("reference.db"));
    zv::CArchiveSchema::CreateDatabase(oursPath);
    {
        zv::CSqliteDatabase db(oursPath);
        Fill(db);
        // The rollback journal replaces a possible write-ahead log, so the whole content sits in
        // the one file that is copied below. It has to come after Fill has committed, because
        // SQLite cannot leave WAL mode inside a transaction.
        db.Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    if (!QFile::copy(oursPath, referencePath)) return 1;
    zv::CSqliteDatabase reference(referencePath);

    const QList<int> pictures = WindowListOrder(oursPath);
    // A short list would make our side do less work than the UPDATE, and a list in record order
    // would hide the cost of jumping between records. Either one makes the measurement worthless,
    // so the run stops.
    if (pictures.size() != kPictures || std::is_sorted(pictures.begin(), pictures.end())) {
        std::fprintf(stderr, "the list holds %lld pictures, in record order: %d\n",
                     static_cast<long long>(pictures.size()),
                     std::is_sorted(pictures.begin(), pictures.end()));
        return 1;
    }

    // Starts at the largest value so that the first round always replaces it. The fastest round of
    // each side counts, which dampens disturbances by other processes.
    qint64 ours = INT64_MAX;
    qint64 referenceTime = INT64_MAX;
    for (int round = 1; round <= kRounds; ++round) {
        int changed = 0;
        ours = std::min(ours, TimeOurs(oursPath, pictures, round, &changed));
        referenceTime = std::min(referenceTime, TimeReference(reference, round));
        // Compared outside both timers, and after every round, so an error cannot be covered by
        // the next round's values.
        const QString difference = Difference(*zv::CConnectionRegistry::ForPath(oursPath), reference);
        if (changed != kPictures || !difference.isEmpty()) {
            std::fprintf(stderr, "round %d: %d pictures changed; the archives differ in %s\n", round, changed,
                         qPrintable(difference));
            return 1;
        }
    }
    std::printf(
        "bulk change of 3 fields on %d pictures in list order with progress: %.1f ms, one UPDATE: %.1f ms\n",
        kPictures, ours / 1e6, referenceTime / 1e6);
    std::printf("RATIO bulk_change %.2f\n", static_cast<double>(ours) / static_cast<double>(referenceTime));
    // Closes the shared connections while the temporary folder still exists; its destructor
    // deletes the database files when main returns.
    zv::CConnectionRegistry::CloseAll();
    return 0;
}
