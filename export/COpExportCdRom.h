#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace zv {

class CDbConnection;
class CFileZv;
class CSqliteDatabase;

// Writes the viewer data file "bildcd.dat" of an export: mode 0 for a CD-ROM export (the pictures' files
// by their names in "pics"), mode 1 for a LAN export (the pictures' stored files, rewritten by up to three
// prefix pairs). Configure, collect the keywords and then the aliases, write once.
class COpExportCdRom {
  public:
    // Answers of WriteDataFile.
    enum Result : int {
        kDone = 0,
        kNotCreated = 1,     // the file could not be created in the target folder
        kNotWritten = 2,     // a write, the flush or the rename failed
        kDatabaseError = 3,  // the archive could not be read
    };

    // The pictures' record numbers (BI_Nr) in list order; a number may come twice.
    void SetPictureList(std::vector<std::int32_t> pictureNrs) { m_pictureNrs = std::move(pictureNrs); }
    void SetFolder(const QString& folder) { m_folder = folder; }
    void SetContentFolder(std::int32_t folderNr) { m_contentFolder = folderNr; }
    void SetInfoText(const QString& text) { m_infoText = text; }
    void SetMode(std::int16_t mode) { m_mode = mode; }
    void SetThumbFolder(const QString& folder) { m_thumbFolder = folder; }
    // Pair 0, 1 or 2 (any other index is ignored); both texts trimmed, their letter case kept.
    void SetPathReplace(int index, const QString& from, const QString& to);
    void SetUseKeywordTree(bool use) { m_useKeywordTree = use; }
    // True when the copies in "pics" are decoded and written anew whatever their orientation (resized,
    // watermarked, sharpened or compressed): the names then follow the formats that can be written.
    void SetImageChanges(bool changes) { m_imageChanges = changes; }

    // The keywords linked to the listed pictures, then the aliases of those keywords. Raise the engine's
    // exception when the archive cannot be read.
    void CollectKeywords(CDbConnection& connection);
    void CollectAliases(CDbConnection& connection);
    const std::set<std::int32_t>& GetKeywordNrs() const { return m_keywordNrs; }
    const std::set<std::int32_t>& GetAliasNrs() const { return m_aliasNrs; }

    // Writes the file under a temporary name in the target folder and renames it over "bildcd.dat" when
    // every section is written; on any failure the old file stays and GetErrorText says why.
    int WriteDataFile(CDbConnection& connection);
    const QString& GetErrorText() const { return m_errorText; }
    // After a mode-0 write: the name in "pics" of each written picture, by record number.
    const std::unordered_map<std::int32_t, QString>& GetPicsNames() const { return m_picsNames; }

    // A path rewritten by the prefix pairs in order 0, 1, 2: a pair whose from-prefix begins the path
    // (exactly) replaces every occurrence of it, left to right.
    QString ReplacePrefixes(const QString& path) const;

  private:
    struct PrefixPair {
        QString from;
        QString to;
    };

    void WriteMisc(CFileZv& file) const;
    // Mode 0: the names in "pics" of the listed pictures whose rows exist, in list order.
    std::vector<QString> CollectPicsNames(CSqliteDatabase& db);
    void WritePictures(CFileZv& file, CSqliteDatabase& db);
    void WriteInfoText(CFileZv& file) const;
    void WriteKeywords(CFileZv& file, CSqliteDatabase& db) const;
    void WritePictureKeywordLinks(CFileZv& file, CSqliteDatabase& db) const;
    void WriteAliases(CFileZv& file, CDbConnection& connection) const;
    void WriteKeywordAliasLinks(CFileZv& file, CSqliteDatabase& db) const;
    void WriteKeywordTree(CFileZv& file, CSqliteDatabase& db) const;
    void WriteContent(CFileZv& file, CSqliteDatabase& db) const;
    void WriteMedia(CFileZv& file, CSqliteDatabase& db) const;

    std::vector<std::int32_t> m_pictureNrs;
    std::set<std::int32_t> m_keywordNrs;
    std::set<std::int32_t> m_aliasNrs;
    QString m_folder;
    std::int32_t m_contentFolder = -1;
    QString m_infoText;
    std::int16_t m_mode = 0;
    QString m_thumbFolder;
    std::array<PrefixPair, 3> m_pairs;
    bool m_useKeywordTree = false;
    bool m_imageChanges = false;
    QString m_errorText;
    std::unordered_map<std::int32_t, QString> m_picsNames;
};

}  // namespace zv
