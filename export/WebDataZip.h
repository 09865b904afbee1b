#pragma once
#include <QString>

namespace zv {

// "data.zip" of the web transfer: the nine XML data sets, deflated, without password, in the order and
// under the names the gallery's server reads ("/Tbl_User.xml" first: the names begin with "/").
inline constexpr int kWebZipEntries = 9;
extern const char* const kWebZipEntryNames[kWebZipEntries];

// Packs the XML files of xmlFolder into zipPath, owner-only and whole or not at all. False (error names
// the file and the reason) when an XML file is missing or unreadable or the archive cannot be written;
// an earlier archive then stays as it was.
bool WriteWebDataZip(const QString& xmlFolder, const QString& zipPath, QString* error);

}  // namespace zv
