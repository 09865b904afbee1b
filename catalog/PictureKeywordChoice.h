#pragma once
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace zv {

class CSqliteDatabase;

// What the keyword buttons of the picture pages bring back: keywords (name, ST_Nummer) to add, and
// whether they replace the page's list.
struct CKeywordChoice {
    bool replace = false;
    std::vector<std::pair<QString, int>> keywords;
};

// The name of an existing keyword, or nothing.
std::optional<QString> KeywordName(CSqliteDatabase& db, int keyword);
// "< H": the keywords of the node chosen in the keyword tree and of its ancestors; nothing on Cancel.
std::optional<CKeywordChoice> ChooseTreeKeywords(CSqliteDatabase& db, QWidget* parent);
// "< B": the keywords of the picture named by its number; nothing on Cancel.
std::optional<CKeywordChoice> ChoosePictureKeywords(CSqliteDatabase& db, QWidget* parent);
// "+": a new keyword made in the keyword dialog (the main frame hears of it); nothing on Cancel.
std::optional<std::pair<QString, int>> CreateKeyword(CSqliteDatabase& db, QWidget* parent);

}  // namespace zv
