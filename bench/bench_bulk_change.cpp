// Bulk change of three fields on 100,000 pictures, against one UPDATE statement doing the same on the
// same file. Prints "RATIO bulk_change <ours/reference>".
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <cstdio>

#include "CArchiveSchema.h"
#include "CBildChangeValues.h"
#include "COpBildChange.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace {

constexpr int kPictures = 100000;
constexpr int kRounds = 3;

void CreateArchive(zv::CSqliteDatabase& db) {
    zv::CSqliteTransaction transaction(db);
    zv::CSqliteStatement insert = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_DigiFilePict) VALUES (?,?,?,?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        insert.Reset();
        insert.BindInt(1, nr);
        insert.BindText(2, QStringLiteral("A%1").arg(nr, 6, 10, QLatin1Char('0')));
        insert.BindText(3, QStringLiteral("Beschreibung des Bildes %1").arg(nr));
        insert.BindText(4, QStringLiteral("Reise/%1.jpg").arg(nr));
        insert.Execute();
    }
    transaction.Commit();
}

qint64 TimeOurs(zv::CSqliteDatabase& db, const QList<int>& pictures, int round) {
    zv::CBildChangeValues values;
    values.SetColumn(QStringLiteral("BI_Ort2"), QStringLiteral("Ort %1").arg(round));
    values.SetColumn(QStringLiteral("BI_Title"), QStringLiteral("Titel %1").arg(round));
    values.SetColumn(QStringLiteral("BI_Kamera"), round);
    zv::COpBildChange op(db);
    op.SetValues(values);
    op.SetPictureList(pictures);
    op.SetToday(45000 + round);
    int lastDone = 0;
    op.SetProgressCallback([&lastDone](int done, int) { lastDone = done; });
    QElapsedTimer timer;
    timer.start();
    op.Run();
    const qint64 elapsed = timer.nsecsElapsed();
    if (lastDone != pictures.size() || op.ChangedCount() != pictures.size())
        std::fprintf(stderr, "incomplete\n");
    return elapsed;
}

qint64 TimeReference(zv::CSqliteDatabase& db, int round) {
    QElapsedTimer timer;
    timer.start();
    zv::CSqliteStatement update =
        db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2=?, BI_Title=?, BI_Kamera=?, BI_DatumMod=?"));
    update.BindText(1, QStringLiteral("Ref %1").arg(round));
    update.BindText(2, QStringLiteral("Ref %1").arg(round));
    update.BindInt(3, 100 + round);
    update.BindInt(4, 46000 + round);
    update.Execute();
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.db"));
    zv::CArchiveSchema::CreateDatabase(path);
    zv::CSqliteDatabase db(path);
    CreateArchive(db);
    QList<int> pictures;
    pictures.reserve(kPictures);
    for (int nr = 1; nr <= kPictures; ++nr) pictures.append(nr);

    qint64 ours = INT64_MAX;
    qint64 reference = INT64_MAX;
    for (int round = 1; round <= kRounds; ++round) {
        ours = std::min(ours, TimeOurs(db, pictures, round));
        reference = std::min(reference, TimeReference(db, round));
    }
    std::printf("bulk change of 3 fields on %d pictures: %.1f ms, one UPDATE: %.1f ms\n", kPictures,
                ours / 1e6, reference / 1e6);
    std::printf("RATIO bulk_change %.2f\n", static_cast<double>(ours) / static_cast<double>(reference));
    return 0;
}
