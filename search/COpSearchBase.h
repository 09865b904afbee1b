#pragma once
#include <QString>
#include <vector>

namespace zv {

// The quick search: one text looked for, case-folded and literally, in the place, number, title and
// description of every picture, and through the keyword and alias names in the picture-keyword links.
// Builds a SELECT over Tbl_Bild with "%s" for the column list; set up, run once, opens no window.
class COpSearchBase {
  public:
    explicit COpSearchBase(const QString& databasePath);
    virtual ~COpSearchBase() = default;

    // The text searched for when the user typed typed: NUL characters (pasted; no stored text holds one)
    // removed, blanks at either end trimmed. The caller refuses an empty one.
    static QString SearchText(const QString& typed);

    // Replaces sql by the statement for text (as SearchText gives it). A text that holds nothing but NUL
    // characters finds nothing.
    void BuildSql(const QString& text, QString& sql) const;

    // The keywords whose name, or the name of an alias linked to them, contains text (letter case aside):
    // by name in ST_Nummer order, then by alias in AL_Nr order, each once. None for a text shorter than 3
    // characters.
    std::vector<qint32> CollectKeywords(const QString& text) const;

    // The statement: the four text conditions (narrowed by the search index when withIndex and the text is
    // long enough for it) or a link to one of the keywords.
    static QString Statement(const QString& text, const std::vector<qint32>& keywords, bool withIndex);

  private:
    QString m_databasePath;
};

}  // namespace zv
