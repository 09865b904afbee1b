#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "PictureFields.h"

namespace zv {

// What a bulk change writes into every chosen picture, collected from the pages of the bulk-change dialog.
class CBildChangeValues {
  public:
    enum class EFileOperation { None = 0, Copy = 1, Move = 2 };
    enum class EKeywordOperation { Add = 0, Remove = 1 };
    enum class ETreeOperation { Add = 0, Remove = 1 };

    // Sets a column of Tbl_Bild to value in every picture; a second call for a column replaces the value.
    // Only columns of the picture field table are taken; any other name throws std::invalid_argument.
    void SetColumn(const QString& column, const QVariant& value);
    // Sets the column of a picture field.
    void SetField(EPictureField field, const QVariant& value);
    const std::vector<std::pair<QString, QVariant>>& Columns() const { return m_columns; }

    // Replaces the beginning of every picture's BI_DigiFilePict (see ReplacePathPrefix).
    void SetPathPrefix(const QString& search, const QString& replacement);
    bool HasPathPrefix() const { return m_pathPrefix.has_value(); }
    const QString& PathSearch() const { return m_pathPrefix->first; }
    const QString& PathReplacement() const { return m_pathPrefix->second; }

    // Moves the pictures to another storage medium (0 = none), copying or moving their files first. With a
    // file operation the medium changes only for pictures whose file was copied or moved.
    void SetMedium(int mediumNr, EFileOperation operation);
    bool HasMedium() const { return m_medium.has_value(); }
    int MediumNr() const { return m_medium->first; }
    EFileOperation FileOperation() const { return m_medium->second; }

    // Keywords (ST_Nummer) linked to or unlinked from every picture.
    void SetKeywords(const QList<int>& keywordNrs, EKeywordOperation operation);
    const QList<int>& Keywords() const { return m_keywords; }
    EKeywordOperation KeywordOperation() const { return m_keywordOperation; }

    // Keyword-tree nodes (KT_Nr) linked to or unlinked from every picture; the derived keyword links follow.
    void SetTreeNodes(const QList<int>& nodes, ETreeOperation operation);
    const QList<int>& TreeNodes() const { return m_treeNodes; }
    ETreeOperation TreeOperation() const { return m_treeOperation; }

  private:
    std::vector<std::pair<QString, QVariant>> m_columns;
    std::optional<std::pair<QString, QString>> m_pathPrefix;
    std::optional<std::pair<int, EFileOperation>> m_medium;
    QList<int> m_keywords;
    EKeywordOperation m_keywordOperation = EKeywordOperation::Add;
    QList<int> m_treeNodes;
    ETreeOperation m_treeOperation = ETreeOperation::Add;
};

}  // namespace zv
