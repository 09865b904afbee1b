#include "COpExportLanViewer.h"

#include "CDbConnection.h"
#include "COpCdromCopy.h"
#include "COpExportCdRom.h"
#include "ViewerDataFormat.h"

namespace zv {

int COpExportLanViewer::Run(const QString& connectionString) {
    m_errorText.clear();
    m_problems.clear();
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
    const int result = writer.WriteDataFile(connection);
    connection.Close();
    m_errorText = writer.GetErrorText();
    Step();
    // Without its data file the viewer could not open the share: its program stays away too.
    if (result != COpExportCdRom::kDone) return result;
    CopyViewerBundle(m_viewerFolder, m_dataFolder, m_problems);
    Step();
    return result;
}

}  // namespace zv
