/*
 * Rewrites the file and medium columns of pictures in bulk. Run first loads the media and the
 * pictures into memory, then decides for each picture by the mode whether it gets a new file, and
 * updates only those that do. Everything is committed together after the loop.
 */
#include "COpMediumConvert.h"

#include <map>
#include <optional>
#include <vector>

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureFilePath.h"

namespace zv {

namespace {

// Swaps one character for another, so the length stays the same and positions in the result also
// hold for the original path.
QString WithSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

COpMediumConvert::COpMediumConvert(CSqliteDatabase& db) : m_db(db) {}

int COpMediumConvert::Run() {
    CSqliteTransaction transaction(m_db);
    std::map<int, QString> media;
    CSqliteStatement readMedia = m_db.Prepare(QStringLiteral("SELECT ME_Nr, ME_Path FROM Tbl_Medium"));
    while (readMedia.Step()) media[readMedia.ColumnInt(0)] = readMedia.ColumnText(1);
    readMedia.Reset();

    struct CPicture {
        qint64 nr;
        int medium;
        QString file;
    };
    std::vector<CPicture> pictures;
    CSqliteStatement walk = m_db.Prepare(
        QStringLiteral("SELECT BI_Nr, BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild ORDER BY BI_Nr"));
    while (walk.Step()) pictures.push_back({walk.ColumnInt64(0), walk.ColumnInt(1), walk.ColumnText(2)});
    walk.Reset();

    if (m_start) m_start(static_cast<int>(pictures.size()));
    const QString prefix = WithSlashes(m_prefix);
    CSqliteStatement update = m_db.Prepare(
        QStringLiteral("UPDATE Tbl_Bild SET BI_DigiFilePict = ?, BI_DigiMedium = ? WHERE BI_Nr = ?"));
    int changed = 0;
    for (const CPicture& picture : pictures) {
        if (m_step) m_step();
        // Left unset, it means that the picture stays as it is, for example when its medium number
        // has no row in Tbl_Medium.
        std::optional<QString> newFile;
        int newMedium = 0;
        if (m_mode == kMediumToPath) {
            const auto found = picture.medium > 0 ? media.find(picture.medium) : media.end();
            if (found != media.end()) newFile = PictureFilePath(found->second, picture.file);
        } else if (WithSlashes(picture.file).startsWith(prefix)) {
            newFile = picture.file.mid(prefix.size());
            newMedium = m_medium;
        }
        if (!newFile) continue;
        update.Reset();
        update.BindText(1, *newFile);
        update.BindInt(2, newMedium);
        update.BindInt(3, picture.nr);
        update.Execute();
        ++changed;
    }
    transaction.Commit();
    return changed;
}

}  // namespace zv
