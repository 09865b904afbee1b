#include "COpPrepareDbForWebModule.h"

#include <QVariant>
#include <array>

#include "COpCheckMessageQueue.h"
#include "CSqliteDatabase.h"
#include "IWebRunProgress.h"

namespace zv {

namespace {

bool HasRows(const CSqliteDatabase& db, const char* table) {
    return db.QueryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(table)))
               .toInt() != 0;
}

}  // namespace

qint16 COpPrepareDbForWebModule::Run(CSqliteDatabase& db, IWebRunProgress* progress) {
    // The user links: one row per user-keyword link and picture link of its keyword, in the order of the
    // user-keyword links and then of the keyword's links by picture; a picture that no longer exists
    // keeps its row (the server expects it).
    static constexpr std::array<const char*, 2> kUserSteps = {
        "UPDATE Tbl_Stichwort SET ST_OnlineDB = 1 "
        "WHERE ST_Nummer IN (SELECT LUK_NrStichwort FROM Tbl_LnkUserStichwort)",
        "INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) "
        "SELECT u.LUK_NrUser, l.LBS_BildNr FROM Tbl_LnkUserStichwort u "
        "CROSS JOIN Tbl_LnkBildStichwort l ON l.LBS_StichwortNr = u.LUK_NrStichwort "
        "ORDER BY u.rowid, l.LBS_BildNr",
    };
    CWriteRunScope pumping;
    CSqliteTransaction transaction(db);
    int done = 0;
    auto step = [&](const char* sql) {
        db.Exec(QLatin1String(sql));
        if (progress != nullptr) {
            progress->SetPartPosition(++done);
        }
        COpCheckMessageQueue::PumpMessages();
    };
    if (progress != nullptr) {
        progress->SetPartRange(7);
    }
    step("UPDATE Tbl_Stichwort SET ST_OnlineDB = 0 WHERE ST_OnlineDB <> 0");
    // Old user links go always: left in place they would be sent again.
    step("DELETE FROM Tbl_LnkUserBild");
    if (HasRows(db, "Tbl_Bild")) {
        const bool userLinks = HasRows(db, "Tbl_LnkUserStichwort") && HasRows(db, "Tbl_LnkBildStichwort");
        if (userLinks) {
            for (const char* sql : kUserSteps) {
                step(sql);
            }
        }
        // Event pictures are those a user reaches, online or not. Only pictures whose mark changes are
        // written: a repeated run leaves them all as they are.
        step(
            "UPDATE Tbl_Bild SET BI_EventPic = 0 WHERE BI_EventPic <> 0 AND BI_Nr NOT IN "
            "(SELECT LUB_NrBild FROM Tbl_LnkUserBild WHERE LUB_NrBild IS NOT NULL)");
        if (userLinks) {
            step(
                "UPDATE Tbl_Bild SET BI_EventPic = 1 WHERE BI_EventPic <> 1 AND BI_Nr IN "
                "(SELECT LUB_NrBild FROM Tbl_LnkUserBild)");
        }
        // Keywords of online pictures.
        step(
            "UPDATE Tbl_Stichwort SET ST_OnlineDB = 1 WHERE ST_OnlineDB = 0 AND EXISTS "
            "(SELECT 1 FROM Tbl_LnkBildStichwort l CROSS JOIN Tbl_Bild b ON b.BI_Nr = l.LBS_BildNr "
            "WHERE l.LBS_StichwortNr = ST_Nummer AND b.BI_DigiOnlineDB <> 0)");
    }
    transaction.Commit();
    if (progress != nullptr) {
        progress->SetPartPosition(7);
    }
    return 0;
}

}  // namespace zv
