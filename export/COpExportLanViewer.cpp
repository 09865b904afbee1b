#include "COpExportLanViewer.h"

#include "CDbConnection.h"
#include "COpCdromCopy.h"
#include "COpExportCdRom.h"
#include "ViewerDataFormat.h"

namespace zv {

int COpExportLanViewer::Run(const QString& connectionString) {
    m_errorText.clear();
    m_problems.clear();
    m_dataFileKept = false;
    COpExportCdRom writer;
    writer.SetMode(kModeLan);
    writer.SetPictureList(m_pictures);
    writer.SetFolder(m_dataFolder);
    writer.SetContentFolder(m_contentFolder);
    writer.SetThumbFolder(m_thumbFolder);
    for (std::size_t i = 0; i < m_pairs.size(); ++i)
        writer.SetPathReplace(static_cast<int>(i), m_pairs[i].from, m_pairs[i].to);
    writer.SetUseKeywordTree(m_useKeywordTree);

    CDbConnection connection(connectionString);
    if (!connection.Open()) return COpExportCdRom::kDatabaseError;
    writer.CollectKeywords(connection);
    writer.CollectAliases(connection);
    Step();
    // The viewer's files first, each written aside and put over an earlier one when whole; the data file
    // last and only when every file was written: an earlier export on the share stays usable when the
    // disk fills. A missing bundle is a line, the data file still comes.
    const bool bundle = CopyViewerBundle(m_viewerFolder, m_dataFolder, m_problems);
    Step();
    if (bundle && !m_problems.isEmpty()) {
        connection.Close();
        m_dataFileKept = true;
        return COpExportCdRom::kNotWritten;
    }
    const int result = writer.WriteDataFile(connection);
    connection.Close();
    m_errorText = writer.GetErrorText();
    if (result != COpExportCdRom::kDone) return result;
    Step();
    return result;
}

}  // namespace zv
