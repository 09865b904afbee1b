#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace zv {

class CDataDefault;
class CRecBild;

// Creates or changes one picture: its fields, its own keywords and its keyword-tree entries (with the
// keywords they derive) in one transaction, then its thumbnail. The picture window saves through it, and
// so will every import.
class COpPictureSave {
  public:
    struct CPicture {
        // Writes the picture's fields into the record; a new picture holds its defaults by then.
        std::function<void(CRecBild&)> fields;
        // The numbers of the picture's own keywords; none given: its keyword links stay.
        std::optional<std::vector<qint32>> keywords;
        // The keyword-tree entries it is placed in; none given: its entry links stay.
        std::optional<std::vector<qint32>> treeNodes;
    };

    explicit COpPictureSave(const QString& databasePath);

    // The values a new picture takes before its fields; none: the columns' own initial values.
    void SetDefaults(const CDataDefault* defaults) { m_defaults = defaults; }
    // Writes the thumbnail of a saved picture, after the commit (the thumbnail run lies above this library).
    void SetThumbnailWriter(std::function<void(qint32)> writer) { m_thumbnailWriter = std::move(writer); }

    // A new picture under the next number, created today and marked as newly imported. Returns the number.
    qint32 Create(const CPicture& picture);
    // Changes picture nr and marks it modified today; false, with nothing written, when it is gone.
    bool Update(qint32 nr, const CPicture& picture);

  private:
    // Writes the record's fields and links; the record stands on the new or changed row.
    void Write(CRecBild& record, qint32 nr, const CPicture& picture);

    QString m_databasePath;
    const CDataDefault* m_defaults = nullptr;
    std::function<void(qint32)> m_thumbnailWriter;
};

}  // namespace zv
