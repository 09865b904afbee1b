#pragma once
#include <QString>
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;
class IWebRunProgress;

// The online part of the archive for the web gallery's server: nine XML data sets ("NewDataSet" of
// "Table" rows, one element per column) and the same rows as "#"-separated records in "data.txt"
// (code page 1252, CR LF). Pictures and keywords marked online, their links among them, the aspect-ratio
// objects, the content tree (or the keyword tree), aliases, web users and user-picture links. Tables
// are read in their stored order. The files hold the web users' passwords as the server expects them:
// they are owner-only and belong in the transfer's private folder.
class COpCreateWebImport {
  public:
    enum : qint16 {
        kOk = 0,
        kTextFileFailed = 1,  // "data.txt" could not be created or written; nothing else was written
        kXmlFileFailed = 2,   // an XML file could not be created or written; "data.txt" was not written
    };

    // The XML files, in the order written.
    static constexpr int kXmlFiles = 9;
    static const char* const kXmlFileNames[kXmlFiles];

    // Writes the text file at textPath and the nine XML files into xmlFolder, each whole or not at all;
    // the XML files written before a failure stay. useContentTable takes the content tree from
    // Tbl_Content, else from Tbl_KeywordTree. unencodable (when given) receives how many characters
    // "data.txt" could not hold in code page 1252 (each written as "?"). failure (when given) receives on
    // a failed write a German sentence naming the file and the system's reason. A database error raises
    // the engine exception.
    static qint16 Run(const QString& textPath, bool useContentTable, IWebRunProgress* progress,
                      const QString& xmlFolder, CSqliteDatabase& db, int* unencodable = nullptr,
                      QString* failure = nullptr);
};

}  // namespace zv
