/*
 * Runs the dialogs behind the keyword buttons and turns their results into names and numbers. An
 * empty optional means that nothing was chosen; a choice with an empty keyword list is still a
 * result. The dialogs get the database's path, while the names are read through the caller's
 * connection.
 */
#include "PictureKeywordChoice.h"

#include "CAppData.h"
#include "CDiaKeywordTreeSelect.h"
#include "CDiaStichwortBildNr.h"
#include "CDiaStichwortDet.h"
#include "CKeywordTreeRows.h"
#include "CMainFrameHub.h"
#include "CSqliteDatabase.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Limits the name inside the broadcast message only; the caller of CreateKeyword gets the full
// name.
constexpr int kMaxMessageName = 54;

}  // namespace

std::optional<QString> KeywordName(CSqliteDatabase& db, int keyword) {
    CSqliteStatement query =
        db.PrepareCached(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
    query.BindInt(1, keyword);
    if (!query.Step()) return std::nullopt;
    return query.ColumnText(0);
}

std::optional<CKeywordChoice> ChooseTreeKeywords(CSqliteDatabase& db, QWidget* parent) {
    CDiaKeywordTreeSelect chooser(db.Path(), CAppData::Current().GetSettingsStore(), parent);
    chooser.SetSearchMode(0);
    if (chooser.DoModal() != IDOK) return std::nullopt;
    CKeywordChoice choice;
    const CKeywordTreeRows rows(db);
    // Keywords without a row in the keyword table are left out. The replace flag keeps its
    // default, so the page's list is added to.
    for (qint32 keyword : rows.PathKeywords(chooser.GetSelectedNode()))
        if (const auto name = KeywordName(db, keyword)) choice.keywords.emplace_back(*name, keyword);
    return choice;
}

std::optional<CKeywordChoice> ChoosePictureKeywords(CSqliteDatabase& db, QWidget* parent) {
    CDiaStichwortBildNr dialog(db.Path(), CAppData::Current().GetSettingsStore(), parent);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    CKeywordChoice choice;
    // Operation 0 asks for replacement; other values add to the list.
    choice.replace = dialog.GetOperation() == 0;
    // The join drops links whose keyword no longer exists. A picture without keywords gives an
    // empty list, which differs from Cancel.
    CSqliteStatement links =
        db.Prepare(QStringLiteral("SELECT ST_Name, ST_Nummer FROM Tbl_LnkBildStichwort JOIN Tbl_Stichwort ON "
                                  "ST_Nummer = LBS_StichwortNr "
                                  "WHERE LBS_BildNr = ? ORDER BY LBS_StichwortNr"));
    links.BindInt(1, dialog.GetPictureNr());
    while (links.Step()) choice.keywords.emplace_back(links.ColumnText(0), links.ColumnInt(1));
    return choice;
}

std::optional<std::pair<QString, int>> CreateKeyword(CSqliteDatabase& db, QWidget* parent) {
    CDiaStichwortDet dialog(db.Path(), parent);
    // A negative number after OK means there is no new keyword to hand back.
    if (dialog.DoModal() != IDOK || dialog.GetStichwortNr() < 0) return std::nullopt;
    // Read back from the table, so that the message and the result carry the name as stored.
    const auto name = KeywordName(db, dialog.GetStichwortNr());
    if (!name) return std::nullopt;
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->SendUserMessage({UM_KEYWORD_ADDED_ALL, name->left(kMaxMessageName), dialog.GetStichwortNr()});
    return std::pair{*name, int(dialog.GetStichwortNr())};
}

}  // namespace zv
